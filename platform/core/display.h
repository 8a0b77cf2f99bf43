// The display tree: groups, rectangles, lines, images, image-sheet sprites and text, in
// content units with the origin at the top-left corner. Objects carry ids so tests and
// automation can find them. Positions are those of the anchor point (default: the centre).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace platform {

class Group;
struct TouchEvent;

enum class DisplayKind { group, rect, line, image, sprite, text };

// A mask picture: white shows, black hides. Its place is relative to the masked object.
struct Mask {
  std::string path;
  double x = 0;
  double y = 0;
  double xScale = 1;
  double yScale = 1;
  double rotation = 0;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using TouchListener = std::function<bool(const TouchEvent&)>;

  virtual ~DisplayObject();
  virtual DisplayKind kind() const = 0;
  // Width and height before scaling; groups report the box of their children.
  virtual Size size() const = 0;

  std::string id;
  double x = 0;
  double y = 0;
  double anchorX = 0.5;
  double anchorY = 0.5;
  double xScale = 1;
  double yScale = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool isVisible = true;
  std::optional<Mask> mask;

  // A listener makes the object a touch target; it returns true when it took the touch.
  TouchListener touch;
  // Invisible objects with a listener still take touches when this is set.
  bool isHitTestable = false;

  Group* parent() const { return parent_; }
  void removeSelf();
  void toFront();
  void toBack();

  // The object's corner box in its parent's coordinates (rotation ignored for layout).
  Rect localBox() const;
  // The object's box in content coordinates, with the scales of its ancestors.
  Rect contentBox() const;
  // Whether the object and all its ancestors are visible.
  bool effectivelyVisible() const;
  // Whether touches look into the object: it is visible or hit-testable.
  bool takesHits() const { return isVisible || isHitTestable; }
  // Whether a touch on its box reaches its listener: it and all its ancestors take hits.
  bool reachableByTouch() const;
  double effectiveAlpha() const;
  // Content coordinates to the object's own coordinates (origin at its top-left corner).
  Point toLocal(Point content) const;

 private:
  friend class Group;
  Group* parent_ = nullptr;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
 public:
  DisplayKind kind() const override { return DisplayKind::group; }
  Size size() const override;

  // Groups place children by their own origin; anchors of groups do not move them.
  template <typename T>
  std::shared_ptr<T> insert(std::shared_ptr<T> child) {
    adopt(child);
    return child;
  }
  void remove(DisplayObject& child);
  const std::vector<DisplayPtr>& children() const { return children_; }
  void moveToFront(DisplayObject& child);
  void moveToBack(DisplayObject& child);

  // Depth-first search by id, the topmost first.
  DisplayPtr findById(const std::string& wanted) const;
  void forEach(const std::function<void(DisplayObject&)>& visit) const;
  // The box of the children in the group's own coordinates.
  Rect childrenBox() const;

  // When set, children show and take touches only inside this rectangle of the group's space.
  std::optional<Rect> clip;

 private:
  void adopt(DisplayPtr child);
  std::vector<DisplayPtr> children_;
};

class RectShape : public DisplayObject {
 public:
  RectShape(double w, double h) : width(w), height(h) {}
  DisplayKind kind() const override { return DisplayKind::rect; }
  Size size() const override { return {width, height}; }
  double width;
  double height;
  Color fill{1, 1, 1, 1};
  std::optional<Color> stroke;
  double strokeWidth = 0;
  double cornerRadius = 0;
};

class LineShape : public DisplayObject {
 public:
  LineShape(Point from, Point to) : a(from), b(to) { anchorX = anchorY = 0; }
  DisplayKind kind() const override { return DisplayKind::line; }
  Size size() const override { return {0, 0}; }
  Point a;
  Point b;
  Color color{0, 0, 0, 1};
  double width = 1;
};

// A picture file drawn at a given size. The path is relative to the resource folder unless
// `folder` says it is a downloaded or documents file.
enum class ImageFolder { resources, temporary, documents };

class Files;
// The file of a picture: a plain name in the temporary or documents folder, or a path below
// the resource folder that does not climb out of it; empty when the name is not allowed.
std::filesystem::path pictureFile(const Files& files, ImageFolder folder, const std::string& name);

class ImageObject : public DisplayObject {
 public:
  ImageObject(std::string file, double w, double h, ImageFolder in = ImageFolder::resources)
      : path(std::move(file)), folder(in), width(w), height(h) {}
  DisplayKind kind() const override { return DisplayKind::image; }
  Size size() const override { return {width, height}; }
  std::string path;
  ImageFolder folder;
  double width;
  double height;
};

// A picture cut into numbered frames (1-based), each a rectangle of the picture.
struct ImageSheet {
  std::string path;
  ImageFolder folder = ImageFolder::resources;
  std::vector<Rect> frames;

  // Equal frames side by side, left to right.
  static ImageSheet strip(std::string path, double frameWidth, double frameHeight, int count,
                          ImageFolder folder = ImageFolder::resources);
};

class SpriteObject : public DisplayObject {
 public:
  explicit SpriteObject(std::shared_ptr<const ImageSheet> sheetIn) : sheet(std::move(sheetIn)) {}
  DisplayKind kind() const override { return DisplayKind::sprite; }
  Size size() const override;
  std::shared_ptr<const ImageSheet> sheet;
  int frame = 1;
  // Drawn size; zero means the frame's own size.
  double width = 0;
  double height = 0;
};

enum class TextAlign { left, center, right };

class TextObject : public DisplayObject {
 public:
  TextObject(std::string content, double fontSizeIn)
      : text(std::move(content)), fontSize(fontSizeIn) {}
  DisplayKind kind() const override { return DisplayKind::text; }
  Size size() const override;
  std::string text;
  double fontSize;
  Color color{0, 0, 0, 1};
  double wrapWidth = 0;  // 0: one line
  TextAlign align = TextAlign::left;
  bool bold = false;
};

// Measures text in the system font; the renderer installs the real one.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual Size measure(const TextObject& text) const = 0;
};
void setTextMeasurer(const TextMeasurer* measurer);

}  // namespace platform

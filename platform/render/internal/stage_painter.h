// Paints a display tree with cairo: each object in its parent's space, moved to its anchor,
// rotated and scaled; alpha multiplies down the tree; a mask hides what its picture's black
// parts cover and everything outside the picture.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/files.h"
#include "platform/render/internal/picture_cache.h"
#include "platform/render/internal/text_layout.h"

namespace platform::render {

class StagePainter {
 public:
  StagePainter(cairo_t* context, PictureCache& pictures, const Files& files)
      : cr_(context), pictures_(pictures), files_(files) {}
  // The views of scenes that have gone (hidden, kept alive under the current one): their
  // pictures are let go rather than kept decoded like those of other hidden objects.
  StagePainter& releasing(std::vector<const DisplayObject*> goneScenes) {
    goneScenes_ = std::move(goneScenes);
    return *this;
  }

  // A view painted from one picture of it at device pixels (a scene fading out), with the
  // alpha it has in the tree, instead of object by object.
  StagePainter& showing(const DisplayObject* view, cairo_surface_t* picture) {
    shownView_ = view;
    shownPicture_ = picture;
    return *this;
  }

  // Paints `object` (and its children) in the context's current user space.
  void paint(const DisplayObject& object, double alpha);
  // Paints a view of the tree alone, placed as in the tree but opaque: its own alpha and its
  // parents' are left out.
  void paintAlone(const DisplayObject& view);

  // Adds the pictures that painting `object` would look at, by the same rules of visibility,
  // and how large each is drawn (`scale`: device pixels per unit of the object's parent), so
  // that they can be decoded before the paint (PictureCache::prepare); those of `except` and
  // its children are left out.
  static void collectPictures(const DisplayObject& object, double alpha, double scale,
                              const Files& files, std::vector<PictureUse>& into,
                              const DisplayObject* except = nullptr);

 private:
  // Paints the object moved to its place, at `alpha` (its own already multiplied in).
  void paintPlaced(const DisplayObject& object, double alpha);
  void paintOwn(const DisplayObject& object, double alpha);
  void paintMasked(const DisplayObject& object, double alpha);
  void paintRect(const RectShape& rect, double alpha);
  void paintLine(const LineShape& line, double alpha);
  void paintImage(const ImageObject& image, double alpha);
  void paintSprite(const SpriteObject& sprite, double alpha);
  void paintText(const TextObject& text, double alpha);
  void paintPicture(cairo_surface_t* picture, Rect part, Size drawn, double alpha);
  // A picture turned at its own size, drawn without cairo when it can be (turned_picture.h).
  bool paintTurned(cairo_surface_t* picture, Rect part, Size drawn);
  struct Copied {
    cairo_surface_t* pixels;
    Placement placement;
  };
  // The kept copy of what `draw` puts over (0, 0, drawn) at the current placement, once the
  // same placement has been asked for in an earlier frame; none means draw directly.
  std::optional<Copied> copyOf(cairo_surface_t* source, Rect part, Size drawn,
                               cairo_format_t format, const PlacedCopies::Draw& draw);
  // Keeps the pictures of a subtree that is not drawn now, so they stay decoded.
  void keepPictures(const DisplayObject& object);

  cairo_t* cr_;
  PictureCache& pictures_;
  const Files& files_;
  std::vector<const DisplayObject*> goneScenes_;
  const DisplayObject* shownView_ = nullptr;
  cairo_surface_t* shownPicture_ = nullptr;
};

}  // namespace platform::render

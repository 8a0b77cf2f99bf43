/*
 * Computes the geometry of the display tree and keeps its parent links and child order. Boxes are
 * built from the bottom up, a group's from its children's local boxes, while content positions,
 * visibility, touch reach and alpha come from walking the parent links. Boxes are not cached, so a
 * changed field shows in the next query. Groups share ownership of their children, the link back
 * is a plain pointer, and a later place in the child list counts as nearer the front.
 */
#include "platform/core/display.h"

#include <algorithm>
#include <limits>

#include "platform/core/files.h"

namespace platform {

namespace {

const TextMeasurer* textMeasurer = nullptr;

// Maps a point of `object`'s parent space to content space (rotation ignored).
Point parentToContent(const DisplayObject& object, Point p) {
  // Goes from the innermost group outwards, since each group's position is in its own parent's
  // units. A point at x 10 in a group at 100 scaled by 2, itself in one at 5 scaled by 3, lands at
  // 5 + 120 * 3 = 365.
  for (const Group* g = object.parent(); g != nullptr; g = g->parent()) {
    p = {g->x + p.x * g->xScale, g->y + p.y * g->yScale};
  }
  return p;
}

double combinedScale(const DisplayObject& object, bool horizontal) {
  double scale = 1;
  for (const Group* g = object.parent(); g != nullptr; g = g->parent()) {
    scale *= horizontal ? g->xScale : g->yScale;
  }
  return scale;
}

}  // namespace

DisplayObject::~DisplayObject() = default;

void DisplayObject::removeSelf() {
  if (parent_ != nullptr) parent_->remove(*this);
}

void DisplayObject::toFront() {
  if (parent_ != nullptr) parent_->moveToFront(*this);
}

void DisplayObject::toBack() {
  if (parent_ != nullptr) parent_->moveToBack(*this);
}

Rect DisplayObject::localBox() const {
  if (kind() == DisplayKind::group) {
    const Rect c = static_cast<const Group*>(this)->childrenBox();
    // Anchors play no part here: a group at x 100 with scale 2 whose children start at -10 has its
    // left edge at 80.
    return {x + c.x * xScale, y + c.y * yScale, c.width * xScale, c.height * yScale};
  }
  const Size s = size();
  const double w = s.width * xScale;
  const double h = s.height * yScale;
  return {x - anchorX * w, y - anchorY * h, w, h};
}

Rect DisplayObject::contentBox() const {
  const Rect box = localBox();
  const Point corner = parentToContent(*this, {box.x, box.y});
  return {corner.x, corner.y, box.width * combinedScale(*this, true),
          box.height * combinedScale(*this, false)};
}

bool DisplayObject::effectivelyVisible() const {
  if (!isVisible) return false;
  for (const Group* g = parent_; g != nullptr; g = g->parent()) {
    if (!g->isVisible) return false;
  }
  return true;
}

bool DisplayObject::reachableByTouch() const {
  if (!touch || !takesHits()) return false;
  for (const Group* g = parent_; g != nullptr; g = g->parent()) {
    if (!g->takesHits()) return false;
  }
  return true;
}

double DisplayObject::effectiveAlpha() const {
  double a = alpha;
  for (const Group* g = parent_; g != nullptr; g = g->parent()) a *= g->alpha;
  return a;
}

Point DisplayObject::toLocal(Point content) const {
  std::vector<const Group*> chain;
  for (const Group* g = parent_; g != nullptr; g = g->parent()) chain.push_back(g);
  Point p = content;
  // Undoes the outermost group first, the reverse of parentToContent. A scale of zero cannot be
  // divided by and is treated as 1.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Group* g = *it;
    p = {(p.x - g->x) / (g->xScale == 0 ? 1 : g->xScale),
         (p.y - g->y) / (g->yScale == 0 ? 1 : g->yScale)};
  }
  const Rect box = localBox();
  return {(p.x - box.x) / (xScale == 0 ? 1 : xScale), (p.y - box.y) / (yScale == 0 ? 1 : yScale)};
}

Size Group::size() const {
  const Rect c = childrenBox();
  return {c.width, c.height};
}

Rect Group::childrenBox() const {
  if (children_.empty()) return {};
  double left = std::numeric_limits<double>::max();
  double top = left;
  double right = std::numeric_limits<double>::lowest();
  double bottom = right;
  // Hidden children count too, and a line, whose size is zero, adds only the point at its x and y.
  for (const auto& child : children_) {
    const Rect c = child->localBox();
    left = std::min(left, c.x);
    top = std::min(top, c.y);
    right = std::max(right, c.x + c.width);
    bottom = std::max(bottom, c.y + c.height);
  }
  return {left, top, right - left, bottom - top};
}

void Group::adopt(DisplayPtr child) {
  if (!child) return;
  // Leaving the old parent first keeps the object in one list at a time; inserting it again into
  // the same group moves it to the front.
  child->removeSelf();
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void Group::remove(DisplayObject& child) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [&](const DisplayPtr& c) { return c.get() == &child; });
  if (found == children_.end()) return;
  DisplayPtr keep = *found;  // the caller may hold the last reference only through us
  children_.erase(found);
  keep->parent_ = nullptr;
}

void Group::moveToFront(DisplayObject& child) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [&](const DisplayPtr& c) { return c.get() == &child; });
  // The later children move down one place and keep their order: bringing B forward in A B C D
  // gives A C D B.
  if (found != children_.end()) std::rotate(found, found + 1, children_.end());
}

void Group::moveToBack(DisplayObject& child) {
  auto found = std::find_if(children_.begin(), children_.end(),
                            [&](const DisplayPtr& c) { return c.get() == &child; });
  if (found != children_.end()) std::rotate(children_.begin(), found, found + 1);
}

DisplayPtr Group::findById(const std::string& wanted) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if ((*it)->id == wanted) return *it;
    if ((*it)->kind() == DisplayKind::group) {
      if (auto found = static_cast<const Group&>(**it).findById(wanted)) return found;
    }
  }
  return nullptr;
}

void Group::forEach(const std::function<void(DisplayObject&)>& visit) const {
  // The copy lets the visitor insert or remove children during the walk: removed ones are still
  // visited, ones added to this list are not. A child group's list is copied only after the group
  // itself was visited.
  const auto snapshot = children_;
  for (const auto& child : snapshot) {
    visit(*child);
    if (child->kind() == DisplayKind::group) static_cast<const Group&>(*child).forEach(visit);
  }
}

ImageSheet ImageSheet::strip(std::string path, double frameWidth, double frameHeight, int count,
                             ImageFolder folder) {
  ImageSheet sheet{std::move(path), folder, {}};
  for (int i = 0; i < count; ++i)
    sheet.frames.push_back({i * frameWidth, 0, frameWidth, frameHeight});
  return sheet;
}

Size SpriteObject::size() const {
  // A set size counts only when both sides are above zero; with just one set, the frame's size is
  // used.
  if (width > 0 && height > 0) return {width, height};
  if (!sheet || frame < 1 || frame > static_cast<int>(sheet->frames.size())) return {0, 0};
  const Rect& r = sheet->frames[static_cast<std::size_t>(frame - 1)];
  return {r.width, r.height};
}

Size TextObject::size() const {
  if (textMeasurer != nullptr) return textMeasurer->measure(*this);
  // Without a renderer (pure unit tests) text is estimated at one em per character.
  const double w = fontSize * static_cast<double>(text.size()) / 2;
  return {wrapWidth > 0 ? std::min(w, wrapWidth) : w, fontSize * 1.2};
}

void setTextMeasurer(const TextMeasurer* measurer) {
  // Only the pointer is kept, so the measurer must outlive its use; null brings back the estimate.
  textMeasurer = measurer;
}

std::filesystem::path pictureFile(const Files& files, ImageFolder folder, const std::string& name) {
  if (folder == ImageFolder::temporary) return files.path(Folder::Temporary, name);
  if (folder == ImageFolder::documents) return files.path(Folder::Documents, name);
  const std::filesystem::path relative(name);
  // Appending an absolute path with / would replace the resource folder instead of extending it,
  // so such names are refused.
  if (name.empty() || relative.is_absolute() || name.find('\0') != std::string::npos) return {};
  for (const auto& part : relative) {
    // Whole parts are compared, so "a..b" passes while "a/../b" is refused even though it stays
    // inside the folder.
    if (part == "..") return {};
  }
  return files.folder(Folder::Resources) / relative;
}

}  // namespace platform

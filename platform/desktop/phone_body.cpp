/*
 * Draws the simulated phone around its screen as a group of plain rectangles. The geometry derives
 * the margins from the screen's width, and the body's parts are then placed from that geometry, so
 * the drawing follows the screen's size. Fixed sizes, such as outline widths and the speaker's
 * height, do not scale.
 */
#include "platform/desktop/phone_body.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform::desktop {

namespace {

constexpr Color desk{0.80, 0.82, 0.85, 1};
constexpr Color bezel{0.11, 0.11, 0.12, 1};
constexpr Color edge{0.32, 0.32, 0.34, 1};
constexpr Color slot{0.03, 0.03, 0.04, 1};
constexpr Color button{0.07, 0.07, 0.08, 1};
constexpr Color buttonRing{0.40, 0.40, 0.42, 1};

// An empty stroke means no outline. A radius of half the box's side turns a square into a circle,
// as for the home button.
struct Part {
  Rect box;
  double radius;
  Color fill;
  std::optional<Color> stroke;
  double strokeWidth;
};

std::shared_ptr<RectShape> shape(const Part& part) {
  auto rect = std::make_shared<RectShape>(part.box.width, part.box.height);
  // With the anchor at zero, x and y name the box's corner, so the box's coordinates can be used
  // as they are.
  rect->anchorX = rect->anchorY = 0;
  rect->x = part.box.x;
  rect->y = part.box.y;
  rect->cornerRadius = part.radius;
  rect->fill = part.fill;
  rect->stroke = part.stroke;
  rect->strokeWidth = part.strokeWidth;
  return rect;
}

// A box of `size` centred on `centre`.
Rect centred(Point centre, Size size) {
  return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

}  // namespace

PhoneGeometry PhoneGeometry::around(Size screenPixels) {
  // Rounding keeps the margins whole: a width of 640 gives 45, 141 and 141.
  return {screenPixels, std::round(screenPixels.width * 0.07),
          std::round(screenPixels.width * 0.22), std::round(screenPixels.width * 0.22)};
}

std::shared_ptr<Group> phoneBody(const PhoneGeometry& phone) {
  const Size body = phone.body();
  const Rect screen = phone.screenRect();
  const double middle = body.width / 2;
  const double speakerWidth = phone.screen.width * 0.18;
  // The cap applies once the bottom margin passes about 177; a margin of 141 gives 87.42.
  const double homeSize = std::min(phone.bottom * 0.62, 110.0);
  const Point home{middle, screen.y + screen.height + phone.bottom / 2};
  const Point speaker{middle, phone.top / 2};
  // Listed from back to front: the desk fills the whole area, so it has to come before everything
  // else.
  const Part parts[] = {
      {{0, 0, body.width, body.height}, 0, desk, std::nullopt, 0},
      {{2, 2, body.width - 4, body.height - 4}, body.width * 0.13, bezel, edge, 4},
      {{screen.x - 3, screen.y - 3, screen.width + 6, screen.height + 6}, 6, slot, std::nullopt, 0},
      {centred(speaker, {speakerWidth, 12}), 6, slot, edge, 1.5},
      {centred({speaker.x - speakerWidth / 2 - 30, speaker.y}, {14, 14}), 7, slot, edge, 1.5},
      {centred(home, {homeSize, homeSize}), homeSize / 2, button, buttonRing, 3},
      {centred(home, {homeSize * 0.36, homeSize * 0.36}),
       homeSize * 0.08,
       {0, 0, 0, 0},
       buttonRing,
       2},
  };
  auto group = std::make_shared<Group>();
  for (const Part& part : parts) group->insert(shape(part));
  return group;
}

}  // namespace platform::desktop

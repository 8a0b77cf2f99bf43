/*
 * Shows progress round a circle by turning the masks of two ring copies that themselves stay
 * still. Building the parts resets the progress to zero, and each later change only sets the two
 * mask angles.
 */
#include "app/module/mod_circle_progressbar.h"

#include "app/module/mod_view.h"

namespace app::mod_circle_progressbar {

namespace {

constexpr double halfTurn = 180;
constexpr double fullTurn = 360;
// The copies turn about a point just left of their middle, so the two halves overlap a
// little and no seam shows between them.
constexpr double ringAnchorX = 0.493;

std::shared_ptr<platform::SpriteObject> ringCopy(const Options& options, double rotation) {
  auto copy = mod_view::frameImage(options.sheet, options.sheetInfo, options.circleBar);
  copy->anchorX = ringAnchorX;
  copy->rotation = rotation;
  copy->mask = platform::Mask{.path = CircleProgressBar::maskFile, .rotation = halfTurn};
  return copy;
}

}  // namespace

void CircleProgressBar::init(const Options& options) {
  // Parts from an earlier call are taken out first, so calling this again does not stack a second
  // dial and ring.
  for (auto* part : {&circleBarBackground, &circleBarLeft, &circleBarRight}) {
    if (*part) remove(**part);
  }
  circleBarBackground =
      insert(mod_view::frameImage(options.sheet, options.sheetInfo, options.circleBarBackground));
  circleBarLeft = insert(ringCopy(options, 0));
  circleBarRight = insert(ringCopy(options, halfTurn));
  degrees_ = 0;
}

void CircleProgressBar::scaleBar(double degrees) {
  if (!circleBarLeft || !circleBarRight) return;
  degrees_ = degrees;
  // At 90 the right mask stands at 270 and the left stays at 180; at 270 the left stands at 270
  // and the right at 360. Both branches agree at 180.
  if (degrees <= halfTurn) {
    circleBarLeft->mask->rotation = halfTurn;
    circleBarRight->mask->rotation = halfTurn + degrees;
  } else {
    circleBarLeft->mask->rotation = degrees;
    circleBarRight->mask->rotation = fullTurn;
  }
}

}  // namespace app::mod_circle_progressbar

#include "app/module/mod_circle_progressbar.h"

namespace app::mod_circle_progressbar {

namespace {

constexpr double halfTurn = 180;
constexpr double fullTurn = 360;
// The copies turn about a point just left of their middle, so the two halves overlap a
// little and no seam shows between them.
constexpr double ringAnchorX = 0.493;

std::shared_ptr<platform::SpriteObject> frameImage(const Options& options, int frame) {
  auto image = std::make_shared<platform::SpriteObject>(options.sheet);
  image->frame = frame;
  return image;
}

std::shared_ptr<platform::SpriteObject> ringCopy(const Options& options, double rotation) {
  auto copy = frameImage(options, options.circleBar);
  copy->anchorX = ringAnchorX;
  copy->rotation = rotation;
  copy->mask = platform::Mask{.path = CircleProgressBar::maskFile, .rotation = halfTurn};
  return copy;
}

}  // namespace

CircleProgressBar::CircleProgressBar(const Options& options)
    : circleBarBackground(insert(frameImage(options, options.circleBarBackground))),
      circleBarLeft(insert(ringCopy(options, 0))),
      circleBarRight(insert(ringCopy(options, halfTurn))) {}

void CircleProgressBar::scaleBar(double degrees) {
  degrees_ = degrees;
  if (degrees <= halfTurn) {
    circleBarLeft->mask->rotation = halfTurn;
    circleBarRight->mask->rotation = halfTurn + degrees;
  } else {
    circleBarLeft->mask->rotation = degrees;
    circleBarRight->mask->rotation = fullTurn;
  }
}

}  // namespace app::mod_circle_progressbar

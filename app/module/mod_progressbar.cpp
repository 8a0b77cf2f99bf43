#include "app/module/mod_progressbar.h"

namespace app::mod_progressbar {

namespace {

constexpr double emptyScale = 0.01;  // a sliver, not zero: the mask keeps a size

std::shared_ptr<platform::SpriteObject> frameImage(const Options& options, int frame) {
  auto image = std::make_shared<platform::SpriteObject>(options.sheet);
  image->frame = frame;
  return image;
}

}  // namespace

ProgressBar::ProgressBar(const Options& options)
    : empty(insert(frameImage(options, options.emptyFrame))),
      full(insert(frameImage(options, options.fullFrame))),
      applyMaskAtX(options.maskX) {
  full->mask = platform::Mask{
      .path = maskFile, .x = applyMaskAtX - full->size().width / 2, .xScale = emptyScale};
}

void ProgressBar::scaleBar(double value) {
  value_ = value;
  // The opening, centred on the left edge, reaches `value` × the width to its right.
  full->mask->xScale = full->size().width / (maskOpening / 2) * value;
}

}  // namespace app::mod_progressbar

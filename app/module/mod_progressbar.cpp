#include "app/module/mod_progressbar.h"

#include "app/module/mod_view.h"

namespace app::mod_progressbar {

namespace {

constexpr double emptyScale = 0.01;  // a sliver, not zero: the mask keeps a size

}  // namespace

void ProgressBar::init(const Options& options) {
  if (empty) remove(*empty);
  if (full) remove(*full);
  empty = insert(mod_view::frameImage(options.sheet, options.sheetInfo, options.emptyFrame));
  full = insert(mod_view::frameImage(options.sheet, options.sheetInfo, options.fullFrame));
  applyMaskAtX = options.maskX;
  value_ = 0;
  full->mask = platform::Mask{
      .path = maskFile, .x = applyMaskAtX - full->size().width / 2, .xScale = emptyScale};
}

void ProgressBar::scaleBar(double value) {
  if (!full) return;
  value_ = value;
  // The opening, centred on the left edge, reaches `value` × the width to its right.
  full->mask->xScale = full->size().width / (maskOpening / 2) * value;
}

}  // namespace app::mod_progressbar

// The bar progress of the games (module.mod_progressbar): the empty bar with the full bar
// over it, the full bar masked so that it shows from its left edge as far as the value says.
#pragma once

#include <memory>

#include "app/asset_catalog.h"
#include "platform/core/display.h"

namespace app::mod_progressbar {

struct Options {
  std::shared_ptr<const platform::ImageSheet> sheet;
  const assets::FrameTable* sheetInfo = nullptr;  // the sheet's frame table, for frame sizes
  int emptyFrame = 1;                             // the games pass `bar_level_empty`
  int fullFrame = 2;                              // and `bar_level_full`
  double maskX = 0;  // where the mask's centre starts, from the middle of the full bar's left edge
};

class ProgressBar : public platform::Group {
 public:
  // The mask's open part: 320 units wide, centred in a 328 × 328 picture.
  static constexpr const char* maskFile = "assets/mask_frame_328x328.png";
  static constexpr double maskOpening = 320;

  // `new`: runs `init` with the options.
  explicit ProgressBar(const Options& options) { init(options); }

  // Builds both images, centred on the group; the bar starts empty.
  void init(const Options& options);
  // Shows the full image over `value` of its width from its left edge; above 1, all of it.
  void scaleBar(double value);
  // Kept for the kit's callers; the bar has nothing to tell.
  void toStr() const {}
  // The last value shown; 0 before the first.
  double value() const { return value_; }

  std::shared_ptr<platform::SpriteObject> empty;
  std::shared_ptr<platform::SpriteObject> full;
  double applyMaskAtX = 0;

 private:
  double value_ = 0;
};

}  // namespace app::mod_progressbar

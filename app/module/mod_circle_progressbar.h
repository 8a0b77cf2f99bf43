// The circle progress of the games' clock (module.mod_circle_progressbar): a dial with two
// copies of a half ring over it, each behind a half mask. Turning the masks uncovers the ring
// clockwise from the top: the first half turn through the right copy, the second through the left.
#pragma once

#include <memory>

#include "app/asset_catalog.h"
#include "platform/core/display.h"

namespace app::mod_circle_progressbar {

struct Options {
  std::shared_ptr<const platform::ImageSheet> sheet;
  const assets::FrameTable* sheetInfo = nullptr;  // the sheet's frame table, for frame sizes
  int circleBar = 1;                              // the half ring; the games pass `circle_bar`
  int circleBarBackground = 2;  // the dial; the games pass `circle_bar_background`
};

class CircleProgressBar : public platform::Group {
 public:
  // White on its left half, black on its right, centred on each copy.
  static constexpr const char* maskFile = "assets/mask_circle.png";

  // `new`: runs `init` with the options.
  explicit CircleProgressBar(const Options& options) { init(options); }

  // Builds the dial and both copies, centred on the group; no part of the ring shows.
  void init(const Options& options);
  // Uncovers `degrees` (0 to 360) of the ring.
  void scaleBar(double degrees);
  // Kept for the kit's callers; the circle has nothing to tell.
  void toStr() const {}
  double degrees() const { return degrees_; }

  std::shared_ptr<platform::SpriteObject> circleBarBackground;
  std::shared_ptr<platform::SpriteObject> circleBarLeft;
  std::shared_ptr<platform::SpriteObject> circleBarRight;

 private:
  double degrees_ = 0;
};

}  // namespace app::mod_circle_progressbar

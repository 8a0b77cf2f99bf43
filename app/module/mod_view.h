// The game display kit (module.mod_view): makes the bar and circle progress displays of the
// games from frames of one image sheet.
#pragma once

#include <memory>

#include "app/asset_catalog.h"
#include "app/module/mod_circle_progressbar.h"
#include "app/module/mod_progressbar.h"
#include "platform/core/display.h"

namespace app::mod_view {

// A new bar progress (module.mod_progressbar).
std::shared_ptr<mod_progressbar::ProgressBar> progressBar(const mod_progressbar::Options& options);
// A new circle progress (module.mod_circle_progressbar).
std::shared_ptr<mod_circle_progressbar::CircleProgressBar> circleProgressBar(
    const mod_circle_progressbar::Options& options);

// The image of frame `frame` of `sheet`, drawn at the size `sheetInfo` gives that frame (its
// own size in the sheet when there is no table or the table does not hold the frame).
std::shared_ptr<platform::SpriteObject> frameImage(
    std::shared_ptr<const platform::ImageSheet> sheet, const assets::FrameTable* sheetInfo,
    int frame);

}  // namespace app::mod_view

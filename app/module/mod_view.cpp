/*
 * Makes display objects for the games, a new one on each call. The two progress makers pass their
 * options straight to the constructor, so a bar comes back already initialised, while frameImage
 * sets the frame and size on a plain sprite itself.
 */
#include "app/module/mod_view.h"

namespace app::mod_view {

std::shared_ptr<mod_progressbar::ProgressBar> progressBar(const mod_progressbar::Options& options) {
  return std::make_shared<mod_progressbar::ProgressBar>(options);
}

std::shared_ptr<mod_circle_progressbar::CircleProgressBar> circleProgressBar(
    const mod_circle_progressbar::Options& options) {
  return std::make_shared<mod_circle_progressbar::CircleProgressBar>(options);
}

std::shared_ptr<platform::SpriteObject> frameImage(
    std::shared_ptr<const platform::ImageSheet> sheet, const assets::FrameTable* sheetInfo,
    int frame) {
  auto image = std::make_shared<platform::SpriteObject>(std::move(sheet));
  image->frame = frame;
  if (sheetInfo != nullptr) {
    const auto [width, height] = sheetInfo->frameSize(frame);
    image->width = width;
    image->height = height;
  }
  return image;
}

}  // namespace app::mod_view

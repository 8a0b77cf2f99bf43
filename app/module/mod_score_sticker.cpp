/*
 * Cuts a picture strip into an image sheet and hands it to a new sprite; each call builds a sheet
 * of its own.
 */
#include "app/module/mod_score_sticker.h"

namespace app::mod_score_sticker {

std::shared_ptr<platform::SpriteObject> init(const std::string& path, double width, double height,
                                             int count) {
  auto sheet = std::make_shared<const platform::ImageSheet>(
      platform::ImageSheet::strip(path, width, height, count));
  auto sticker = std::make_shared<platform::SpriteObject>(std::move(sheet));
  sticker->frame = 1;
  return sticker;
}

}  // namespace app::mod_score_sticker

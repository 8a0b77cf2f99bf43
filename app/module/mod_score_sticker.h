// The stickers of the reward box and the score editor (module.mod_score_sticker): a sprite over
// a picture strip of equal frames laid side by side.
#pragma once

#include <memory>
#include <string>

#include "platform/core/display.h"

namespace app::mod_score_sticker {

// A sprite over the strip at `path` (a resource) of `count` frames of `width` × `height`, the
// whole strip measuring `width` × `count` by `height`, showing frame 1.
std::shared_ptr<platform::SpriteObject> init(const std::string& path, double width, double height,
                                             int count);

}  // namespace app::mod_score_sticker

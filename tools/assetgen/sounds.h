// The sounds of the catalog: short effects and the six tunes, synthesised from fixed recipes.
#pragma once

#include <optional>
#include <string_view>

#include "tools/assetgen/sound_synth.h"

namespace assetgen::sound {

// The samples of the sound at `path`, exactly `seconds` long; nothing for a path without a
// recipe.
std::optional<Samples> synthesise(std::string_view path, double seconds);

// The bitrate a sound is encoded at: tunes get a little more room than clicks.
int bitrateFor(double seconds);

}  // namespace assetgen::sound

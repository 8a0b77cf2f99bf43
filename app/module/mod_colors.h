// The palette: the app's seven colours and the 147 CSS Level 3 colour keywords.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "platform/core/geometry.h"

namespace app::mod_colors {

using RGBTable = std::array<int, 3>;  // red, green, blue, 0..255

// The (red, green, blue) triple of a palette name; nothing for other names.
std::optional<RGBTable> getRGBTable(std::string_view name);
// The components divided by 255, as the display takes colours; black for unknown names.
platform::Color getRGB(std::string_view name);
int getR(std::string_view name);
int getG(std::string_view name);
int getB(std::string_view name);

}  // namespace app::mod_colors

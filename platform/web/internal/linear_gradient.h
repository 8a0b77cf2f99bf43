// CSS linear gradients ("linear-gradient(to right, #fc3, #fbc 80%)"), which the layout engine
// does not model: read from the style text and drawn by the page painter.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.h"

namespace platform::web {

struct GradientStop {
  Color color;
  std::optional<double> at;  // 0..1 along the gradient line, when the stop gives a percentage
};

struct LinearGradient {
  double angleDegrees = 180;  // CSS angles: 0 points up, 90 right; the default runs down
  std::vector<GradientStop> stops;
};

// Reads the first linear-gradient(...) of a style value; nothing when there is none or it has
// fewer than two colours. `readColor` turns one colour word into a colour.
std::optional<LinearGradient> readLinearGradient(
    std::string_view text,
    const std::function<std::optional<Color>(const std::string&)>& readColor);

}  // namespace platform::web

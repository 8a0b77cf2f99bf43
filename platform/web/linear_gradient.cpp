/*
 * Turns the text of a CSS linear gradient into an angle and a list of colour stops, or into
 * nothing when it cannot be read. The text is first cut into its top-level arguments; the first
 * may give the direction, and the rest are stops, each a colour with an optional position. Colour
 * words are left to the caller's readColor, and one word it refuses makes the whole gradient fail.
 */
#include "platform/web/internal/linear_gradient.h"

#include <cctype>
#include <charconv>

namespace platform::web {

namespace {

std::string trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

// The arguments between the parentheses, split at the commas outside nested parentheses.
std::optional<std::vector<std::string>> arguments(std::string_view text) {
  const auto start = text.find("linear-gradient(");
  if (start == std::string_view::npos) return std::nullopt;
  std::vector<std::string> parts;
  std::string part;
  int depth = 0;
  // The 16 skips "linear-gradient(" itself. Depth counts the parentheses opened since then, so the
  // commas of "rgba(0,0,0,0.5)" stay within one argument.
  for (char c : text.substr(start + 16)) {
    if (c == ')' && depth == 0) {
      parts.push_back(trimmed(part));
      return parts;
    }
    if (c == ',' && depth == 0) {
      parts.push_back(trimmed(part));
      part.clear();
      continue;
    }
    depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    part += c;
  }
  return std::nullopt;  // never closed
}

std::optional<double> number(std::string_view text) {
  double value = 0;
  // The whole text has to be a number: "45" passes, while "45px" leaves characters over and gives
  // nothing.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "to right", "to top left", "45deg", "0.25turn": the angle, or nothing for a colour stop.
std::optional<double> direction(const std::string& text) {
  if (text.starts_with("to ")) {
    const bool top = text.find("top") != std::string::npos;
    const bool bottom = text.find("bottom") != std::string::npos;
    const bool left = text.find("left") != std::string::npos;
    const bool right = text.find("right") != std::string::npos;
    // Angles grow clockwise from 0 at the top: right is 90, bottom 180 and left 270.
    const double vertical = top ? 0 : 180;
    if (left || right) {
      const double sideways = right ? 90 : 270;
      if (!top && !bottom) return sideways;
      // A corner: half way between its two sides.
      return right ? (top ? 45.0 : 135.0) : (top ? 315.0 : 225.0);
    }
    return vertical;
  }
  if (text.ends_with("deg")) return number(std::string_view(text).substr(0, text.size() - 3));
  if (text.ends_with("turn")) {
    if (auto turns = number(std::string_view(text).substr(0, text.size() - 4))) return *turns * 360;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LinearGradient> readLinearGradient(
    std::string_view text,
    const std::function<std::optional<Color>(const std::string&)>& readColor) {
  auto parts = arguments(text);
  if (!parts || parts->empty()) return std::nullopt;
  LinearGradient gradient;
  std::size_t first = 0;
  if (auto angle = direction((*parts)[0])) {
    gradient.angleDegrees = *angle;
    first = 1;
  }
  for (std::size_t i = first; i < parts->size(); ++i) {
    std::string colour = (*parts)[i];
    std::optional<double> at;
    // A stop's position follows its colour: "#fbc 80%".
    const auto space = colour.find_last_of(' ');
    if (space != std::string::npos && colour.ends_with('%') &&
        colour.find(')', space) == std::string::npos) {
      // In "#fbc 80%" the space is at 4 and the length is 8, so the two characters from 5 on,
      // "80", are read and kept as 0.8.
      at = number(std::string_view(colour).substr(space + 1, colour.size() - space - 2));
      if (at) *at /= 100;
      colour = trimmed(std::string_view(colour).substr(0, space));
    }
    const std::optional<Color> color = readColor(colour);
    if (!color) return std::nullopt;
    gradient.stops.push_back({*color, at});
  }
  // One colour alone has nothing to run towards.
  if (gradient.stops.size() < 2) return std::nullopt;
  return gradient;
}

}  // namespace platform::web

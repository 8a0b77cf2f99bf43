#include "app/stored_value_number.h"

#include <charconv>
#include <system_error>

namespace app {

namespace {
constexpr int kSignificantDigits = 14;
// "-1.2345678901234e-308" and "-nan" both fit with room to spare.
constexpr std::size_t kNumberTextSize = 32;
}  // namespace

std::string numberText(double number) {
  // std::to_chars is the "%.14g" conversion without the locale: printf would write "0,9"
  // under a German LC_NUMERIC.
  char text[kNumberTextSize];
  auto result = std::to_chars(text, text + sizeof text, number, std::chars_format::general,
                              kSignificantDigits);
  return std::string(text, result.ptr);
}

std::string valueText(const StoredValue& value) {
  if (value.isNumber()) return numberText(value.number());
  if (value.isString()) return value.string();
  if (value.isBool()) return value.boolean() ? "true" : "false";
  return "";
}

std::string tableKeyText(const TableKey& key) {
  const double* number = std::get_if<double>(&key);
  return number != nullptr ? numberText(*number) : std::get<std::string>(key);
}

std::optional<double> numberFromText(std::string_view text) {
  double number = 0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, number, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return number;
}

}  // namespace app

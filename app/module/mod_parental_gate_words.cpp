#include "app/module/mod_parental_gate_words.h"

#include <array>

namespace app::mod_parental_gate {

namespace {

constexpr std::array<const char*, 10> digits = {"零", "一", "二", "三", "四",
                                                "五", "六", "七", "八", "九"};

}  // namespace

std::string chineseWords(int number) {
  const int hundreds = number / 100;
  const int tens = number / 10 % 10;
  const int ones = number % 10;
  std::string words = std::string(digits[hundreds]) + "百";
  if (tens == 0 && ones == 0) return words;
  // A missing tens place is read as "零" before the ones: 305 is 三百零五.
  if (tens == 0) return words + "零" + digits[ones];
  words += std::string(digits[tens]) + "十";
  if (ones != 0) words += digits[ones];
  return words;
}

}  // namespace app::mod_parental_gate

#include "app/module/mod_parental_gate_questions.h"

#include <array>
#include <vector>

namespace app::mod_parental_gate {

namespace {

constexpr std::array<const char*, 10> digits = {"零", "一", "二", "三", "四",
                                                "五", "六", "七", "八", "九"};

// 1 to 99: "十六" for the teens, as they are said, "二十" and "四十七" above.
std::string belowHundred(int number) {
  const int tens = number / 10;
  const int ones = number % 10;
  std::string words = tens == 0 ? "" : tens == 1 ? "十" : std::string(digits[tens]) + "十";
  if (ones != 0) words += digits[ones];
  return words;
}

// The one-digit factor comes first: read in order, "七乘以十六" gives 716 or 76, never 112,
// where "十九乘以五" would read as 95.
std::vector<Question> allProducts() {
  std::vector<Question> questions;
  for (int small = 2; small <= 9; ++small) {
    for (int large = 11; large <= 19; ++large) {
      questions.push_back(
          {chineseWords(small) + "乘以" + chineseWords(large) + "等於多少？", small * large});
    }
  }
  return questions;
}

std::vector<Question> allSums() {
  std::vector<Question> questions;
  for (int first = 11; first <= 99; ++first) {
    for (int second = 11; second <= 99; ++second) {
      if (first % 10 == 0 || second % 10 == 0) continue;
      questions.push_back(
          {chineseWords(first) + "加" + chineseWords(second) + "等於多少？", first + second});
    }
  }
  return questions;
}

}  // namespace

std::string chineseWords(int number) {
  if (number < 100) return belowHundred(number);
  const int hundreds = number / 100;
  const int tens = number / 10 % 10;
  const int ones = number % 10;
  std::string words = std::string(digits[hundreds]) + "百";
  if (tens == 0 && ones == 0) return words;
  // A missing tens place is read as "零" before the ones: 305 is 三百零五.
  if (tens == 0) return words + "零" + digits[ones];
  // After the hundreds the tens keep their "一": 310 is 三百一十.
  words += std::string(digits[tens]) + "十";
  if (ones != 0) words += digits[ones];
  return words;
}

std::span<const Question> sums() {
  static const std::vector<Question> questions = allSums();
  return questions;
}

std::span<const Question> products() {
  static const std::vector<Question> questions = allProducts();
  return questions;
}

const Question& drawQuestion(const std::function<int(int, int)>& random) {
  const auto kind = random(0, 1) == 0 ? sums() : products();
  return kind[static_cast<std::size_t>(random(0, static_cast<int>(kind.size()) - 1))];
}

}  // namespace app::mod_parental_gate

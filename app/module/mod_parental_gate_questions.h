// The parental gate's questions: a sum or a product of two numbers written in Chinese words,
// such as "七乘以十六等於多少？". An adult answers at once; a child who reads the numerals
// still has to add or multiply, and the answer's digits are never the question's read in order.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace app::mod_parental_gate {

// 1 to 999 in Traditional Chinese words, such as "七", "十六", "四百七十二" or "三百零五".
std::string chineseWords(int number);

struct Question {
  std::string words;  // as the panel shows it
  int answer = 0;     // two or three digits
};

// Every sum the gate asks (two numbers from 11 to 99, no multiple of ten), then every product
// (a one-digit number from 2 to 9 times a number from 11 to 19).
std::span<const Question> sums();
std::span<const Question> products();

// A question drawn by `random(lo, hi)` (both included): a sum or a product as often, then one
// of its kind.
const Question& drawQuestion(const std::function<int(int, int)>& random);

}  // namespace app::mod_parental_gate

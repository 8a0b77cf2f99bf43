// The parental gate's questions and its pad: every question has one answer of two or three
// digits that its numerals read in order never give, and a child tapping the pad at random
// passes within 30 seconds as rarely as the README says.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "app/module/mod_parental_gate_pad.h"
#include "app/module/mod_parental_gate_questions.h"

namespace app::mod_parental_gate {
namespace {

TEST(ParentalGateWords, WritesEveryPlaceAndTheZeroBetween) {
  const std::pair<int, const char*> rows[] = {
      {2, "二"},         {10, "十"},        {16, "十六"},        {40, "四十"},
      {47, "四十七"},    {100, "一百"},     {101, "一百零一"},   {110, "一百一十"},
      {305, "三百零五"}, {310, "三百一十"}, {472, "四百七十二"}, {999, "九百九十九"},
  };
  for (const auto& [number, words] : rows) EXPECT_EQ(chineseWords(number), words) << number;
}

// The numbers a child who reads the numerals but not the sum could type for `words`: its
// numerals in order, with "十" read as nothing, 1, 0 or 10 and "百" as nothing or 00.
std::set<std::string> readingsInOrder(std::string_view words) {
  static const std::map<std::string_view, std::vector<std::string>> readings = {
      {"零", {"0"}},
      {"一", {"1"}},
      {"二", {"2"}},
      {"三", {"3"}},
      {"四", {"4"}},
      {"五", {"5"}},
      {"六", {"6"}},
      {"七", {"7"}},
      {"八", {"8"}},
      {"九", {"9"}},
      {"十", {"", "1", "0", "10"}},
      {"百", {"", "00"}},
  };
  std::set<std::string> found = {""};
  for (std::size_t at = 0; at < words.size();) {
    const std::size_t length = (static_cast<unsigned char>(words[at]) >= 0xe0) ? 3 : 1;
    auto reading = readings.find(words.substr(at, length));
    at += length;
    if (reading == readings.end()) continue;
    std::set<std::string> longer;
    for (const auto& start : found) {
      for (const auto& more : reading->second) longer.insert(start + more);
    }
    found = std::move(longer);
  }
  return found;
}

TEST(ParentalGateQuestions, EachHasATwoOrThreeDigitAnswerItsNumeralsDoNotGive) {
  for (auto kind : {sums(), products()}) {
    ASSERT_FALSE(kind.empty());
    for (const Question& question : kind) {
      EXPECT_TRUE(question.answer >= 10 && question.answer <= 999) << question.words;
      EXPECT_TRUE(question.words.ends_with("等於多少？")) << question.words;
      EXPECT_FALSE(readingsInOrder(question.words).contains(std::to_string(question.answer)))
          << question.words << " reads as its answer " << question.answer;
    }
  }
}

TEST(ParentalGateQuestions, SumsAndProductsAreWrittenAsAnAdultReadsThem) {
  const std::pair<std::span<const Question>, Question> rows[] = {
      {sums(), {"四十七加三十八等於多少？", 85}},
      {sums(), {"九十九加九十九等於多少？", 198}},
      {products(), {"七乘以十六等於多少？", 112}},
      {products(), {"二乘以十一等於多少？", 22}},
  };
  for (const auto& [kind, expected] : rows) {
    auto found = std::find_if(kind.begin(), kind.end(),
                              [&](const Question& q) { return q.words == expected.words; });
    ASSERT_NE(found, kind.end()) << expected.words;
    EXPECT_EQ(found->answer, expected.answer) << expected.words;
  }
}

class GatePadTest : public ::testing::Test {
 protected:
  GatePad pad{[this](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); }};
  std::mt19937 random{7};

  // Digits, 'x' for the delete key and 'o' for OK.
  PadOutcome type(const std::string& keys, platform::Millis now = 0) {
    PadOutcome last = PadOutcome::ignored;
    for (char key : keys) {
      last = pad.press(key == 'x' ? "delete" : key == 'o' ? "ok" : std::string(1, key), now);
    }
    return last;
  }
  std::string answer() { return std::to_string(pad.question().answer); }
  std::string wrongAnswer() { return std::to_string(pad.question().answer + 1); }
};

TEST_F(GatePadTest, DeleteMendsATypoWithoutSpendingATry) {
  pad.askAnew();
  type("9x" + answer());
  EXPECT_EQ(pad.typed(), answer());
  EXPECT_EQ(pad.press("ok", 0), PadOutcome::passed);
  EXPECT_EQ(type("xx"), PadOutcome::ignored) << "nothing left to delete";
}

TEST_F(GatePadTest, OkWithTooFewDigitsSaysSoAndKeepsTheQuestion) {
  for (const std::string typed : {"", "1"}) {
    pad.askAnew();
    const std::string asked = pad.question().words;
    type(typed);
    EXPECT_EQ(pad.press("ok", 0), PadOutcome::tooFew) << "'" << typed << "'";
    EXPECT_EQ(pad.question().words, asked);
    EXPECT_EQ(pad.typed(), typed);
  }
  pad.askAnew();
  for (int i = 0; i < 2; ++i) {
    type(wrongAnswer());
    ASSERT_EQ(pad.press("ok", 0), PadOutcome::wrong);
  }
  type("5");
  EXPECT_EQ(pad.press("ok", 0), PadOutcome::tooFew) << "too few is no third wrong answer";
  type("x" + answer());
  EXPECT_EQ(pad.press("ok", 0), PadOutcome::passed);
}

TEST_F(GatePadTest, AFourthDigitAndALeadingZeroAreNotTheAnswer) {
  pad.askAnew();
  type(answer() + "7777");
  EXPECT_EQ(pad.typed().size(), GatePad::mostDigits);
  pad.askAnew();
  type("0" + answer().substr(0, 2));
  EXPECT_NE(pad.press("ok", 0), PadOutcome::passed);
}

TEST_F(GatePadTest, ThreeWrongAnswersLockThePadForThirtySeconds) {
  pad.askAnew();
  for (int i = 0; i < 2; ++i) ASSERT_EQ(type(wrongAnswer() + "o"), PadOutcome::wrong);
  ASSERT_EQ(type(wrongAnswer() + "o", 1000), PadOutcome::lockedNow);
  EXPECT_TRUE(pad.locked(30999));
  EXPECT_EQ(type(answer() + "o", 30999), PadOutcome::ignored);
  EXPECT_FALSE(pad.locked(31000));
  EXPECT_EQ(type(answer() + "o", 31000), PadOutcome::passed);
}

// The README's figure: a child tapping the pad's keys at random, four taps a second, passes
// within 30 seconds about once in 220 tries of 30 seconds. "取消" closes the gate; the child
// opens it again at once.
TEST(ParentalGateRandomTapper, PassesWithin30SecondsAboutOnceIn220) {
  constexpr int runs = 40000;
  constexpr double readmeChance = 1.0 / 220;
  const std::vector<std::string> keys = {"0", "1", "2", "3",      "4",  "5",     "6",
                                         "7", "8", "9", "delete", "ok", "cancel"};
  std::mt19937 random(30);
  auto draw = [&random](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  int passes = 0;
  for (int run = 0; run < runs; ++run) {
    GatePad pad(draw);
    pad.askAnew();
    for (platform::Millis now = 0; now < 30000; now += 250) {
      const std::string& key = keys[static_cast<std::size_t>(draw(0, 12))];
      if (key == "cancel") {
        pad.askAnew();
      } else if (pad.press(key, now) == PadOutcome::passed) {
        ++passes;
        break;
      }
    }
  }
  const double chance = static_cast<double>(passes) / runs;
  EXPECT_GT(chance, readmeChance * 0.75) << passes << " passes in " << runs;
  EXPECT_LT(chance, readmeChance * 1.25) << passes << " passes in " << runs;
}

}  // namespace
}  // namespace app::mod_parental_gate

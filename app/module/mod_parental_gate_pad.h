// The parental gate's digit pad, without its panel: the question asked, the digits typed, the
// delete and OK keys, and the lock after three wrong answers in a row. The lock and the count
// of wrong answers outlive the panel, so closing and opening it again lifts neither.
#pragma once

#include <functional>
#include <string>

#include "app/module/mod_parental_gate_questions.h"
#include "platform/core/timers.h"

namespace app::mod_parental_gate {

// What a key press did.
enum class PadOutcome {
  typed,      // a digit went in, or the last one came out
  ignored,    // no room for another digit, nothing to delete, or the pad is locked
  tooFew,     // OK with fewer digits than any answer has; no try is spent
  wrong,      // a wrong answer; a fresh question is asked
  lockedNow,  // the third wrong answer in a row; a fresh question waits behind the lock
  passed,
};

class GatePad {
 public:
  static constexpr int triesBeforeLock = 3;
  static constexpr platform::Millis lockMillis = 30000;
  static constexpr std::size_t fewestDigits = 2;
  static constexpr std::size_t mostDigits = 3;

  // `random(lo, hi)` draws the questions.
  explicit GatePad(std::function<int(int, int)> random) : random_(std::move(random)) {}

  // Asks a fresh question with nothing typed.
  void askAnew();
  // `key` is "0".."9", "delete" or "ok"; `now` is the app clock.
  PadOutcome press(const std::string& key, platform::Millis now);

  const Question& question() const { return *question_; }
  const std::string& typed() const { return typed_; }
  bool locked(platform::Millis now) const { return now < lockedUntil_; }
  platform::Millis lockedUntil() const { return lockedUntil_; }

 private:
  PadOutcome check(platform::Millis now);

  std::function<int(int, int)> random_;
  const Question* question_ = nullptr;
  std::string typed_;
  int wrongInARow_ = 0;
  platform::Millis lockedUntil_ = 0;
};

}  // namespace app::mod_parental_gate

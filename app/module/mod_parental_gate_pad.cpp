/*
 * Turns key presses into outcomes: digits gather in `typed_` until "ok" has `check` compare them
 * with the current question. `question_` starts null, so `askAnew` must come before the first
 * answer.
 */
#include "app/module/mod_parental_gate_pad.h"

namespace app::mod_parental_gate {

void GatePad::askAnew() {
  question_ = &drawQuestion(random_);
  typed_.clear();
}

PadOutcome GatePad::press(const std::string& key, platform::Millis now) {
  if (locked(now)) return PadOutcome::ignored;
  if (key == "ok") return check(now);
  if (key == "delete") {
    if (typed_.empty()) return PadOutcome::ignored;
    typed_.pop_back();
    return PadOutcome::typed;
  }
  if (typed_.size() >= mostDigits) return PadOutcome::ignored;
  typed_ += key;
  return PadOutcome::typed;
}

PadOutcome GatePad::check(platform::Millis now) {
  if (typed_.size() < fewestDigits) return PadOutcome::tooFew;
  // Typed digits compare as text, so a leading zero is a wrong answer, as it looks.
  const bool right = typed_ == std::to_string(question_->answer);
  // Only after the comparison, since this replaces the question and clears the digits.
  askAnew();
  if (right) {
    wrongInARow_ = 0;
    return PadOutcome::passed;
  }
  if (++wrongInARow_ < triesBeforeLock) return PadOutcome::wrong;
  // Counting starts over, so three more tries follow the lock.
  wrongInARow_ = 0;
  lockedUntil_ = now + lockMillis;
  return PadOutcome::lockedNow;
}

}  // namespace app::mod_parental_gate

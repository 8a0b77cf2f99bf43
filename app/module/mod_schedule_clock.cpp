/*
 * Turns the phone's two clocks and the dates of server answers into one UTC time in whole seconds.
 * Each answer becomes an estimate of the channel's time at monotonic zero; the median estimate
 * plus the present monotonic reading gives the time, and before the first answer the stored offset
 * is added to the phone's clock instead. Both utcNow and answered end in notice, which compares
 * the result with the monotonic clock and tells the listeners, so a move is found only when one of
 * the two runs.
 */
#include "app/module/mod_schedule_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/preference.h"
#include "platform/core/civil_calendar.h"

namespace app::mod_schedule {

namespace {

constexpr std::string_view offsetKey = "clock_offset";
// A stored offset beyond this many seconds (some 3,000 years) is damage, not a clock.
constexpr double largestOffset = 1e11;

}  // namespace

void TrustedTime::answered(std::int64_t serverUtc, PhoneReading at) {
  // In milliseconds: a Date of 1,000 s arriving at monotonic 400,000 gives 600,000, and at
  // monotonic 405,000 utcNow reads (600,000 + 405,000) / 1000 = 1,005 s.
  epochs_.push_back(serverUtc * 1000 - at.monotonic);
  if (epochs_.size() > answersKept) epochs_.erase(epochs_.begin());
  lastAnswer_ = at;
}

std::optional<std::int64_t> TrustedTime::utcNow(PhoneReading now) const {
  if (epochs_.empty()) return std::nullopt;
  // nth_element reorders what it works on, while epochs_ must stay in order of arrival for
  // answered to drop the oldest; hence the copy. With an even count the lower of the two middle
  // estimates is taken: index 1 of four.
  std::vector<std::int64_t> sorted = epochs_;
  const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>((sorted.size() - 1) / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  return platform::floorDiv(*middle + now.monotonic, 1000);
}

bool TrustedTime::trusted(PhoneReading now) const {
  if (!lastAnswer_) return false;
  const platform::Millis sinceAnswer = now.monotonic - lastAnswer_->monotonic;
  if (sinceAnswer <= answerTrustSpan) return true;
  const std::int64_t wallMoved = now.utc - lastAnswer_->utc;
  // Five hours after an answer, a phone clock put forward by one hour has moved 21,600 s against
  // 18,000 monotonic; the 3,600 s between them exceed the tolerance.
  return std::abs(wallMoved - sinceAnswer / 1000) <= jumpToleranceSeconds;
}

ScheduleClock::ScheduleClock(Preference& store, std::function<PhoneReading()> phone,
                             bool trustedTimeOn)
    : store_(store), phone_(std::move(phone)), on_(trustedTimeOn) {}

std::int64_t ScheduleClock::utcNow() {
  const PhoneReading reading = phone_();
  const std::int64_t utc = computeNow(reading);
  notice(utc, reading);
  return utc;
}

std::int64_t ScheduleClock::computeNow(PhoneReading reading) const {
  if (!on_) return reading.utc;
  if (const auto channel = channel_.utcNow(reading)) return *channel;
  return reading.utc + offset().value_or(0);
}

bool ScheduleClock::trusted() const {
  return !on_ || channel_.trusted(phone_());
}

std::optional<std::int64_t> ScheduleClock::offset() const {
  if (!on_) return std::nullopt;
  const PhoneReading reading = phone_();
  if (const auto channel = channel_.utcNow(reading)) return *channel - reading.utc;
  const std::optional<double> stored = store_.getNumber(offsetKey);
  // A NaN would pass the size comparison, so finiteness is tested on its own before llround.
  if (!stored || !std::isfinite(*stored) || std::abs(*stored) > largestOffset) return std::nullopt;
  return std::llround(*stored);
}

void ScheduleClock::answered(std::optional<std::int64_t> serverUtc) {
  if (!on_ || !serverUtc) return;
  const PhoneReading reading = phone_();
  channel_.answered(*serverUtc, reading);
  const std::int64_t utc = computeNow(reading);
  storeOffset(utc, reading);
  notice(utc, reading);
}

// Written only when it has changed by more than the rounding of whole seconds, so that an
// answer every few seconds does not write the store every few seconds.
void ScheduleClock::storeOffset(std::int64_t utc, PhoneReading reading) {
  const std::int64_t offset = utc - reading.utc;
  const std::optional<double> stored = store_.getNumber(offsetKey);
  if (stored && std::abs(*stored - static_cast<double>(offset)) <= moveToleranceSeconds) return;
  store_.save(std::string(offsetKey), StoredValue(static_cast<double>(offset)));
}

void ScheduleClock::onMoved(std::function<void(std::int64_t)> listener,
                            platform::Scope::Token owner) {
  listeners_.emplace_back(std::move(listener), std::move(owner));
}

void ScheduleClock::notice(std::int64_t utc, PhoneReading reading) {
  const std::int64_t epoch = utc - platform::floorDiv(reading.monotonic, 1000);
  // The new epoch is in place before the listeners run, so one that reads the clock again does not
  // set off the same move twice. The first look only sets the baseline; after it, a step from
  // 1,000 to 1,002 is passed over and one to 1,003 is announced as 3.
  const std::optional<std::int64_t> last = std::exchange(lastEpoch_, epoch);
  if (!last || std::abs(epoch - *last) <= moveToleranceSeconds) return;
  platform::callAlive(listeners_, epoch - *last);
}

}  // namespace app::mod_schedule

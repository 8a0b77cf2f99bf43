// The schedule's one clock: the UTC time every rule of the broadcast schedule reads, and the one
// place that notices when that time moves. With trusted time off it is the phone's own clock.
// With trusted time on it follows the channel's clock: every answer of the channel's server
// carries its Date, and the clock keeps the channel's time on the phone's monotonic clock, so a
// phone clock set wrong, or moved while the app runs, changes nothing. The offset between the
// channel's clock and the phone's is stored (`clock_offset`) for the next run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace app {
class Preference;
}

namespace app::mod_schedule {

// The app's --trusted-time on|off: the schedule follows the channel's clock, not the phone's.
inline constexpr const char* trustedTimeSwitch = "trusted-time";

// One look at the phone's two clocks: its wall clock, which its owner may set, and its
// monotonic clock, which nobody sets.
struct PhoneReading {
  std::int64_t utc = 0;
  platform::Millis monotonic = 0;
};

// The channel's clock as learnt from the answers of this run, on the monotonic clock.
class TrustedTime {
 public:
  // The answers the median is taken over: one slow answer or one wrong Date moves nothing.
  static constexpr std::size_t answersKept = 5;
  // How long after an answer the clock is trusted even when the phone's clock has jumped.
  static constexpr platform::Millis answerTrustSpan = 4LL * 3600 * 1000;
  // How far the phone's wall clock may part from its monotonic clock (drift, the wall clock's
  // own corrections) and still count as not moved.
  static constexpr std::int64_t jumpToleranceSeconds = 60;

  // An answer whose Date read `serverUtc` arrived at `at`.
  void answered(std::int64_t serverUtc, PhoneReading at);
  // The channel's UTC time at `now`; nothing before the first answer.
  std::optional<std::int64_t> utcNow(PhoneReading now) const;
  // Whether the time may be counted on for a reward: an answer came within the trust span, or
  // the phone's clock has not jumped since the last one.
  bool trusted(PhoneReading now) const;

 private:
  // The channel's UTC milliseconds at monotonic 0, one estimate an answer, the newest last.
  std::vector<std::int64_t> epochs_;
  std::optional<PhoneReading> lastAnswer_;
};

class ScheduleClock {
 public:
  // How far the schedule's time must part from the monotonic clock to count as moved; less
  // is the rounding of whole seconds.
  static constexpr std::int64_t moveToleranceSeconds = 2;

  ScheduleClock(Preference& store, std::function<PhoneReading()> phone, bool trustedTimeOn);

  bool trustedTimeOn() const { return on_; }
  // The schedule's UTC time now: the phone's clock with trusted time off; else the channel's
  // clock, or before the first answer of the run the phone's clock plus the stored offset (or
  // alone, on a phone that never had an answer).
  std::int64_t utcNow();
  // Whether a check-in day may be recorded now; always with trusted time off.
  bool trusted() const;
  // The channel's clock minus the phone's, in seconds, once it is known.
  std::optional<std::int64_t> offset() const;
  std::int64_t phoneUtc() const { return phone_().utc; }

  // The Date of an answer of the channel's server, when it had one that could be read.
  void answered(std::optional<std::int64_t> serverUtc);
  // Calls `listener` with the seconds the schedule's time moved by, whenever it is noticed to
  // have moved other than by running on: time travel, the phone's clock with trusted time off,
  // the channel's clock learnt or corrected.
  void onMoved(std::function<void(std::int64_t)> listener, platform::Scope::Token owner);

 private:
  std::int64_t computeNow(PhoneReading reading) const;
  void notice(std::int64_t utc, PhoneReading reading);
  void storeOffset(std::int64_t utc, PhoneReading reading);

  Preference& store_;
  std::function<PhoneReading()> phone_;
  const bool on_;
  TrustedTime channel_;
  // The schedule's time minus the monotonic clock at the last look, to notice moves.
  std::optional<std::int64_t> lastEpoch_;
  std::vector<std::pair<std::function<void(std::int64_t)>, platform::Scope::Token>> listeners_;
};

}  // namespace app::mod_schedule

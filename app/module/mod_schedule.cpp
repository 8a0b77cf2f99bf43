#include "app/module/mod_schedule.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "app/preference.h"
#include "app/schedule_keys.h"
#include "app/taipei_clock.h"

namespace app::mod_schedule {

namespace {

constexpr auto& startKeys = schedule_keys::airingStarts;
constexpr auto& adBreakKeys = schedule_keys::adBreaks;
constexpr std::string_view lengthKey = schedule_keys::showLength;
static_assert(startKeys.size() == airingCount && adBreakKeys.size() == gameCount);

constexpr WallSeconds checkInPeriod = checkInDayCount * secondsPerDay;

// Scene and dump names of the tasks, in the order of CheckInTask.
struct TaskNames {
  std::string_view task;
  std::string_view scene;
};
constexpr std::array<TaskNames, 3> taskNames{{{"tap", "event_checkin_tap"},
                                              {"rotate", "event_checkin_rotate"},
                                              {"shake", "event_checkin_shake"}}};

using Reader = std::optional<WallSeconds> (*)(std::string_view);

// A setting's stored text as `read` reads it; text that cannot be read, or a value that is
// not text, counts as the key's built-in default, which is always readable.
WallSeconds readSetting(Preference& store, std::string_view key, Reader read) {
  if (const auto text = store.getString(key)) {
    if (const auto value = read(*text)) return *value;
  }
  const StoredValue builtIn = store.system(key);
  return builtIn.isString() ? read(builtIn.string()).value_or(0) : 0;
}

// One reading of every schedule setting, so that a rule works on one consistent schedule.
struct Settings {
  std::array<WallSeconds, airingCount> starts{};
  std::array<WallSeconds, gameCount> adBreakOffsets{};
  WallSeconds length = 0;

  WallSeconds start(int airing) const {
    assert(airing >= 1 && airing <= airingCount);
    return starts[static_cast<std::size_t>(airing - 1)];
  }
  WallSeconds end(int airing) const { return start(airing) + length; }
  WallSeconds adBreak(int airing, int adBreak) const {
    assert(adBreak >= 1 && adBreak <= gameCount);
    return start(airing) + adBreakOffsets[static_cast<std::size_t>(adBreak - 1)];
  }
};

Settings readSettings(Preference& store) {
  Settings settings;
  for (std::size_t i = 0; i < startKeys.size(); ++i) {
    settings.starts[i] = readSetting(store, startKeys[i], readTime);
  }
  for (std::size_t i = 0; i < adBreakKeys.size(); ++i) {
    settings.adBreakOffsets[i] = readSetting(store, adBreakKeys[i], readSeconds);
  }
  settings.length = readSetting(store, lengthKey, readSeconds);
  return settings;
}

// Game g of an airing is open from its ad break B(k, g) on; game 1 thus opens the window.
GameWindow airingWindow(const Settings& settings, int airing, WallSeconds now) {
  GameWindow window{.state = GameWindow::State::airing, .airing = airing};
  for (int game = 1; game <= gameCount; ++game) {
    window.open[static_cast<std::size_t>(game - 1)] = settings.adBreak(airing, game) <= now;
  }
  return window;
}

// A moment the caller passes, held within the calendar so that differences cannot overflow.
WallSeconds onCalendar(WallSeconds now) {
  return std::clamp(now, earliestWallSeconds, latestWallSeconds);
}

}  // namespace

CheckInTask checkInTask(int day) {
  return static_cast<CheckInTask>(floorMod(day - 1LL, 3));
}

std::string_view sceneName(CheckInTask task) {
  return taskNames[static_cast<std::size_t>(task)].scene;
}

std::string_view taskName(CheckInTask task) {
  return taskNames[static_cast<std::size_t>(task)].task;
}

Schedule::Schedule(Preference& store, std::function<std::int64_t()> utcNow)
    : store_(store), utcNow_(std::move(utcNow)) {}

WallSeconds Schedule::taipeiNow() const {
  return utcNow_() + taipei.offsetSeconds;
}

WallSeconds Schedule::airingStart(int airing) const {
  return readSettings(store_).start(airing);
}

WallSeconds Schedule::airingEnd(int airing) const {
  return readSettings(store_).end(airing);
}

WallSeconds Schedule::adBreak(int airing, int adBreak) const {
  return readSettings(store_).adBreak(airing, adBreak);
}

GameWindow Schedule::gameWindow(WallSeconds now) const {
  const Settings settings = readSettings(store_);
  if (settings.end(airingCount) <= now) {
    return {.state = GameWindow::State::free, .open = {true, true, true, true}};
  }
  // From the last airing back, each test with less-or-equal, so that an instant on a
  // boundary belongs to the later state.
  for (int airing = airingCount; airing >= 1; --airing) {
    if (settings.adBreak(airing, 1) <= now) return airingWindow(settings, airing, now);
    if (airing > 1 && settings.end(airing - 1) <= now) return {};
  }
  return {};
}

GameWindow Schedule::heardWindow(int airing, WallSeconds second) const {
  const Settings settings = readSettings(store_);
  const WallSeconds moment = settings.start(airing) + second;
  if (moment < settings.adBreak(airing, 1) || settings.end(airing) <= moment) return {};
  return airingWindow(settings, airing, moment);
}

bool Schedule::airingDay(WallSeconds now) const {
  const Settings settings = readSettings(store_);
  const WallSeconds today = floorDiv(onCalendar(now), secondsPerDay);
  for (int airing = 1; airing <= airingCount; ++airing) {
    if (floorDiv(onCalendar(settings.start(airing)), secondsPerDay) == today) return true;
  }
  return false;
}

WallSeconds Schedule::showLength() const {
  return readSettings(store_).length;
}

CheckInDay Schedule::checkInDay(WallSeconds now) const {
  const WallSeconds remaining = premiereDate() - onCalendar(now);
  if (remaining <= 0) return {.state = CheckInDay::State::over};
  const auto days = static_cast<int>(ceilDiv(remaining, secondsPerDay));
  if (days > checkInDayCount) {
    return {.state = CheckInDay::State::notYet, .daysToWait = days - checkInDayCount};
  }
  const int day = checkInDayCount - days + 1;
  return {.state = CheckInDay::State::day, .day = day, .task = checkInTask(day)};
}

std::int64_t Schedule::checkInDaysElapsed(WallSeconds now) const {
  return ceilDiv(onCalendar(now) - (premiereDate() - checkInPeriod), secondsPerDay);
}

std::string Schedule::checkInPeriodText() const {
  const WallSeconds premiere = premiereDate();
  return dateText(premiere - checkInPeriod) + " ～ " + dateText(premiere - 1);
}

WallSeconds Schedule::lotteryEnd() const {
  return readSetting(store_, startKeys[airingCount - 1], readNextDate);
}

WallSeconds Schedule::premiereDate() const {
  return startOfDay(airingStart(1));
}

}  // namespace app::mod_schedule

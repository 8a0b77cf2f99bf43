// The reward box on the headless host, offline: setting the check-in record, the lottery
// entries and the test switches, opening the box on a page, and reading its stickers.
#pragma once

#include <set>
#include <string>

#include "game_fixture.h"

namespace app::testing {

class ScoreFixture : public GameFixture {
 public:
  explicit ScoreFixture(const char* now = "2014-08-20 10:00:00",
                        platform::PlatformName platform = platform::PlatformName::ios)
      : GameFixture(now, platform) {}

  void save(const std::string& key, StoredValue value) { app().preference.save(key, value); }
  // Days whose check-in task is recorded; the others are false.
  void doneDays(const std::set<int>& days) {
    std::vector<StoredValue> entries;
    for (int day = 1; day <= 21; ++day) entries.emplace_back(days.contains(day));
    save("checkIn_table", StoredValue::list(entries));
  }
  void doneDays(int first, int last) {
    std::set<int> days;
    for (int day = first; day <= last; ++day) days.insert(day);
    doneDays(days);
  }
  void usedEntries(std::array<bool, 4> used) {
    save("lottery_table", StoredValue::list({used[0], used[1], used[2], used[3]}));
  }
  void testSwitches(bool testMode, bool stickers, bool games) {
    app().preference.save(
        {{"testMode", testMode}, {"test_checkIn_reward", stickers}, {"test_game_reward", games}});
  }

  // Opens the reward box the way the home screen or the success screen does.
  void open(const char* scoreType = "checkIn") {
    parameters().set("score_type", std::string(scoreType));
    go("score_menu");
  }
  // The 21 stickers as one letter each: E earned, N not yet, M missed, P pressed.
  std::string stickers() {
    std::string letters;
    for (int day = 1; day <= 21; ++day) letters += "?NEMP"[frameOf(sticker(day)) % 5];
    return letters;
  }
  static std::string sticker(int day) { return "checkIn_sticker" + std::to_string(day); }

  void press(const std::string& id) { d().touch(1, platform::TouchPhase::began, centre(id)); }
  void moveBy(const std::string& id, double dx) {
    const platform::Point at = centre(id);
    d().touch(1, platform::TouchPhase::moved, {at.x + dx, at.y});
  }
  void release(const std::string& id, double dx = 0) {
    const platform::Point at = centre(id);
    d().touch(1, platform::TouchPhase::ended, {at.x + dx, at.y});
    d().wait(700);
  }
  platform::Point centre(const std::string& id) { return d().find(id)->contentBox().center(); }
  std::string text(const std::string& id) {
    auto object = d().find(id);
    return object ? static_cast<platform::TextObject&>(*object).text : "";
  }
};

}  // namespace app::testing

/*
 * Builds the table of built-in defaults that the preference store searches by key on each read.
 * Schedule keys and their numeric defaults come from the shared schedule constants, the addresses
 * from the caller's build settings. Each value is paired with the use that decides whether a read
 * stores it.
 */
#include "app/preference_defaults.h"

#include <string>
#include <vector>

#include "app/schedule_keys.h"

namespace app {

namespace {

// The count must not be negative, since the cast would turn it into a huge size. repeated(21,
// false) gives a list whose entries 1 to 21 are false.
StoredValue repeated(int count, const StoredValue& item) {
  return StoredValue::list(std::vector<StoredValue>(static_cast<std::size_t>(count), item));
}

}  // namespace

PreferenceDefaults preferenceDefaults(const PreferenceBuiltIns& builtIns) {
  constexpr DefaultUse kFirstRead = DefaultUse::storedOnFirstRead;
  namespace keys = schedule_keys;
  // Repeated three times below, it makes game_table a table of three tables, 12 zeros in all.
  const StoredValue noResults = repeated(4, 0);  // one row of game_table: four games not played
  // The kind of each value matters to the typed getters: checkIn_id is the text "0", so getNumber
  // finds no number there, while local_news_version holds a real 0. Were a key listed twice, the
  // map would keep one entry.
  return {
      {keys::airingStarts[0], {"2014-08-30T18:00:00Z", kFirstRead}},
      {keys::airingStarts[1], {"2014-08-31T10:00:00Z", kFirstRead}},
      {keys::airingStarts[2], {"2014-08-31T18:00:00Z", kFirstRead}},
      {keys::adBreaks[0], {std::to_string(keys::defaultAdBreaks[0]), kFirstRead}},
      {keys::adBreaks[1], {std::to_string(keys::defaultAdBreaks[1]), kFirstRead}},
      {keys::adBreaks[2], {std::to_string(keys::defaultAdBreaks[2]), kFirstRead}},
      {keys::adBreaks[3], {std::to_string(keys::defaultAdBreaks[3]), kFirstRead}},
      {keys::showLength, {std::to_string(keys::defaultShowLength), kFirstRead}},
      {"server_url", {builtIns.serverUrl, DefaultUse::rewrittenOnEveryRead}},
      {"checkIn_table", {repeated(21, false), kFirstRead}},
      {"game_table", {repeated(3, noResults), kFirstRead}},
      {"lottery_table", {repeated(4, false), kFirstRead}},
      {"background_width", {"640", DefaultUse::systemOnly}},
      {"background_height", {"1138", DefaultUse::systemOnly}},
      {"banner_ad_title", {"ZOLBI TV", kFirstRead}},
      {"banner_ad_url", {builtIns.bannerAdUrl, kFirstRead}},
      {"banner_ad_open_url", {builtIns.bannerAdOpenUrl, kFirstRead}},
      {"local_news_version", {0, kFirstRead}},
      {"server_news_version", {0, kFirstRead}},
      {"activity_version", {0, kFirstRead}},
      {"testMode", {false, kFirstRead}},
      {"test_game", {true, kFirstRead}},
      {"test_checkIn", {false, kFirstRead}},
      {"test_show", {true, kFirstRead}},
      {"test_checkIn_reward", {true, kFirstRead}},
      {"test_game_reward", {true, kFirstRead}},
      {"checkIn_activity_enable", {false, kFirstRead}},
      {"checkIn_id", {"0", kFirstRead}},
      {"next_time_title", {"下個打卡活動時間為：", kFirstRead}},
      {"next_time_text", {"暫無打卡活動，記得常回來看看喔！", kFirstRead}},
  };
}

}  // namespace app

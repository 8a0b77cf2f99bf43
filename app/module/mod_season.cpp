#include "app/module/mod_season.h"

#include <algorithm>
#include <array>
#include <optional>

#include "app/module/mod_schedule_text.h"
#include "app/schedule_keys.h"
#include "app/stored_value_number.h"

namespace app::mod_season {

namespace {

constexpr std::array<const char*, 3> kTables = {"checkIn_table", "game_table", "lottery_table"};
constexpr const char* kPremiere = schedule_keys::airingStarts[0];
// In the newest record while its roll is under way: the premiere the roll goes to.
constexpr const char* kRollingTo = "rolling_to";

// The season the store holds now: the old value of every key a roll writes.
StoredTable currentRecord(Preference& store, const Preference::Ordered& schedule) {
  StoredTable record;
  for (const auto& [key, value] : schedule) {
    if (auto old = store.getValue(key)) record[key] = *old;
  }
  for (const char* key : kTables) {
    if (auto old = store.getValue(key)) record[std::string(key)] = *old;
  }
  return record;
}

std::vector<StoredValue> history(Preference& store) {
  std::vector<StoredValue> seasons;
  const std::optional<StoredTable> stored = store.getTable(historyKey);
  if (!stored) return seasons;
  const StoredValue list(*stored);
  for (double index = 1; const StoredValue* season = list.at(index); ++index) {
    seasons.push_back(*season);
  }
  return seasons;
}

StoredValue withNewest(std::vector<StoredValue> seasons, StoredTable newest) {
  std::vector<StoredValue> kept;
  kept.reserve(historyLength);
  kept.emplace_back(std::move(newest));
  for (StoredValue& season : seasons) {
    if (kept.size() == historyLength) break;
    kept.push_back(std::move(season));
  }
  return StoredValue::list(std::move(kept));
}

// The schedule keys as a week gives them, the premiere last.
Preference::Ordered scheduleWrites(const mod_schedule::Week& week) {
  Preference::Ordered writes;
  std::optional<StoredValue> premiere;
  for (auto& [key, value] : mod_schedule::weekValues(week)) {
    if (key == kPremiere) {
      premiere = value;
    } else {
      writes.emplace_back(key, value);
    }
  }
  writes.emplace_back(kPremiere, premiere.value_or(StoredValue()));
  return writes;
}

// Only the keys a roll writes are ever put back from a record, whatever else it holds.
bool rollKey(const std::string& key) {
  return std::find(kTables.begin(), kTables.end(), key) != kTables.end() ||
         mod_schedule::weekValues({}).contains(key);
}

// The writes that put the record's season back.
Preference::Ordered restored(const StoredTable& record) {
  Preference::Ordered writes;
  for (const auto& [key, value] : record) {
    const std::string* name = std::get_if<std::string>(&key);
    if (name != nullptr && rollKey(*name)) writes.emplace_back(*name, value);
  }
  return writes;
}

}  // namespace

Preference::Ordered takeWeek(Preference& store, const mod_schedule::Week& week) {
  Preference::Ordered schedule = scheduleWrites(week);
  const StoredValue& premiere = schedule.back().second;
  if (mod_schedule::readDate(store.getText(kPremiere)) == mod_schedule::readDate(premiere.string()))
    return schedule;
  StoredTable finished = currentRecord(store, schedule);
  const std::vector<StoredValue> seasons = history(store);
  Preference::Ordered writes;
  StoredTable marked = finished;
  marked[std::string(kRollingTo)] = premiere;
  writes.emplace_back(historyKey, withNewest(seasons, std::move(marked)));
  for (const char* key : kTables) writes.emplace_back(key, store.system(key));
  writes.insert(writes.end(), schedule.begin(), schedule.end());
  writes.emplace_back(historyKey, withNewest(seasons, std::move(finished)));
  return writes;
}

void settleRoll(Preference& store) {
  std::vector<StoredValue> seasons = history(store);
  if (seasons.empty() || !seasons.front().isTable()) return;
  StoredTable newest = seasons.front().table();
  auto rollingTo = newest.find(std::string(kRollingTo));
  if (rollingTo == newest.end()) return;
  const bool premiereWritten = store.getText(kPremiere) == valueText(rollingTo->second);
  newest.erase(rollingTo);
  seasons.erase(seasons.begin());
  Preference::Ordered writes;
  if (!premiereWritten) {
    // The season the roll left is put back whole, and only then leaves the history.
    writes = restored(newest);
    writes.emplace_back(historyKey, StoredValue::list(std::move(seasons)));
  } else {
    writes.emplace_back(historyKey, withNewest(std::move(seasons), std::move(newest)));
  }
  store.saveInOrder(writes);
}

}  // namespace app::mod_season

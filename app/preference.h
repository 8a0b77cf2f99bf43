// The module `preference`: the app's only persistent state. Named values live in a cache for
// the run and in the documents folder, one file per key plus the index "preference.bin";
// keys with a built-in default get it on first read, and `server_url` is always the built-in
// address. All calls come from the event thread and finish their writes before returning.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/preference_defaults.h"
#include "app/preference_files.h"
#include "app/stored_value.h"
#include "platform/core/files.h"

namespace app {

class Preference {
 public:
  // Values to save one after the other, in this order.
  using Ordered = std::vector<std::pair<std::string, StoredValue>>;

  Preference(platform::Files& files, PreferenceBuiltIns builtIns);

  // Once at start-up: every key of the index enters the cache, to be read on first use.
  void load();
  // Each value enters the cache at once; its file and the index are written, unless a file
  // already holds exactly those bytes. A write that fails leaves the old file as it was, and
  // the cache keeps the value for this run; every later save writes it again until it is
  // written, so a disk that was full for a while loses nothing that was saved meanwhile.
  void save(const std::map<std::string, StoredValue>& values);
  void save(const std::string& key, const StoredValue& value);
  // Saves in the order given, so that a kill part way leaves every value before it written and
  // none after it.
  void saveInOrder(const Ordered& values);
  // The key's value, storing the default first where the defaults table says so; no value for
  // a key never stored that has no such default, or whose file cannot be read.
  std::optional<StoredValue> getValue(std::string_view key);
  // Every key of the cache with its value; keys whose files cannot be read are left out.
  std::map<std::string, StoredValue> getAllValues();
  // The data reset: removes the index file, every key's file and every value in memory, so that
  // no later save can write the old keys back. True when there was an index file and it went.
  bool reset();
  // The built-in default (a fresh copy), or the text "no setting".
  StoredValue system(std::string_view key) const;

  // A stored list of `Size` booleans, entries 1..Size. An entry that is missing or not a boolean
  // reads as false, so a damaged file never stops a screen.
  template <std::size_t Size>
  std::array<bool, Size> getFlags(std::string_view key) {
    std::array<bool, Size> flags{};
    const std::optional<StoredValue> stored = getValue(key);
    if (!stored || !stored->isTable()) return flags;
    for (std::size_t i = 0; i < Size; ++i) {
      const StoredValue* entry = stored->at(static_cast<double>(i + 1));
      flags[i] = entry != nullptr && entry->isBool() && entry->boolean();
    }
    return flags;
  }
  template <std::size_t Size>
  void saveFlags(const std::string& key, const std::array<bool, Size>& flags) {
    save(key, StoredValue::list(std::vector<StoredValue>(flags.begin(), flags.end())));
  }

  // Hears the key of every save, after its value has entered the cache (one listener: the
  // reminders, which follow the schedule and the records).
  void onSave(std::function<void(std::string_view key)> listener) {
    saveListener_ = std::move(listener);
  }

  // The value when it is of that kind.
  std::optional<std::string> getString(std::string_view key);
  // The value as a text (a number as the store writes it); "" for none or a table.
  std::string getText(std::string_view key);
  std::optional<double> getNumber(std::string_view key);
  std::optional<bool> getBool(std::string_view key);
  std::optional<StoredTable> getTable(std::string_view key);

 private:
  // An empty entry is the not-yet-loaded mark: the key has a file from an earlier run that
  // has not been read yet.
  using CacheEntry = std::optional<StoredValue>;

  void applyDefault(std::string_view key);
  // False when the file should hold the value but could not be written.
  bool writeKeyFile(const std::string& key, const StoredValue& value);
  // Writes each held-back key's file from the cache; a key stays held back while it fails.
  void writeHeldBack();
  void writeIndex();
  std::optional<StoredValue> readKeyFile(std::string_view key) const;

  platform::Files& files_;
  PreferenceFiles writes_;
  PreferenceDefaults defaults_;
  std::map<std::string, CacheEntry, std::less<>> cache_;
  // Keys whose last write failed, so that their files hold older values than the cache.
  std::set<std::string, std::less<>> heldBack_;
  std::function<void(std::string_view key)> saveListener_;
};

}  // namespace app

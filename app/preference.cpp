#include "app/preference.h"

#include <vector>

#include "app/preference_codec.h"
#include "app/stored_value_number.h"

namespace app {

namespace {

using platform::Folder;

constexpr std::string_view kIndexFile = "preference.bin";
constexpr std::string_view kNoSetting = "no setting";

// A key gets a file only when it is already a plain file name (the app's keys are ASCII
// identifiers). Any other key, which could reach outside the folder, collide with the index
// or break the index's lines, lives in the cache for the run and is never written.
bool hasFile(std::string_view key) {
  return platform::Files::plainFileName(key) == key;
}

// The keys the index names: each line that ends in a line feed, when it can name a file.
std::vector<std::string_view> indexKeys(std::string_view index) {
  std::vector<std::string_view> keys;
  for (std::size_t end = index.find('\n'); end != std::string_view::npos; end = index.find('\n')) {
    std::string_view key = index.substr(0, end);
    if (hasFile(key)) keys.push_back(key);
    index.remove_prefix(end + 1);
  }
  return keys;
}

}  // namespace

Preference::Preference(platform::Files& files, PreferenceBuiltIns builtIns)
    : files_(files), writes_(files), defaults_(preferenceDefaults(builtIns)) {}

void Preference::load() {
  cache_.clear();
  files_.removeLeftovers(Folder::Documents);
  std::optional<std::string> index = files_.read(Folder::Documents, kIndexFile, kMaxPreferenceFile);
  if (!index) {
    // Only a missing index is replaced; one that exists but cannot be read is left alone.
    if (!files_.exists(Folder::Documents, kIndexFile)) {
      files_.write(Folder::Documents, kIndexFile, "");
    }
    return;
  }
  for (std::string_view key : indexKeys(*index)) cache_.emplace(key, std::nullopt);
}

void Preference::save(const std::map<std::string, StoredValue>& values) {
  for (const auto& [key, value] : values) save(key, value);
}

void Preference::saveInOrder(const Ordered& values) {
  for (const auto& [key, value] : values) save(key, value);
}

void Preference::save(const std::string& key, const StoredValue& value) {
  cache_.insert_or_assign(key, value);
  // The key joins the ones an earlier failure held back, so that each file is tried once.
  heldBack_.insert(key);
  writeHeldBack();
  writeIndex();
  if (saveListener_) saveListener_(key);
}

std::optional<StoredValue> Preference::getValue(std::string_view key) {
  applyDefault(key);
  auto entry = cache_.find(key);
  if (entry == cache_.end()) return std::nullopt;
  // A file that gives no value leaves the mark, so a later read tries the file again.
  if (!entry->second) entry->second = readKeyFile(key);
  return entry->second;
}

std::map<std::string, StoredValue> Preference::getAllValues() {
  std::map<std::string, StoredValue> values;
  for (const auto& [key, entry] : cache_) {
    std::optional<StoredValue> value = entry ? entry : readKeyFile(key);
    if (value) values.emplace(key, std::move(*value));
  }
  return values;
}

bool Preference::reset() {
  const bool hadIndex = files_.exists(Folder::Documents, kIndexFile);
  for (const auto& [key, entry] : cache_) {
    if (hasFile(key)) files_.remove(Folder::Documents, key);
  }
  cache_.clear();
  heldBack_.clear();
  return files_.remove(Folder::Documents, kIndexFile) && hadIndex;
}

StoredValue Preference::system(std::string_view key) const {
  auto found = defaults_.find(key);
  return found != defaults_.end() ? found->second.value : StoredValue(std::string(kNoSetting));
}

std::optional<std::string> Preference::getString(std::string_view key) {
  std::optional<StoredValue> value = getValue(key);
  if (!value || !value->isString()) return std::nullopt;
  return value->string();
}

std::string Preference::getText(std::string_view key) {
  std::optional<StoredValue> value = getValue(key);
  return value ? valueText(*value) : std::string();
}

std::optional<double> Preference::getNumber(std::string_view key) {
  std::optional<StoredValue> value = getValue(key);
  if (!value || !value->isNumber()) return std::nullopt;
  return value->number();
}

std::optional<bool> Preference::getBool(std::string_view key) {
  std::optional<StoredValue> value = getValue(key);
  if (!value || !value->isBool()) return std::nullopt;
  return value->boolean();
}

std::optional<StoredTable> Preference::getTable(std::string_view key) {
  std::optional<StoredValue> value = getValue(key);
  if (!value || !value->isTable()) return std::nullopt;
  return value->table();
}

void Preference::applyDefault(std::string_view key) {
  auto found = defaults_.find(key);
  if (found == defaults_.end()) return;
  const PreferenceDefault& builtIn = found->second;
  const bool neverStored = !cache_.contains(key);
  if (builtIn.use == DefaultUse::rewrittenOnEveryRead ||
      (builtIn.use == DefaultUse::storedOnFirstRead && neverStored)) {
    save(found->first, builtIn.value);
  }
}

bool Preference::writeKeyFile(const std::string& key, const StoredValue& value) {
  if (!hasFile(key)) return true;
  // A value too large or too deep to be read back is never written: the old file stays and
  // the cache holds the value for this run.
  std::optional<std::string> encoded = encodeStoredValue(value);
  return !encoded || writes_.write(key, *encoded);
}

void Preference::writeHeldBack() {
  for (auto key = heldBack_.begin(); key != heldBack_.end();) {
    auto entry = cache_.find(*key);
    const bool written =
        entry == cache_.end() || !entry->second || writeKeyFile(*key, *entry->second);
    key = written ? heldBack_.erase(key) : std::next(key);
  }
}

void Preference::writeIndex() {
  std::string index;
  for (const auto& [key, entry] : cache_) {
    if (!hasFile(key)) continue;
    index += key;
    index += '\n';
  }
  writes_.write(kIndexFile, index);
}

std::optional<StoredValue> Preference::readKeyFile(std::string_view key) const {
  if (!hasFile(key)) return std::nullopt;
  std::optional<std::string> file = files_.read(Folder::Documents, key, kMaxPreferenceFile);
  if (!file) return std::nullopt;
  return decodeStoredValue(*file);
}

}  // namespace app

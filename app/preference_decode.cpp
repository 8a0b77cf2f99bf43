// Reads files of the preference format. Lines are taken one by one with a stack of the
// tables still open, which gives the same result as decoding each nested table on its own
// but in one pass and without recursion, so a hostile file cannot exhaust the stack.
#include <cmath>
#include <vector>

#include "app/preference_codec.h"
#include "app/preference_codec_format.h"
#include "app/stored_value_number.h"

namespace app {

namespace {

using namespace preference_format;

enum class LineKind { entry, tableStart, numberKeyEnd, stringKeyEnd, invalid };

struct OpenTable {
  StoredTable entries;
  std::string_view keyText;  // the key this table goes under in its parent
};

std::optional<StoredValue> scalarValue(std::string_view text, char letter) {
  switch (letter) {
    case kNumberLetter:
      if (auto number = numberFromText(text)) return StoredValue(*number);
      return std::nullopt;
    case kStringLetter:
      return StoredValue(std::string(text));
    case kBoolLetter:
      return StoredValue(numberFromText(text) == 1.0);
    default:
      return std::nullopt;
  }
}

std::optional<TableKey> tableKey(std::string_view text, bool numberKey) {
  if (!numberKey) return TableKey(std::string(text));
  std::optional<double> number = numberFromText(text);
  // NaN has no place in the order of a table's keys.
  if (!number || std::isnan(*number)) return std::nullopt;
  return TableKey(*number);
}

bool contains(std::string_view line, std::string_view part) {
  return line.find(part) != std::string_view::npos;
}

LineKind classify(std::string_view line) {
  if (line == kNumberKeyEnd) return LineKind::numberKeyEnd;
  if (line == kStringKeyEnd) return LineKind::stringKeyEnd;
  if (contains(line, kStringKeyEnd) || contains(line, kNumberKeyEnd)) return LineKind::invalid;
  if (!contains(line, kTableStart)) return LineKind::entry;
  const bool startLine =
      line.ends_with(kTableStart) &&
      line.substr(0, line.size() - kTableStart.size()).ends_with(kTableSeparator);
  return startLine ? LineKind::tableStart : LineKind::invalid;
}

// "key!!!value!!!letter", with 'n' before the letter when the key is a number.
bool addEntry(std::string_view line, StoredTable& table) {
  const std::size_t first = line.find(kTableSeparator);
  if (first == std::string_view::npos) return false;
  const std::size_t valueStart = first + kTableSeparator.size();
  const std::size_t second = line.find(kTableSeparator, valueStart);
  if (second == std::string_view::npos || second + kTableSeparator.size() >= line.size()) {
    return false;
  }
  const bool numberKey = line[line.size() - 2] == kNumberKeyMark;
  std::optional<TableKey> key = tableKey(line.substr(0, first), numberKey);
  std::optional<StoredValue> value =
      scalarValue(line.substr(valueStart, second - valueStart), line.back());
  if (!key || !value) return false;
  table.insert_or_assign(std::move(*key), std::move(*value));
  return true;
}

bool closeTable(std::vector<OpenTable>& open, bool numberKey) {
  if (open.size() < 2) return false;
  OpenTable inner = std::move(open.back());
  open.pop_back();
  std::optional<TableKey> key = tableKey(inner.keyText, numberKey);
  if (!key) return false;
  open.back().entries.insert_or_assign(std::move(*key), StoredValue(std::move(inner.entries)));
  return true;
}

bool takeLine(std::string_view line, std::vector<OpenTable>& open) {
  switch (classify(line)) {
    case LineKind::entry:
      return addEntry(line, open.back().entries);
    case LineKind::tableStart:
      if (open.size() >= kMaxTableDepth) return false;
      open.push_back({{}, line.substr(0, line.find(kTableSeparator))});
      return true;
    case LineKind::numberKeyEnd:
      return closeTable(open, true);
    case LineKind::stringKeyEnd:
      return closeTable(open, false);
    case LineKind::invalid:
      return false;
  }
  return false;
}

// A whole file "<t>", line feed, entry lines each ending in a line feed, "<#t>".
std::optional<StoredValue> decodeTable(std::string_view file) {
  const std::size_t frame = kTableStart.size() + 1 + kStringKeyEnd.size();
  if (file.size() < frame || file[kTableStart.size()] != '\n' || !file.ends_with(kStringKeyEnd)) {
    return std::nullopt;
  }
  std::string_view body = file.substr(kTableStart.size() + 1, file.size() - frame);
  if (!body.empty() && body.back() != '\n') return std::nullopt;
  std::vector<OpenTable> open(1);
  while (!body.empty()) {
    const std::size_t end = body.find('\n');
    if (!takeLine(body.substr(0, end), open)) return std::nullopt;
    body.remove_prefix(end + 1);
  }
  if (open.size() != 1) return std::nullopt;  // a nested table lacks its end mark
  // Built in place: moving a temporary in trips a false uninitialized warning of GCC 12.
  return std::optional<StoredValue>(std::in_place, std::move(open.front().entries));
}

// "value||__||letter": the value is cut at the first separator, the letter is the last byte.
std::optional<StoredValue> decodeScalar(std::string_view file) {
  const std::size_t separator = file.find(kTopSeparator);
  if (separator == std::string_view::npos) return std::nullopt;
  return scalarValue(file.substr(0, separator), file.back());
}

}  // namespace

std::optional<StoredValue> decodeStoredValue(std::string_view file) {
  return file.starts_with(kTableStart) ? decodeTable(file) : decodeScalar(file);
}

}  // namespace app

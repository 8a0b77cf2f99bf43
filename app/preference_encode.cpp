// Writes values in the preference file format.
#include "app/preference_codec.h"
#include "app/preference_codec_format.h"
#include "app/stored_value_number.h"

namespace app {

namespace {

using namespace preference_format;

// Callers branch on `isTable` first, so a value that is neither number nor string is a boolean
// here.
char typeLetter(const StoredValue& value) {
  if (value.isNumber()) return kNumberLetter;
  return value.isString() ? kStringLetter : kBoolLetter;
}

std::string scalarText(const StoredValue& value) {
  if (value.isNumber()) return numberText(value.number());
  if (value.isString()) return value.string();
  return value.boolean() ? "1" : "0";
}

// Appends one line per entry; false once the text outgrows or outnests the bounds.
bool appendEntries(const StoredTable& table, std::size_t depth, std::string& out) {
  // The top-level table has depth 1, so 32 levels pass and a 33rd fails the whole encoding, the
  // same limit the reader applies.
  if (depth > kMaxTableDepth) return false;
  for (const auto& [key, value] : table) {
    const bool numberKey = std::holds_alternative<double>(key);
    out += tableKeyText(key);
    out += kTableSeparator;
    if (value.isTable()) {
      out += kTableStart;
      out += '\n';
      if (!appendEntries(value.table(), depth + 1, out)) return false;
      // The opening line of a nested table carries no type letter, so its end mark is what tells
      // the reader whether the key was a number.
      out += numberKey ? kNumberKeyEnd : kStringKeyEnd;
    } else {
      out += scalarText(value);
      out += kTableSeparator;
      // True under a number key ends in !!!nb, under a string key in !!!b; the reader looks at the
      // byte before the last.
      if (numberKey) out += kNumberKeyMark;
      out += typeLetter(value);
    }
    out += '\n';
    if (out.size() > kMaxPreferenceFile) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> encodeStoredValue(const StoredValue& value) {
  std::string out;
  if (value.isTable()) {
    out += kTableStart;
    out += '\n';
    if (!appendEntries(value.table(), 1, out)) return std::nullopt;
    out += kStringKeyEnd;
  } else {
    out = scalarText(value);
    out += kTopSeparator;
    out += typeLetter(value);
  }
  // Scalars have not been measured yet, and a table's end mark was added after the last check
  // inside the loop.
  if (out.size() > kMaxPreferenceFile) return std::nullopt;
  return out;
}

}  // namespace app

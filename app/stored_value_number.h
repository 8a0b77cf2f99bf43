// Numbers as the store writes them: at most 14 significant digits, exactly as C's "%.14g"
// writes them in the "C" locale, whatever locale the process runs under.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/stored_value.h"

namespace app {

std::string numberText(double number);

// The text of a number, a text or a boolean ("true", "false"); "" for a table.
std::string valueText(const StoredValue& value);

// A table key as text: numbers as numberText writes them, strings as they are.
std::string tableKeyText(const TableKey& key);

// The number a whole text denotes in that notation ("720", "0.9", "1e+20", "inf", "nan");
// no value for anything else, empty text and out-of-range numbers included.
std::optional<double> numberFromText(std::string_view text);

}  // namespace app

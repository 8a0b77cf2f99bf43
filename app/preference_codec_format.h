// The marks of the preference file format, shared by its writer and its reader.
#pragma once

#include <string_view>

namespace app::preference_format {

// Between a top-level value and its type letter.
inline constexpr std::string_view kTopSeparator = "||__||";
// Between the key, the value and the type letter of an entry inside a table.
inline constexpr std::string_view kTableSeparator = "!!!";
inline constexpr std::string_view kTableStart = "<t>";
// Ends the whole table, and a nested table under a string key.
inline constexpr std::string_view kStringKeyEnd = "<#t>";
// Ends a nested table under a number key.
inline constexpr std::string_view kNumberKeyEnd = "<#tn>";
// Put before the type letter of an entry whose key is a number.
inline constexpr char kNumberKeyMark = 'n';
inline constexpr char kNumberLetter = 'n';
inline constexpr char kStringLetter = 's';
inline constexpr char kBoolLetter = 'b';

}  // namespace app::preference_format

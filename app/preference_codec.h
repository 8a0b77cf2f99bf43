// The preference store's file format: the encoding of one value as the whole content of its
// key's file, and the reading back of such a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/stored_value.h"

namespace app {

// Bounds of what the store writes and reads back; the app's files are a few hundred bytes.
inline constexpr std::size_t kMaxPreferenceFile = 4 * 1024 * 1024;
inline constexpr std::size_t kMaxTableDepth = 32;  // the top-level table counts as 1

// The file content of a value; no value when it is larger or nests deeper than the bounds
// above, because such a file could not be read back.
std::optional<std::string> encodeStoredValue(const StoredValue& value);

// The value a key's file holds; no value for a file that is empty, truncated or not in the
// format (a missing end mark, an unknown type letter, a number that is not a number).
std::optional<StoredValue> decodeStoredValue(std::string_view file);

}  // namespace app

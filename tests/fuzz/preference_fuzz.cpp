// Feeds arbitrary bytes to the preference file reader as a key's file. Whatever it reads must
// write and read back to the same file content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/preference_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::optional<app::StoredValue> value = app::decodeStoredValue(file);
  if (!value) return 0;
  const std::optional<std::string> written = app::encodeStoredValue(*value);
  if (!written) return 0;  // beyond the bounds the writer keeps
  const std::optional<app::StoredValue> again = app::decodeStoredValue(*written);
  if (!again || app::encodeStoredValue(*again) != written) std::abort();
  return 0;
}

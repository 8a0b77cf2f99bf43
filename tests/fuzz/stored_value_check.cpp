/*
 * Decodes a stored file, encodes the value and repeats both steps; the two encodings must match.
 * Input that cannot be decoded passes.
 */
#include "app/preference_codec.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

bool storedValueRoundTrips(std::string_view file) {
  const std::optional<app::StoredValue> value = app::decodeStoredValue(file);
  if (!value) return true;
  const std::optional<std::string> written = app::encodeStoredValue(*value);
  if (!written) return true;  // beyond the bounds the writer keeps
  const std::optional<app::StoredValue> again = app::decodeStoredValue(*written);
  // A second encoding that fails compares unequal to the first text, so it counts as broken too.
  return again && app::encodeStoredValue(*again) == written;
}

}  // namespace fuzzing

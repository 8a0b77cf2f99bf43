#include <cmath>

#include "platform/core/wav_sound.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

// Nothing, or samples that a detector can take: finite, within -1..1, no more of them than the
// bytes could hold.
bool wavReadsOrRefuses(std::string_view bytes) {
  const auto sound = platform::readWav(bytes);
  if (!sound) return true;
  if (sound->samples.size() > bytes.size() / 2) return false;
  for (const float x : sound->samples) {
    if (!std::isfinite(x) || x < -1.0f || x > 1.0f) return false;
  }
  return true;
}

}  // namespace fuzzing

// One libFuzzer target: ZOLBI_FUZZ_CHECK names the promise of fuzz_checks.h it runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/read_every_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!fuzzing::ZOLBI_FUZZ_CHECK(bytes)) __builtin_trap();
  return 0;
}

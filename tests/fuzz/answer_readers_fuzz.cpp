// libFuzzer target over the server link's answer readers: any bytes a server may send.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/read_every_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!fuzzing::readEveryAnswer(text)) __builtin_trap();
  return 0;
}

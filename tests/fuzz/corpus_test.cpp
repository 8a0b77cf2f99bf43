// Every input of the fuzz corpus, run through the answer readers in the normal test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/fuzz/read_every_answer.h"

namespace {

TEST(FuzzCorpus, EveryInputKeepsTheReadersPromises) {
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZOLBI_FUZZ_CORPUS)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_TRUE(fuzzing::readEveryAnswer(bytes.str())) << entry.path();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "the corpus folder is empty";
}

}  // namespace

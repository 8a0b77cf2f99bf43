// Every input of each fuzz target's corpus, run through the target's promise in the normal
// test run: what the fuzzer once found stays mended.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/read_every_answer.h"

// Under AddressSanitizer a reader asking for more memory than any input here needs fails the
// replay, as the fuzzer's own memory limit would.
extern "C" const char* __asan_default_options() {
  return "max_allocation_size_mb=512";
}

namespace {

struct Target {
  const char* folder;
  bool (*holds)(std::string_view);
};

class FuzzCorpus : public testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryInputKeepsTheTargetsPromise) {
  int inputs = 0;
  const std::filesystem::path folder = std::filesystem::path(ZOLBI_FUZZ_CORPUS) / GetParam().folder;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    EXPECT_TRUE(GetParam().holds(bytes.str())) << entry.path();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "the corpus folder is empty";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         testing::Values(Target{"answer_readers", fuzzing::readEveryAnswer},
                                         Target{"preference", fuzzing::storedValueRoundTrips},
                                         Target{"schedule_text", fuzzing::timeTextsHold},
                                         Target{"flow", fuzzing::flowRunsToAnOutcome},
                                         Target{"form_encoding", fuzzing::formEncodingRoundTrips},
                                         Target{"web_page", fuzzing::webPageLaysOut},
                                         Target{"picture", fuzzing::pictureDecodes},
                                         Target{"wav", fuzzing::wavReadsOrRefuses}),
                         [](const testing::TestParamInfo<Target>& target) {
                           return std::string(target.param.folder);
                         });

}  // namespace

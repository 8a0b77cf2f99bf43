#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/headless/driver.h"
#include "platform/headless/flow.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

namespace {

// The bare app's folders, made once for the whole run.
const std::filesystem::path& folder() {
  static const std::filesystem::path made = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zolbi-flow-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::create_directories(std::filesystem::path(pattern) / "documents");
    std::filesystem::create_directories(std::filesystem::path(pattern) / "temporary");
    return std::filesystem::path(pattern);
  }();
  return made;
}

// Steps that write a named file (screenshot, dump) are left out: the fuzzer would scatter
// files. Their reading is the same as every other step's.
bool writesAFile(const std::string& line) {
  std::istringstream words(line);
  std::string first;
  words >> first;
  return first == "screenshot" || first == "dump";
}

// Long spans of virtual time are left out too: they run right, only slowly (a frame each
// 33 ms), and would hide the reader behind the waiting.
bool waitsLong(std::string_view text) {
  int digits = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    digits = digit ? digits + 1 : 0;
    if (digits > 3) return true;
    if (!digit && i > 0 && (text[i] == 'e' || text[i] == 'E') &&
        std::isdigit(static_cast<unsigned char>(text[i - 1])) != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool flowRunsToAnOutcome(std::string_view text) {
  if (waitsLong(text)) return true;
  std::istringstream lines{std::string(text)};
  std::string flow;
  for (std::string line; std::getline(lines, line);) flow += (writesAFile(line) ? "" : line) + '\n';
  platform::LaunchOptions launch;
  launch.headless = true;
  launch.startUtc = 1700000000;
  launch.documents = folder() / "documents";
  launch.temporary = folder() / "temporary";
  launch.resources = folder();
  platform::headless::Driver driver(launch, {.start = [](platform::Engine&) {}});
  const platform::headless::FlowResult result = platform::headless::runFlow(driver, flow);
  return result.passed || (result.line > 0 && !result.reason.empty());
}

}  // namespace fuzzing

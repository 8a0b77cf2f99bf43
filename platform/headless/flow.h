// Flow files: one step a line, `#` comments. A flow drives the app through the test driver
// and checks what it shows; it stops at the first step that does not hold.
#pragma once

#include <filesystem>
#include <string>

#include "platform/headless/driver.h"

namespace platform::headless {

struct FlowResult {
  bool passed = true;
  int line = 0;        // the failing line, 1-based
  std::string text;    // the failing line's text
  std::string reason;  // why it failed
};

FlowResult runFlow(Driver& driver, const std::string& flowText);
FlowResult runFlowFile(Driver& driver, const std::filesystem::path& file);

}  // namespace platform::headless

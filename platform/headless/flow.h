// Flow files: one step a line, `#` comments. A flow drives the app through the test driver
// and checks what it shows; it stops at the first step that does not hold.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/flow_step.h"
#include "platform/headless/driver.h"

namespace platform::headless {

struct FlowResult {
  bool passed = true;
  int line = 0;            // the failing line, 1-based
  std::string text;        // the failing line's text
  std::string reason;      // why it failed
  bool malformed = false;  // a line does not read as a step: nothing has run
};

// Reads every line before anything runs: the first that is not a step (an unknown step or key,
// an open quote, an impossible time, a point off the screen, a duration below 0 or past a
// day, an expectation that cannot be read) fails, malformed. The engine's steps and the app's
// `appSteps` make the language.
FlowResult checkFlow(const std::string& flowText, const FlowReading& reading,
                     const AppFlowSteps& appSteps);
// Checks the whole flow, then runs it step by step until one does not hold; the app's steps
// are those its driver was given.
FlowResult runFlow(Driver& driver, const std::string& flowText);

}  // namespace platform::headless

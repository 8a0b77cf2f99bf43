#include "platform/headless/headless.h"

#include <cstdio>

#include "platform/headless/driver.h"
#include "platform/headless/flow.h"
#include "platform/headless/state_dump.h"

namespace platform::headless {

namespace {

constexpr Millis defaultRun = 3000;

}  // namespace

int run(const LaunchOptions& options, const AppStart& start) {
  Driver driver(options, start);
  int status = 0;
  if (!options.flow.empty()) {
    const FlowResult result = runFlowFile(driver, options.flow);
    if (!result.passed) {
      std::fprintf(stderr, "%s:%d: %s\n  %s\n", options.flow.c_str(), result.line,
                   result.text.c_str(), result.reason.c_str());
      status = 1;
    }
  } else {
    driver.wait(options.runFor.value_or(defaultRun));
  }
  if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) status = 1;
  if (!options.dumpState.empty() && !writeStateDump(driver.engine(), options.dumpState)) status = 1;
  return status;
}

}  // namespace platform::headless

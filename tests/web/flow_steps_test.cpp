// Flow files are typed by testers: a step they got wrong fails with a reason, and the run
// goes on to report it instead of ending on an exception.
#include <gtest/gtest.h>

#include "platform/headless/flow.h"
#include "tests/web/web_fixture.h"

namespace webtest {
namespace {

class FlowSteps : public WebViewTest {};

TEST_F(FlowSteps, AStateCheckOnAPathTheStateCannotHoldFailsWithAReason) {
  start();
  struct Row {
    const char* name;
    const char* step;
  };
  const Row rows[] = {
      {"index too large for any array", "expect state /nativeControls/99999999999999999999999 1"},
      {"index past the end", "expect state /nativeControls/7 1"},
      {"not a pointer", "expect state nativeControls 1"},
      {"missing key", "expect state /nowhere 1"},
  };
  for (const Row& row : rows) {
    platform::headless::FlowResult result;
    EXPECT_NO_THROW(result = platform::headless::runFlow(*driver_, std::string(row.step) + "\n"))
        << row.name;
    EXPECT_FALSE(result.passed) << row.name;
    EXPECT_FALSE(result.reason.empty()) << row.name;
  }
  EXPECT_TRUE(platform::headless::runFlow(*driver_,
                                          "expect state /nativeControls/0/kind "
                                          "\"webview\"\n")
                  .passed);
}

}  // namespace
}  // namespace webtest

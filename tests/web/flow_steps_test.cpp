// Flow files are typed by testers: a step they got wrong fails with a reason, and the run
// goes on to report it instead of ending on an exception.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

// Shown text can come from a damaged file or a server answer: bytes that are not UTF-8 are
// written as U+FFFD, and the dump and the checks still work.
TEST_F(FlowSteps, TextThatIsNotUtf8IsDumpedAndComparedWithoutEndingTheRun) {
  start();
  auto text = engine().stage().insert(std::make_shared<platform::TextObject>("a\xff\xfe", 20));
  text->id = "damaged";
  const std::filesystem::path file =
      engine().files().folder(platform::Folder::Temporary) / "state.json";
  platform::headless::FlowResult dumped;
  ASSERT_NO_THROW(dumped = platform::headless::runFlow(*driver_, "dump " + file.string() + "\n"));
  EXPECT_TRUE(dumped.passed) << dumped.reason;
  std::stringstream written;
  written << std::ifstream(file).rdbuf();
  EXPECT_NE(written.str().find("a\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos);

  platform::headless::FlowResult checked;
  ASSERT_NO_THROW(checked = platform::headless::runFlow(
                      *driver_, "expect state /objects/damaged/text \"b\"\n"));
  EXPECT_FALSE(checked.passed);
}

}  // namespace
}  // namespace webtest

// Flow files are typed by testers: a step they got wrong fails with a reason, and the run
// goes on to report it instead of ending on an exception.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <type_traits>

#include "platform/core/text_field.h"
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

// Each kind of expectation, given what the app does not show, fails the flow: the end-to-end
// flows then mean what they say. The same expectations hold when they match.
TEST_F(FlowSteps, EveryKindOfExpectationFailsWhenItDoesNotHold) {
  start();
  auto box = engine().stage().insert(std::make_shared<platform::RectShape>(10, 10));
  box->id = "box";
  engine().analytics().logEvent("【首頁】【點擊】");
  struct Row {
    const char* wrong;
    const char* right;
  };
  const Row rows[] = {
      {"expect scene main_menu", nullptr},
      {"expect visible nothing_here", "expect visible box"},
      {"expect hidden box", "expect hidden nothing_here"},
      {"expect value testMode true", nullptr},
      {"expect event 【首頁】【顯示】", "expect event 【首頁】【點擊】"},
      {"expect state /nativeControls/0/kind \"text\"",
       "expect state /nativeControls/0/kind \"webview\""},
      {"expect alert \"標題\" \"內容\"", "expect no alert"},
  };
  for (const Row& row : rows) {
    const auto result = platform::headless::runFlow(*driver_, std::string(row.wrong) + "\n");
    EXPECT_FALSE(result.passed) << row.wrong;
    EXPECT_FALSE(result.malformed) << row.wrong << " reads as a step";
    if (row.right != nullptr) {
      const auto held = platform::headless::runFlow(*driver_, std::string(row.right) + "\n");
      EXPECT_TRUE(held.passed) << row.right << ": " << held.reason;
    }
  }
  engine().alerts().show("標題", "內容", {"了解"});
  EXPECT_FALSE(platform::headless::runFlow(*driver_, "expect no alert\n").passed);
  EXPECT_FALSE(platform::headless::runFlow(*driver_, "expect alert \"標題\" \"別的\"\n").passed);
  EXPECT_TRUE(platform::headless::runFlow(*driver_, "expect alert \"標題\" \"內容\"\n").passed);
}

TEST_F(FlowSteps, AMistypedRepeatFailsWithAReason) {
  start();
  const char* wrong[] = {
      "repeat 3",
      "repeat x 100 wait 1",
      "repeat 0 100 wait 1",
      "repeat 2 -5 wait 1",
      "repeat 2 100 repeat 2 100 wait 1",
      "repeat 2 100 nosuchstep",
      "repeat 2 100 wait soon",
  };
  for (const char* step : wrong) {
    platform::headless::FlowResult result;
    EXPECT_NO_THROW(result = platform::headless::runFlow(*driver_, std::string(step) + "\n"))
        << step;
    EXPECT_FALSE(result.passed) << step;
    EXPECT_FALSE(result.reason.empty()) << step;
  }
  const platform::Millis before = engine().now();
  EXPECT_TRUE(platform::headless::runFlow(*driver_, "repeat 3 100 tap any nothing\n").passed);
  EXPECT_GE(engine().now() - before, 300) << "one step every 100 ms";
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

// "type" delivers one edit per character, so a form's per-edit rules see every step; the
// text then shows in the state dump. "keyboard done" is the return key.
TEST_F(FlowSteps, TypeGivesAFieldTheFocusAndOneEditPerCharacter) {
  start({0, 0, 640, 80});
  auto field = platform::TextField::create(engine(), {50, 300, 540, 80});
  field->id = "name";
  view_->id = "page";
  std::vector<std::string> heard;
  platform::Scope scope;
  field->onEditing(
      [&](const platform::EditingEvent& e) {
        heard.push_back(e.phase == platform::EditingPhase::edited      ? e.newCharacters
                        : e.phase == platform::EditingPhase::submitted ? "done"
                                                                       : "focus");
      },
      scope.token());
  const auto result =
      platform::headless::runFlow(*driver_,
                                  "type name \"王 a&\"\n"
                                  "keyboard done\n"
                                  "expect state /nativeControls/1/text \"王 a&\"\n");
  EXPECT_TRUE(result.passed) << result.reason;
  EXPECT_EQ(heard, (std::vector<std::string>{"focus", "王", " ", "a", "&", "done"}));

  struct Row {
    const char* name;
    const char* step;
  };
  const Row failing[] = {
      {"no such field", "type phone 1"},
      {"a web view is no field", "type page 1"},
      {"an unknown key", "keyboard escape"},
  };
  for (const Row& row : failing) {
    EXPECT_FALSE(platform::headless::runFlow(*driver_, std::string(row.step) + "\n").passed)
        << row.name;
  }
  field->visible = false;
  EXPECT_FALSE(platform::headless::runFlow(*driver_, "keyboard done\n").passed);
}

// A step of the flow language comes with its read-time check, or it cannot be written down.
using AppRun = std::function<platform::StepOutcome(platform::Engine&, const platform::StepWords&)>;
static_assert(
    std::is_constructible_v<platform::FlowStep<platform::Engine>, platform::StepCheck, AppRun>);
static_assert(!std::is_constructible_v<platform::FlowStep<platform::Engine>, AppRun>);
static_assert(
    !std::is_constructible_v<platform::FlowStep<platform::Engine>, std::nullptr_t, AppRun>);

// A step the app adds is read with the engine's before anything runs, runs inside a repeat,
// and fails the flow even when it gives no reason.
TEST_F(FlowSteps, AnAppStepIsReadFirstAndFailsWithoutAReason) {
  int rings = 0;
  const auto aCount = [](const platform::StepWords& w, const platform::FlowReading&) {
    return platform::need(
        w.size() == 2 && !w[1].empty() && w[1].find_first_not_of("0123456789") == std::string::npos,
        "ring needs a count");
  };
  appSteps_.emplace("ring", platform::FlowStep<platform::Engine>(
                                aCount, [&rings](platform::Engine&, const platform::StepWords& w) {
                                  rings += std::stoi(w[1]);
                                  return platform::need(w[1] != "0", "");
                                }));
  start();
  auto read = platform::headless::runFlow(*driver_, "ring 1\nring x\n");
  EXPECT_TRUE(read.malformed);
  EXPECT_EQ(read.line, 2);
  EXPECT_EQ(rings, 0) << "nothing runs before every line is read";

  const auto ran = platform::headless::runFlow(*driver_, "ring 2\nrepeat 2 10 ring 1\n");
  EXPECT_TRUE(ran.passed) << ran.reason;
  EXPECT_EQ(rings, 4);

  const auto silent = platform::headless::runFlow(*driver_, "ring 0\nring 5\n");
  EXPECT_FALSE(silent.passed);
  EXPECT_FALSE(silent.malformed);
  EXPECT_EQ(silent.line, 1);
  EXPECT_EQ(silent.reason, "failed");
  EXPECT_EQ(rings, 4) << "the flow stops at the failing step";
}

}  // namespace
}  // namespace webtest

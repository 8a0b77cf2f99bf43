// The schedule editor: the airing boxes, the information lines, the wheel and what "設定" saves.
#include <gtest/gtest.h>

#include "app/app.h"
#include "app/operator_screens.h"
#include "app_fixture.h"
#include "platform/core/picker_wheel.h"
#include "platform/headless/flow.h"

namespace app {
namespace {

using platform::SpriteObject;

class ScheduleEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!operatorScreensBuilt()) GTEST_SKIP() << "this build leaves the operator screens out";
    setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1);
  }
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }

  // Goes through the operator menu's button, so that the menu is the scene the editor returns to.
  static void open(testing::AppFixture& app) {
    app.driver->wait(400);
    appOf(app.engine()).gotoScene("setting.main_setting");
    app.driver->wait(700);
    ASSERT_TRUE(app.driver->tap("button_time"));
    app.driver->wait(700);
  }
  // Null both when there is no control with this id and when it is of another type.
  static std::shared_ptr<platform::PickerWheel> wheel(testing::AppFixture& app) {
    return std::dynamic_pointer_cast<platform::PickerWheel>(
        app.engine().nativeControls().find("picker"));
  }
  // Needs an id that is on screen: the object is used without a check for null.
  static bool ticked(testing::AppFixture& app, const std::string& id) {
    return static_cast<SpriteObject&>(*app.driver->find(id)).frame == 2;
  }
  static std::string text(testing::AppFixture& app, const std::string& id) {
    return static_cast<platform::TextObject&>(*app.driver->find(id)).text;
  }
};

// `pick` gives the wheel's five columns in order: year, month, day, hour, minute.
struct SetCase {
  const char* name;
  std::vector<const char*> boxes;  // tapped in turn
  const char* pick;
  const char* key;  // where the text goes; nullptr: nothing is saved
  const char* saved;
};

TEST_F(ScheduleEditor, SetSavesTheWheelsTimeUnderTheTickedAiring) {
  // Box 1 writes premiere_time, box 2 rebroadcast1_time and box 3 rebroadcast2_time. February 2015
  // has 28 days, so picking the 29th gives 1 March. The hour is written as picked: 18 0 becomes
  // T18:00:00Z, with no shift between time zones. Ticking a box unticks the one before it.
  const SetCase cases[] = {
      {"a day past the month's end carries over",
       {"airing2"},
       "2015 2 29 10 5",
       "rebroadcast1_time",
       "2015-03-01T10:05:00Z"},
      {"the premiere's own default moment",
       {"airing1"},
       "2014 8 30 18 0",
       "premiere_time",
       "2014-08-30T18:00:00Z"},
      {"ticking 1 and then 3 sets only 3",
       {"airing1", "airing3"},
       "2014 9 1 8 15",
       "rebroadcast2_time",
       "2014-09-01T08:15:00Z"},
      {"no box ticked saves nothing", {}, "2015 1 1 1 1", nullptr, ""},
      {"a ticked box tapped again is unticked",
       {"airing1", "airing1"},
       "2015 1 1 1 1",
       nullptr,
       ""},
  };
  for (const auto& c : cases) {
    testing::AppFixture app({.offline = true});
    open(app);
    auto& store = appOf(app.engine()).preference;
    // A copy, so it still holds the old values after the editor has saved.
    const auto before = store.getAllValues();
    for (const char* box : c.boxes) ASSERT_TRUE(app.driver->tap(box)) << c.name;
    const auto picked =
        platform::headless::runFlow(*app.driver, std::string("pick picker ") + c.pick);
    ASSERT_TRUE(picked.passed) << c.name << ": " << picked.reason;
    ASSERT_TRUE(app.driver->tap("button_set")) << c.name;
    app.driver->wait(700);
    // The button leads back to the menu whether or not a box was ticked.
    EXPECT_EQ(app.driver->currentScene(), "setting.main_setting") << c.name;
    if (c.key == nullptr) {
      // Compares the whole store, so a write under any key would be noticed.
      EXPECT_EQ(store.getAllValues(), before) << c.name;
      continue;
    }
    EXPECT_EQ(store.getString(c.key), c.saved) << c.name;
    for (const char* other : {"premiere_time", "rebroadcast1_time", "rebroadcast2_time"}) {
      // Made a string because comparing two C strings with == would compare their addresses.
      if (std::string(other) == c.key) continue;
      EXPECT_EQ(store.getValue(other), before.at(other)) << c.name;
    }
  }
}

TEST_F(ScheduleEditor, ComingBackShowsTheBoxesUntickedAndTheSavedTimes) {
  testing::AppFixture app({.offline = true});
  open(app);
  EXPECT_EQ(text(app, "label_adBreaks"), "廣告時間：12/24/36/48    mins");
  EXPECT_EQ(text(app, "label_showLength"), "節目時間：60mins");
  ASSERT_TRUE(app.driver->tap("airing3"));
  ASSERT_TRUE(platform::headless::runFlow(*app.driver, "pick picker 2016 1 2 3 4").passed);
  ASSERT_TRUE(app.driver->tap("button_set"));
  app.driver->wait(700);
  // The stored number is sixty times the minutes shown: 90 / 60 = 1.5. The other three breaks keep
  // their defaults, so only the first number on the line changes.
  appOf(app.engine()).preference.save("advertising1_time", std::string("90"));
  ASSERT_TRUE(app.driver->tap("button_time"));
  app.driver->wait(700);
  // Box 3 was ticked when the editor was left and must not come back ticked.
  for (const char* box : {"airing1", "airing2", "airing3"}) EXPECT_FALSE(ticked(app, box)) << box;
  EXPECT_EQ(text(app, "label_airing1"), "首播時間：2014-08-30T18:00:00Z");
  EXPECT_EQ(text(app, "label_airing3"), "二重時間：2016-01-02T03:04:00Z");
  EXPECT_EQ(text(app, "label_adBreaks"), "廣告時間：1.5/24/36/48    mins");
  // The wheel is built once with the scene and keeps its place.
  EXPECT_EQ(wheel(app)->value(0), "2016");
  EXPECT_EQ(appOf(app.engine()).preference.getString("rebroadcast2_time"), "2016-01-02T03:04:00Z");
}

TEST_F(ScheduleEditor, TheYearsRunFrom2014ToTwoYearsPastTheTaipeiYear) {
  // Taipei is eight hours ahead of UTC, so 00:30 on 1 January 2027 there is 16:30 on 31 December
  // 2026 in UTC. Counting from the UTC year would end the wheel at 2028; the Taipei year gives
  // 2029.
  const struct {
    const char* now;  // Taipei time
    const char* last;
  } cases[] = {
      {"2014-08-30 18:12:00", "2016"},
      {"2026-12-31 23:59:00", "2028"},
      {"2027-01-01 00:30:00", "2029"},  // still 2026 in UTC
  };
  for (const auto& c : cases) {
    testing::AppFixture app({.now = c.now, .offline = true});
    open(app);
    auto picker = wheel(app);
    ASSERT_NE(picker, nullptr) << c.now;
    const auto& years = picker->column(0).values;
    EXPECT_EQ(years.front(), "2014") << c.now;
    EXPECT_EQ(years.back(), c.last) << c.now;
    // The wheel starts at 2014-06-18 00:00.
    for (std::size_t i = 0; i < 5; ++i) {
      // The extra parentheses keep the commas of the braced list from being read as further macro
      // arguments.
      EXPECT_EQ(picker->value(i), (std::vector<std::string>{"2014", "6", "18", "0", "0"}[i]))
          << c.now;
    }
  }
}

TEST_F(ScheduleEditor, TheWheelHidesWithTheSceneAndGoesWithIt) {
  testing::AppFixture app({.offline = true});
  open(app);
  ASSERT_TRUE(wheel(app)->visible);
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(700);
  // Leaving the scene hides the wheel but keeps it, so it has to be there before its flag is read.
  ASSERT_NE(wheel(app), nullptr);
  EXPECT_FALSE(wheel(app)->visible);
  // Once a game has been loaded scenes are discarded when left: the wheel goes with its scene.
  app.engine().scenes().setDiscardWhenLeft(true);
  // The editor is entered once more so that it can be left with the new setting on. This time the
  // control itself must be gone and not merely hidden.
  ASSERT_TRUE(app.driver->tap("button_time"));
  app.driver->wait(700);
  ASSERT_TRUE(app.driver->tap("back_button"));
  app.driver->wait(700);
  EXPECT_EQ(wheel(app), nullptr);
}

}  // namespace
}  // namespace app

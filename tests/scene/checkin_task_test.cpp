// The daily check-in tasks: a completed day recorded and the home screen back three seconds
// later; a recorded day showing the success panel with no return; test mode; leaving during
// the pause or the wait; the rotate angle rule; the shake lock and the order the leaves fall
// in; taps that began elsewhere; the rules page; the web banner's "news" page.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/taipei_clock.h"
#include "game_fixture.h"
#include "home_server_fixture.h"

namespace app {
namespace {

using platform::Point;
using platform::TouchPhase;
using testing::ByName;

class TaskFixture : public testing::GameFixture {
 public:
  explicit TaskFixture(platform::PlatformName platform = platform::PlatformName::ios)
      : GameFixture("2014-08-10 10:00:00", platform) {}

  // The day counts from 1 and goes in as a double. It must be set before the scene change, so that
  // the task scene finds its day when it opens.
  void enter(const char* scene, int day) {
    parameters().set("checkIn_table_index", static_cast<double>(day));
    go(scene);
  }
  // Writes the whole table, 21 entries with only this day true. Days count from 1 and the vector
  // from 0, so day 4 sets entries[3]; a day outside 1 to 21 would index past the vector. Call it
  // before enter(), because the scene chooses between task and panel as it opens.
  void record(int day) {
    std::vector<StoredValue> entries(21, StoredValue(false));
    entries[static_cast<std::size_t>(day - 1)] = true;
    app().preference.save("checkIn_table", StoredValue::list(entries));
  }
  // The stored list is read with indices 1 to 21, but the vector returned counts from 0: day 10 is
  // table()[9]. Neither lookup is checked before it is dereferenced, so the preference must
  // already exist with 21 entries.
  std::vector<bool> table() {
    std::vector<bool> entries;
    const StoredValue stored = *app().preference.getValue("checkIn_table");
    for (int day = 1; day <= 21; ++day) entries.push_back(stored.at(day)->boolean());
    return entries;
  }
  // A star is lit when its sprite stands on frame 2; each comparison adds 0 or 1.
  int litStars() {
    int lit = 0;
    for (const char* id : {"star1", "star2", "star3"}) lit += frameOf(id) == 2;
    return lit;
  }
  Point centreOf(const std::string& id) { return d().find(id)->contentBox().center(); }

  // A failed ASSERT in a void helper returns from the helper alone. The test is marked as failed
  // but runs on, so expect later failures to follow from this one.
  void tapHand() { ASSERT_TRUE(d().tap("handImage")); }
  // The wait of 1300 ms outlasts both the half second until the shake counts and the lock after
  // it, so that the next shake counts too. A shake only 600 ms after another one is lost, as the
  // ShakeTask test shows.
  void shakeOnce() {
    d().shake();
    d().wait(1300);
  }
  // Three turns and a little more, clockwise.
  void turnPlanet() { d().circle(centreOf("planet"), 150, 3.3, 3300); }

  // The point at `degrees` on a circle of 150 about the planet's centre.
  Point onPlanet(double degrees) {
    // Degrees grow clockwise on the screen, from 0 at the right of the centre: 90 is straight
    // below it, at (c.x, c.y + 150).
    const Point c = centreOf("planet");
    const double r = degrees * std::numbers::pi / 180;
    return {c.x + 150 * std::cos(r), c.y + 150 * std::sin(r)};
  }
  double planetRotation() { return d().find("planet")->rotation; }
};

struct Task {
  const char* name;
  const char* scene;
  int day;
  // Must make exactly three gestures that count and return soon after the third has lit its star:
  // the tests read the stars at once and measure their waits from this return. The lambdas capture
  // nothing, which is what lets them convert to plain function pointers.
  void (*gestures)(TaskFixture&);
};

const Task tasks[] = {
    {"tap day 4", "event_checkin_tap", 4,
     [](TaskFixture& f) {
       for (int i = 0; i < 3; ++i) f.tapHand();
     }},
    {"rotate day 5", "event_checkin_rotate", 5, [](TaskFixture& f) { f.turnPlanet(); }},
    {"shake day 6", "event_checkin_shake", 6,
     [](TaskFixture& f) {
       f.shakeOnce();
       f.shakeOnce();
       f.d().shake();
       f.d().wait(500);  // the third shake counts half a second after it
     }},
};

class EveryTask : public ::testing::TestWithParam<Task> {};

// Follows one task from the first gesture to the home screen. The stars light first, then after a
// short pause the success step records the day, plays its sound and swaps the task layer for the
// panel, and three seconds later the scene changes by itself.
TEST_P(EveryTask, ThreeGesturesRecordTheDayAndTheHomeScreenReturnsThreeSecondsLater) {
  const Task& t = GetParam();
  TaskFixture f;
  f.enter(t.scene, t.day);
  EXPECT_FALSE(f.shown("success_panel"));
  // The way back is already set on entry, before any gesture, so leaving early has somewhere to
  // go.
  EXPECT_EQ(f.app().global_back_sence, "main_menu");
  t.gestures(f);
  EXPECT_EQ(f.litStars(), 3);

  f.d().wait(1100);
  EXPECT_TRUE(f.shown("success_panel"));
  EXPECT_TRUE(f.shown("button_ok"));
  EXPECT_FALSE(f.shown("star1")) << "the task layer is hidden under the panel";
  std::vector<bool> expected(21, false);
  expected[static_cast<std::size_t>(t.day - 1)] = true;
  // Comparing all 21 entries also catches a wrong day being ticked, such as an index that is off
  // by one.
  EXPECT_EQ(f.table(), expected);
  EXPECT_EQ(f.sound("succeed.mp3"), 1);

  // Brackets the return. 1100 + 2600 = 3700 ms after the gestures the task is still on screen; 800
  // ms more, at 4500 ms, the three seconds and the scene change are both over.
  f.d().wait(2600);
  EXPECT_EQ(f.d().currentScene(), t.scene);
  f.d().wait(800);
  EXPECT_EQ(f.d().currentScene(), "main_menu");
  EXPECT_EQ(f.sound("game_background.mp3"), 1);
  EXPECT_EQ(f.sound("game_background.mp3", "pause"), 1);
}

TEST_P(EveryTask, ARecordedDayShowsThePanelAtOnceAndWaitsForOk) {
  const Task& t = GetParam();
  TaskFixture f;
  f.record(t.day);
  f.enter(t.scene, t.day);
  EXPECT_TRUE(f.shown("success_panel"));
  t.gestures(f);
  // Well beyond the 4500 ms in which a freshly completed task goes home, so a return timer started
  // by mistake would show here.
  f.d().wait(8000);
  EXPECT_EQ(f.d().currentScene(), t.scene) << "no automatic return";
  EXPECT_EQ(f.sound("succeed.mp3"), 0) << "the gesture is not armed under the panel";

  ASSERT_TRUE(f.d().tap("button_ok"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "main_menu");
  std::vector<bool> expected(21, false);
  expected[static_cast<std::size_t>(t.day - 1)] = true;
  EXPECT_EQ(f.table(), expected) << "the record is not changed";
}

// The day is true in the table before the gestures, so the last check alone could not tell a
// second recording from the first. The panel, hidden at first and then shown, and the sound played
// once are what prove that the success step ran.
TEST_P(EveryTask, TestModeOffersARecordedDayAndRecordsItAgain) {
  const Task& t = GetParam();
  TaskFixture f;
  f.app().preference.save({{"testMode", true}, {"test_checkIn", true}});
  f.record(t.day);
  f.enter(t.scene, t.day);
  EXPECT_FALSE(f.shown("success_panel"));
  t.gestures(f);
  f.d().wait(1100);
  EXPECT_TRUE(f.shown("success_panel"));
  EXPECT_EQ(f.sound("succeed.mp3"), 1);
  EXPECT_TRUE(f.table()[static_cast<std::size_t>(t.day - 1)]);
}

INSTANTIATE_TEST_SUITE_P(Tasks, EveryTask, ::testing::ValuesIn(tasks), ByName{});

// The rows follow one rule: offered = not recorded, or testMode and test_checkIn together. Either
// switch alone leaves a recorded day closed.
struct Decision {
  const char* name;
  bool recorded;
  bool testMode;
  bool testCheckIn;
  bool offered;
};

class ShowStep : public ::testing::TestWithParam<Decision> {};

TEST_P(ShowStep, OffersTheTaskUnlessTheDayIsRecordedOutsideTestMode) {
  const Decision& c = GetParam();
  TaskFixture f;
  f.app().preference.save({{"testMode", c.testMode}, {"test_checkIn", c.testCheckIn}});
  if (c.recorded) f.record(7);
  f.enter("event_checkin_tap", 7);
  // Checks the decision from both sides: the panel is what the user sees, and the tap afterwards
  // shows whether the gesture is really armed, with one star or none.
  EXPECT_EQ(f.shown("success_panel"), !c.offered);
  f.tapHand();
  EXPECT_EQ(f.litStars(), c.offered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Days, ShowStep,
    ::testing::Values(Decision{"not recorded", false, false, false, true},
                      Decision{"recorded", true, false, false, false},
                      Decision{"recorded with testMode alone", true, true, false, false},
                      Decision{"recorded with test_checkIn alone", true, false, true, false},
                      Decision{"recorded in test mode", true, true, true, true}),
    ByName{});

struct Leaving {
  const char* name;
  // At 500 ms the success step has not run yet; at 2000 ms it has, and the return is still
  // pending. The EveryTask tests fix these limits: panel up by 1100 ms, scene unchanged at 3700
  // ms. A change to either delay in the app may move a row into the wrong phase.
  platform::Millis after;  // from the third gesture
  void (*leave)(TaskFixture&);
  // Leaving during the pause drops the success step, so the day stays unrecorded; leaving during
  // the wait comes after the record and keeps it.
  bool recorded;
};

class LeavingTheScreen : public ::testing::TestWithParam<Leaving> {};

TEST_P(LeavingTheScreen, ReturnsOnceAndNeverLater) {
  const Leaving& c = GetParam();
  TaskFixture f(platform::PlatformName::android);  // the back key
  f.enter("event_checkin_tap", 10);
  for (int i = 0; i < 3; ++i) f.tapHand();
  f.d().wait(c.after);
  c.leave(f);
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "main_menu");
  EXPECT_EQ(f.table()[9], c.recorded);

  // Whatever was pending must not pull the user back from where they went next.
  f.go("event_game_menu");
  // Long enough for both pending steps to have fired had they survived: the success step, due
  // about a second after the third tap, and the return three seconds later. The sound count below
  // would give away a late success step, the scene name a late return.
  f.d().wait(5000);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
  EXPECT_EQ(f.sound("succeed.mp3"), c.recorded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pending, LeavingTheScreen,
    ::testing::Values(
        Leaving{"OK during the wait", 2000,
                [](TaskFixture& f) { ASSERT_TRUE(f.d().tap("button_ok")); }, true},
        Leaving{"back key during the wait", 2000, [](TaskFixture& f) { f.d().key("back"); }, true},
        Leaving{"back key during the pause", 500, [](TaskFixture& f) { f.d().key("back"); }, false},
        Leaving{"banner back during the pause", 500,
                [](TaskFixture& f) { ASSERT_TRUE(f.d().tap("back_button")); }, false}),
    ByName{});

struct Moves {
  const char* name;
  bool beganOnPlanet;  // else the touch begins off the planet and moves onto it
  std::vector<double> angles;
  double counted;  // degrees the planet turned
  int stars;
};

// Angles from `from` to `to` in steps of `step` (negative: anticlockwise).
std::vector<double> sweep(double from, double to, double step) {
  std::vector<double> angles;
  // The sign of the step picks the comparison, and an end that is hit exactly is included:
  // sweep(0, 1080, 10) gives 109 angles. The step must not be zero, or the loop would not end when
  // `from` is at or above `to`.
  for (double a = from; step > 0 ? a <= to : a >= to; a += step) {
    // fmod keeps the sign of its first argument, so the second round is needed to bring negative
    // angles into 0 to 360: -10 stays -10, then becomes 350.
    angles.push_back(std::fmod(std::fmod(a, 360) + 360, 360));
  }
  return angles;
}

class RotateRule : public ::testing::TestWithParam<Moves> {};

TEST_P(RotateRule, CountsOnlyGrowthBetweenZeroAnd200Degrees) {
  const Moves& c = GetParam();
  TaskFixture f;
  f.enter("event_checkin_rotate", 2);
  const Point start = c.beganOnPlanet ? f.onPlanet(c.angles.front()) : Point{20, 600};
  f.d().touch(1, TouchPhase::began, start);
  // A touch that began on the planet has used up the first angle, so its moves start at index 1.
  // One that began elsewhere sends every angle as a move.
  for (std::size_t i = c.beganOnPlanet ? 1 : 0; i < c.angles.size(); ++i) {
    f.d().touch(1, TouchPhase::moved, f.onPlanet(c.angles[i]));
  }
  f.d().touch(1, TouchPhase::ended, f.onPlanet(c.angles.back()));
  f.d().frame();
  EXPECT_NEAR(f.planetRotation(), c.counted, 1e-3);
  EXPECT_EQ(f.litStars(), c.stars);
}

// The figures come from the steps that count. At 10 degrees, 108 steps less the 3 that fall from
// 350 to 0 make 1050. At 7 degrees, 161 steps less 3 would make 1106, so 1092 shows two later
// moves ignored. In 10, 215, 225 the jump of 205 is refused, yet 215 becomes the new reference,
// since the next step adds 10.
INSTANTIATE_TEST_SUITE_P(
    Angles, RotateRule,
    ::testing::Values(
        Moves{"anticlockwise small steps never count", true, sweep(0, -1440, -10), 0, 0},
        // Each crossing of the 0° direction loses its 10° step, so three turns light two stars.
        Moves{"three clockwise turns lose the 0 degree steps", true, sweep(0, 1080, 10), 1050, 2},
        // The third turn stops the counting: the moves after it do not turn the planet.
        Moves{"a little more than three turns lights three", true, sweep(0, 1127, 7), 1092, 3},
        Moves{"a 199 degree jump counts", true, {10, 209}, 199, 0},
        Moves{"a jump past 200 degrees counts nothing", true, {10, 215, 225}, 10, 0},
        Moves{"a first move off a touch begun elsewhere only records", false, {90, 100}, 10, 0}),
    ByName{});

TEST(ShakeTask, TwoShakesWithinTheLockCountOnceAndTheLeavesFallLeftRightTop) {
  TaskFixture f;
  f.enter("event_checkin_shake", 3);
  const auto opacity = [&f](const char* id) { return f.d().find(id)->alpha; };

  f.d().shake();
  f.d().wait(600);
  f.d().shake();
  // 800 ms is more than the half second a shake needs to count, so a single star here means the
  // second shake was refused, not merely late.
  f.d().wait(800);
  EXPECT_EQ(f.litStars(), 1);
  EXPECT_EQ(f.sound("game1_rain.mp3"), 1);
  EXPECT_EQ(opacity("leafA"), 0);
  EXPECT_EQ(opacity("leafB"), 1);
  EXPECT_EQ(opacity("leafC"), 1);

  f.shakeOnce();
  EXPECT_EQ(f.litStars(), 2);
  EXPECT_EQ(opacity("leafC"), 0) << "the right leaf falls second";
  EXPECT_EQ(opacity("leafB"), 1);
  f.shakeOnce();
  EXPECT_EQ(opacity("leafB"), 0);
  EXPECT_EQ(f.litStars(), 3);
}

struct TapCase {
  const char* name;
  bool beganOnHand;
  bool endedOnHand;
  int stars;
};

class TapRule : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapRule, ALiftOnTheHandIsATapWhereverTheTouchBegan) {
  const TapCase& c = GetParam();
  TaskFixture f;
  f.enter("event_checkin_tap", 1);
  const Point hand = f.centreOf("handImage");
  const Point elsewhere{60, f.engine().content().height / 2 + 260};
  f.d().touch(1, TouchPhase::began, c.beganOnHand ? hand : elsewhere);
  f.d().frame();
  f.d().touch(1, TouchPhase::moved, {320, 400});
  f.d().touch(1, TouchPhase::ended, c.endedOnHand ? hand : elsewhere);
  f.d().frame();
  EXPECT_EQ(f.litStars(), c.stars);
  // The hand starts on frame 3 and moves on one frame with each tap that counts.
  EXPECT_EQ(f.frameOf("handImage"), 3 + c.stars);
}

INSTANTIATE_TEST_SUITE_P(Touches, TapRule,
                         ::testing::Values(TapCase{"on the hand", true, true, 1},
                                           TapCase{"began elsewhere", false, true, 1},
                                           TapCase{"lifted elsewhere", true, false, 0}),
                         ByName{});

TEST(TaskRules, TheInfoButtonOpensTheRulesOfThePeriodAndTheTaskStartsAgainOnReturn) {
  TaskFixture f;
  f.app().preference.save("premiere_time", StoredValue("2014-10-01T18:00:00Z"));
  f.enter("event_checkin_tap", 2);
  f.tapHand();
  ASSERT_EQ(f.litStars(), 1);

  ASSERT_TRUE(f.d().tap("infos_button"));
  f.d().wait(700);
  ASSERT_EQ(f.d().currentScene(), "rules_scene");
  EXPECT_EQ(f.parameters().getString("back_sence"), "event_checkin_tap");
  EXPECT_EQ(f.parameters().getString("rules_title"), "打卡獎勵規則說明");
  const std::string text = f.parameters().getString("rules_text");
  EXPECT_TRUE(text.starts_with("1. ")) << text;
  // 10 to 30 September, both included, is 21 days, one for each entry of the check-in table.
  EXPECT_NE(text.find("2014/09/10 ～ 2014/09/30"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\n2. "), std::string::npos) << text;
  EXPECT_NE(text.find("\n\n3. "), std::string::npos) << text;

  ASSERT_TRUE(f.d().tap("back_button"));
  f.d().wait(700);
  ASSERT_EQ(f.d().currentScene(), "event_checkin_tap");
  // Progress is not kept across the rules page: the star lit before is dark again and the hand is
  // back on its first frame, 3.
  EXPECT_EQ(f.litStars(), 0);
  EXPECT_EQ(f.frameOf("handImage"), 3);
}

// The web banner of the task screens, from the content server stand-in: the "news" page while
// the task is to do, hidden by the success step and by the info button, not asked for over the
// panel of a recorded day.
class TaskBanner : public ::testing::Test {
 protected:
  static constexpr const char* now = "2014-08-10 10:00:00";
  // The server member is built before this body runs, so the files can be written first and served
  // from the start. The two entries have different addresses, which lets a test tell the "news"
  // page from the "index" one.
  TaskBanner() {
    server.write("ads.json", R"({"index": {"url": "/news/index.html", "title": "牛奶"},
                                 "news": {"url": "/news/checkin.html", "title": "文具"}})");
    server.write("news/index.html", "<p>牛奶</p>");
    server.write("news/checkin.html", "<p>文具</p>");
    server.start();
  }
  // Returns a list instead of a flag, so that a wrong page or a second visible banner fails the
  // comparison as well. It is empty when the banner is hidden and when there is none.
  std::vector<std::string> shown(testing::AppFixture& app) {
    std::vector<std::string> urls;
    for (const auto& control : app.engine().nativeControls().all()) {
      if (control->id == "webAdBanner" && control->visible) {
        urls.push_back(control->describe()["url"]);
      }
    }
    return urls;
  }
  void enter(testing::AppFixture& app, const char* scene) {
    app.engine().scenes().parameters().set("checkIn_table_index", 2.0);
    appOf(app.engine()).gotoScene(scene);
    app.driver->wait(1500);
  }

  testing::ContentServerFixture server{*platform::readMoment(now, app::taipei)};
};

TEST_F(TaskBanner, TheNewsPageShowsWhileTheTaskIsToDo) {
  testing::AppFixture app({.now = now});
  enter(app, "event_checkin_tap");
  const std::vector<std::string> news{server.url() + "/news/checkin.html"};
  EXPECT_EQ(shown(app), news);
  EXPECT_TRUE(app.driver->find("defaultAdBanner")->effectivelyVisible());

  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.driver->tap("handImage"));
  app.driver->wait(1100);
  EXPECT_TRUE(shown(app).empty()) << "the success step hides it";

  ASSERT_TRUE(app.driver->tap("button_ok"));
  app.driver->wait(1500);
  // The day was recorded by the success step above, in the same app, so this visit also shows that
  // the scene reads back its own record.
  enter(app, "event_checkin_tap");
  EXPECT_TRUE(app.driver->find("success_panel")->effectivelyVisible());
  EXPECT_TRUE(shown(app).empty()) << "not asked for over a recorded day";
}

TEST_F(TaskBanner, TheInfoButtonHidesIt) {
  testing::AppFixture app({.now = now});
  enter(app, "event_checkin_shake");
  // Without this check the last one would pass even if the banner had never appeared.
  ASSERT_FALSE(shown(app).empty());
  ASSERT_TRUE(app.driver->tap("infos_button"));
  app.driver->wait(1500);
  EXPECT_EQ(app.driver->currentScene(), "rules_scene");
  EXPECT_TRUE(shown(app).empty());
}

}  // namespace
}  // namespace app

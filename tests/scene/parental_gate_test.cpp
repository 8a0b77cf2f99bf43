// The parental gate: passed it runs the action once; cancelled, answered wrongly or left by a
// scene change it runs nothing; three wrong answers lock it for a while; off, it is not there.
#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/module/mod_parental_gate.h"
#include "app_fixture.h"

namespace app {
namespace {

class ParentalGateTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1); }
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }

  // Must come first in a test, since the helpers below dereference the optional. Building the app
  // here lets it see the address from SetUp and the options of the test; the wait lets the first
  // scene settle.
  void start(bool on, const char* now = "2014-08-30 18:12:00",
             platform::PlatformName platform = platform::PlatformName::ios) {
    app.emplace(testing::AppOptions{.platform = platform, .now = now, .parentalGate = on});
    app->driver->wait(1000);
  }
  mod_parental_gate::ParentalGate& gate() { return *appOf(app->engine()).parentalGate; }
  // The action counts its runs instead of setting a flag, so a second run would show.
  void askCounting() {
    gate().ask("count", [this] { ++ran; });
    app->driver->wait(100);
  }
  // Read from the gate's state at the moment of the call, so it stays right if the question
  // changes between two tries.
  int asked() { return appOf(app->engine()).parentalGate->state()["answer"]; }
  // Taps one key per digit and then OK: 42 becomes gate_key4, gate_key2, gate_ok. A failed ASSERT
  // leaves this helper but not the test that called it.
  void typeOnPad(int number) {
    for (char digit : std::to_string(number)) {
      ASSERT_TRUE(app->driver->tap(std::string("gate_key") + digit)) << app->driver->error();
    }
    ASSERT_TRUE(app->driver->tap("gate_ok"));
    app->driver->wait(100);
  }
  // One more than the answer has at least as many digits, so the pad counts it as a wrong try and
  // not as too short.
  int wrong() { return asked() + 1; }
  // The placeholder keeps a missing label apart from an empty message. Casting a null pointer
  // gives null, so a missing object and one that is not text both end there.
  std::string message() {
    auto text = std::dynamic_pointer_cast<platform::TextObject>(app->driver->find("gate_message"));
    return text ? text->text : "(no gate_message)";
  }

  std::optional<testing::AppFixture> app;
  int ran = 0;
};

TEST_F(ParentalGateTest, TheRightNumberOnThePadRunsTheActionOnce) {
  start(true);
  askCounting();
  ASSERT_TRUE(gate().isOpen());
  EXPECT_NE(app->driver->find("parental_gate"), nullptr);
  EXPECT_EQ(ran, 0);
  typeOnPad(asked());
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(gate().isOpen());
  EXPECT_EQ(app->driver->find("parental_gate"), nullptr);
}

TEST_F(ParentalGateTest, CancelAWrongAnswerOrASceneChangeRunNothing) {
  start(true);
  askCounting();
  typeOnPad(wrong());
  EXPECT_TRUE(gate().isOpen()) << "a wrong answer asks again";
  EXPECT_EQ(ran, 0);
  ASSERT_TRUE(app->driver->tap("gate_cancel"));
  EXPECT_FALSE(gate().isOpen());

  askCounting();
  appOf(app->engine()).gotoScene("rules_scene");
  app->driver->wait(1000);
  EXPECT_FALSE(gate().isOpen()) << "the gate goes with its scene";
  EXPECT_EQ(ran, 0);
}

TEST_F(ParentalGateTest, ThreeWrongAnswersLockThePadForThirtySeconds) {
  start(true);
  askCounting();
  for (int i = 0; i < 3; ++i) typeOnPad(wrong());
  EXPECT_TRUE(gate().state().contains("lockedForMs"));
  typeOnPad(asked());
  EXPECT_EQ(ran, 0) << "locked: even the right answer does nothing";
  // answer() goes past the pad, and its false return shows that the lock holds there too.
  EXPECT_FALSE(gate().answer(true));
  // Cancelling and asking again does not lift the lock.
  ASSERT_TRUE(app->driver->tap("gate_cancel"));
  askCounting();
  typeOnPad(asked());
  EXPECT_EQ(ran, 0);
  // The lock has already run during the waits inside the helpers, so 30 seconds more are sure to
  // outlast it.
  app->driver->wait(30000);
  EXPECT_FALSE(gate().state().contains("lockedForMs"));
  // The gate opened during the lock is still up and takes the answer without being asked for
  // again.
  typeOnPad(asked());
  EXPECT_EQ(ran, 1);
}

TEST_F(ParentalGateTest, TheDeleteKeyMendsATypoAndTooFewDigitsAreSaidNotCounted) {
  start(true);
  askCounting();
  ASSERT_TRUE(app->driver->tap("gate_key9"));
  ASSERT_TRUE(app->driver->tap("gate_ok"));
  EXPECT_EQ(message(), "答案有兩位或三位數字，請輸入完整");
  ASSERT_TRUE(app->driver->tap("gate_delete"));
  EXPECT_EQ(gate().state()["typed"], "");
  EXPECT_EQ(message(), "");
  // Two wrong tries leave one. If the single 9 above had counted, the pad would be locked by now
  // and the right answer would run nothing.
  for (int i = 0; i < 2; ++i) typeOnPad(wrong());
  ASSERT_TRUE(app->driver->tap("gate_key1"));
  ASSERT_TRUE(app->driver->tap("gate_delete"));
  typeOnPad(asked());
  EXPECT_EQ(ran, 1) << "neither the typo nor the short answer spent the third try";
}

TEST_F(ParentalGateTest, TheBackKeyClosesTheGateAndTheScreenStays) {
  start(true, "2014-08-30 18:12:00", platform::PlatformName::android);
  // A scene other than home, so that a back key reaching the scene could be seen to leave it.
  appOf(app->engine()).gotoScene("rules_scene");
  app->driver->wait(1000);
  askCounting();
  EXPECT_TRUE(app->driver->key("back"));
  app->driver->wait(1000);
  EXPECT_FALSE(gate().isOpen());
  EXPECT_EQ(app->driver->currentScene(), "rules_scene");
  EXPECT_EQ(ran, 0);
}

TEST_F(ParentalGateTest, TheLocksCountdownRunsOnInAGateOpenedAgain) {
  start(true);
  askCounting();
  for (int i = 0; i < 3; ++i) typeOnPad(wrong());
  EXPECT_EQ(message(), "答錯三次了，請 30 秒後再試");
  ASSERT_TRUE(app->driver->tap("gate_cancel"));
  app->driver->wait(1500);
  askCounting();
  // The seconds left are rounded up. With the 100 ms waits of the helpers, 1.7 s have passed here,
  // so 28.3 reads 29; ten seconds later 18.3 reads 19, and after 19 more the lock is over, at 30.7
  // s.
  EXPECT_EQ(message(), "答錯三次了，請 29 秒後再試");
  app->driver->wait(10000);
  EXPECT_EQ(message(), "答錯三次了，請 19 秒後再試");
  app->driver->wait(19000);
  EXPECT_EQ(message(), "");
  typeOnPad(asked());
  EXPECT_EQ(ran, 1);
}

TEST_F(ParentalGateTest, OffTheActionRunsAtOnce) {
  start(false);
  // The action has run by the time the helper returns, without the pad being opened.
  askCounting();
  EXPECT_EQ(ran, 1);
  EXPECT_FALSE(gate().isOpen());
}

TEST_F(ParentalGateTest, AnAddressForTheBrowserWaitsForAnAdult) {
  start(true);
  mod_parental_gate::openOutside(appOf(app->engine()), "https://tv.example/zolbi");
  app->driver->wait(100);
  // A reference to the live list, so the checks below see what is added later.
  const auto& opened = app->engine().system().openedURLs();
  EXPECT_TRUE(opened.empty());
  // answer() returns true when the try is taken, be it right or wrong; a locked gate returns
  // false.
  ASSERT_TRUE(gate().answer(false));
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(gate().answer(true));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://tv.example/zolbi");
}

TEST_F(ParentalGateTest, TheRewardBoxsLotteryFormOpensOnlyForAnAdultAndACancelKeepsTheEntry) {
  start(true, "2014-08-20 10:00:00");
  std::vector<StoredValue> days;
  // Days 1 to 3 are done and 4 to 21 are not, which is where the 3 in lottery_Num comes from.
  for (int day = 1; day <= 21; ++day) days.emplace_back(day <= 3);
  appOf(app->engine()).preference.save("checkIn_table", StoredValue::list(days));
  appOf(app->engine()).gotoScene("score_menu");
  app->driver->wait(1000);
  ASSERT_TRUE(app->driver->tap("lottery_btn"));
  app->driver->wait(100);
  ASSERT_TRUE(gate().isOpen());
  EXPECT_EQ(app->driver->currentScene(), "score_menu");
  ASSERT_TRUE(gate().answer(false));
  ASSERT_TRUE(app->driver->tap("gate_cancel"));
  EXPECT_EQ(app->driver->currentScene(), "score_menu");

  ASSERT_TRUE(app->driver->tap("lottery_btn"));
  app->driver->wait(100);
  ASSERT_TRUE(gate().answer(true));
  app->driver->wait(1000);
  EXPECT_EQ(app->driver->currentScene(), "score_lottery");
  EXPECT_EQ(app->engine().scenes().parameters().getNumber("lottery_Num"), 3);
}

}  // namespace
}  // namespace app

// The result screens: the picture and event per game, the OK button usable from one second
// after the transition, the automatic return after three seconds, exactly one scene change,
// the photo reward offer after a pass that completes the airing, and the ignored back key.
#include "game_fixture.h"

namespace app {
namespace {

using testing::GameFixture;

// Reaches a result screen without playing. The parameters are set after the menu has opened and
// before the scene change, so that the screen finds them on entry. The 34 ms bring the screen up
// while its transition still runs, and later waits add to them.
void showResult(GameFixture& f, const char* scene, const char* gameName, bool goCamera) {
  f.openMenu();
  f.parameters().set("gameName", std::string(gameName));
  f.parameters().set("goCamera", goCamera);
  f.engine().scenes().gotoScene(scene);
  f.d().wait(34);
}

// One result screen as seen after one game; gameName selects the picture and the event.
struct PictureCase {
  const char* name;
  const char* scene;
  const char* gameName;
  const char* picture;
  const char* event;  // "" when none is logged
};

class ResultPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ResultPicture, ShowsTheGamesPictureLogsItsEventAndReturnsAfterThreeSeconds) {
  const PictureCase& c = GetParam();
  GameFixture f;
  showResult(f, c.scene, c.gameName, false);
  const auto picture =
      std::dynamic_pointer_cast<platform::ImageObject>(f.d().find("result_picture"));
  // The cast gives null when the object is missing or is no image, so the test must end here
  // before the path is read.
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->path, c.picture);
  const auto& events = f.engine().analytics().events();
  if (*c.event != '\0') {
    EXPECT_EQ(events.back(), c.event);
  } else {
    // With no event expected, the last entry may be anything the menu logged, so the check looks
    // for a success event in the whole list.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.ends_with("【成功】"); }),
              0);
  }
  // 34 + 2900 ms is still short of three seconds. The next 700 ms go past it and cover the scene
  // change.
  f.d().wait(2900);
  EXPECT_EQ(f.d().currentScene(), c.scene);
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
  // The automatic return clicks like the button, though nothing was touched.
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

// A success after "main_menu", which is no game, falls back to the general picture and logs
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Games, ResultPicture,
    ::testing::Values(
        PictureCase{"rain success shows the partner", "event_game_success", "event_game_rain",
                    "assets/game/tenzaku_ad.png", "【玩遊戲】搖搖彩虹雨【成功】"},
        PictureCase{"happy turn success", "event_game_success", "event_game_cake",
                    "assets/game/games_passed_pic.png", "【玩遊戲】轉轉 Happy【成功】"},
        PictureCase{"unknown game", "event_game_success", "main_menu",
                    "assets/game/games_passed_pic.png", ""},
        PictureCase{"rain failure", "event_game_failed", "event_game_rain",
                    "assets/game/games_failed_pic.png", "【玩遊戲】搖搖彩虹雨【失敗】"},
        PictureCase{"worms failure", "event_game_failed", "event_game_tooth",
                    "assets/game/games_failed_pic.png", "【玩遊戲】趕走蛀牙蟲【失敗】"}),
    testing::ByName{});

class ResultScreen : public ::testing::TestWithParam<const char*> {};

// The first tap falls about 900 ms after a transition of 600 ms and must do nothing. The second
// comes 700 ms later, at about 1600 ms, and leaves. The final 3 seconds give a leftover automatic
// return time to show itself.
TEST_P(ResultScreen, OkActsFromOneSecondAfterTheTransitionAndLeavesOnce) {
  GameFixture f;
  showResult(f, GetParam(), "event_game_rain", false);
  f.d().wait(600 + 900);
  // The tap finds the button and returns true even while it is disabled, so the scene has to tell
  // whether it acted.
  ASSERT_TRUE(f.d().tap("button_ok"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), GetParam()) << "disabled in the first second";
  ASSERT_TRUE(f.d().tap("button_ok"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
  f.d().wait(3000);
  EXPECT_EQ(f.d().currentScene(), "event_game_menu");
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1) << "the automatic return was cancelled";
}

TEST_P(ResultScreen, TheBackKeyOnlyClicks) {
  GameFixture f("2014-08-30 18:12:00", platform::PlatformName::android);
  showResult(f, GetParam(), "event_game_rain", false);
  f.d().wait(1000);
  // The key counts as handled, which keeps the system from acting on it, while the screen stays.
  EXPECT_TRUE(f.d().key("back"));
  f.d().wait(700);
  // Read at about 1.7 s, before the automatic return could change the scene.
  EXPECT_EQ(f.d().currentScene(), GetParam());
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

TEST_P(ResultScreen, PlaysItsSoundWhenShown) {
  GameFixture f;
  showResult(f, GetParam(), "event_game_rain", false);
  const char* sound =
      std::string(GetParam()) == "event_game_success" ? "succeed.mp3" : "failed.mp3";
  EXPECT_EQ(f.sound(sound), 0) << "not before the transition";
  f.d().wait(700);
  EXPECT_EQ(f.sound(sound), 1);
}

INSTANTIATE_TEST_SUITE_P(Both, ResultScreen,
                         ::testing::Values("event_game_success", "event_game_failed"));

// A choice in the reward alert: the button's label, the scene it leads to and the score_type left
// behind, empty when the choice sets none.
struct RewardCase {
  const char* name;
  const char* button;
  const char* scene;
  const char* scoreType;
};

class RewardOffer : public ::testing::TestWithParam<RewardCase> {};

TEST_P(RewardOffer, APassThatCompletesTheAiringAsksAndWaitsForTheChoice) {
  const RewardCase& c = GetParam();
  GameFixture f;
  // The last argument sets goCamera, which brings up the alert; the other result tests pass false.
  showResult(f, "event_game_success", "event_game_rain", true);
  const platform::Alert* alert = f.engine().alerts().current();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, "恭喜你");
  EXPECT_EQ(alert->message, "獲得拍貼獎勵！");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"回遊戲選單", "領取拍貼"}));
  // Well beyond the three seconds after which a result screen without the offer would have left.
  f.d().wait(5000);
  EXPECT_EQ(f.d().currentScene(), "event_game_success") << "no automatic return";
  ASSERT_TRUE(f.d().pressAlert(c.button));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), c.scene);
  // Distinguishes the choices beyond their scenes: collecting hands "game" to the score menu,
  // going back leaves the parameter empty.
  EXPECT_EQ(f.parameters().getString("score_type"), c.scoreType);
}

INSTANTIATE_TEST_SUITE_P(Choices, RewardOffer,
                         ::testing::Values(RewardCase{"collect", "領取拍貼", "score_menu", "game"},
                                           RewardCase{"back to the games", "回遊戲選單",
                                                      "event_game_menu", ""}),
                         testing::ByName{});

}  // namespace
}  // namespace app

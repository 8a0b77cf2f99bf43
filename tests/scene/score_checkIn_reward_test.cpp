// The check-in reward picture: the day's picture at the full content height, saves that say
// whether the picture reached the photo library, and the way back to the stickers.
#include <fstream>

#include "score_fixture.h"

namespace app {
namespace {

using testing::ScoreFixture;

class RewardPicture : public ScoreFixture {
 public:
  explicit RewardPicture(platform::PlatformName platform = platform::PlatformName::ios)
      : ScoreFixture("2014-08-20 10:00:00", platform) {}

  // The scene takes its day from "checkIn_index", so the parameter is set before the scene opens.
  void openDay(int day) {
    parameters().set("checkIn_index", static_cast<double>(day));
    go("score_checkIn_reward");
  }
  // Valid just while the reward scene is showing: the result of find() is dereferenced and cast
  // without a check.
  platform::ImageObject& picture() {
    return static_cast<platform::ImageObject&>(*d().find("reward_picture"));
  }
  std::vector<std::string> library() { return engine().media().photoLibrary().pictures(); }
  const platform::Alert* alert() { return engine().alerts().current(); }
};

TEST(ScoreCheckInReward, TheDaysPictureFillsTheHeightCentred) {
  RewardPicture f;
  f.openDay(7);
  const platform::Size content = f.engine().content();
  EXPECT_EQ(f.picture().path, "assets/checkinpics/pic_7.png");
  EXPECT_DOUBLE_EQ(f.picture().height, content.height);
  // The picture keeps its 1080 by 1920 shape, so a content height of 1136 gives a width of 639.
  EXPECT_DOUBLE_EQ(f.picture().width, content.height * 1080 / 1920);
  EXPECT_DOUBLE_EQ(f.picture().contentBox().center().x, 320);
  EXPECT_DOUBLE_EQ(f.picture().contentBox().center().y, content.height / 2);
  EXPECT_EQ(f.app().global_back_sence, "score_menu");
}

TEST(ScoreCheckInReward, EverySaveAddsThePictureAgainAndSaysSo) {
  RewardPicture f;
  f.openDay(7);
  // The alert is dismissed at the end of each round so that the next tap reaches the button. The
  // library then holds as many pictures as there were presses, with no check for duplicates.
  for (int press = 1; press <= 2; ++press) {
    ASSERT_TRUE(f.d().tap("button_save"));
    ASSERT_NE(f.alert(), nullptr);
    EXPECT_EQ(f.alert()->title, "照片儲存成功");
    EXPECT_EQ(f.alert()->message, "已經將照片儲存到相簿");
    EXPECT_EQ(f.library().size(), static_cast<std::size_t>(press));
    ASSERT_TRUE(f.d().pressAlert("了解"));
  }
  // Saving plays no click, unlike the back button.
  EXPECT_EQ(f.sound("buttonClick.mp3"), 0);
}

TEST(ScoreCheckInReward, ASaveThatFailsSaysThePictureWasNotSaved) {
  RewardPicture f;
  // A file where the library's folder should be: nothing can be written there.
  std::ofstream(f.engine().config().photoLibrary) << "not a folder";
  f.openDay(7);
  ASSERT_TRUE(f.d().tap("button_save"));
  ASSERT_NE(f.alert(), nullptr);
  EXPECT_EQ(f.alert()->title, "照片儲存失敗");
  EXPECT_EQ(f.alert()->buttons, std::vector<std::string>{"了解"});
  EXPECT_TRUE(f.library().empty());
}

// Day 7 is opened first so that a picture left over from it would show up as a second
// "reward_picture" or as the wrong path.
TEST(ScoreCheckInReward, EachVisitShowsOnlyItsOwnDay) {
  RewardPicture f;
  f.openDay(7);
  f.go("score_menu");
  f.openDay(3);
  EXPECT_EQ(f.countIds("reward_picture"), 1);
  EXPECT_EQ(f.picture().path, "assets/checkinpics/pic_3.png");
}

TEST(ScoreCheckInReward, BackReturnsToTheCheckInPage) {
  RewardPicture f;
  // "game" would open the other page of the reward box. Landing on the stickers shows that going
  // back from this scene selects the check-in page itself.
  f.parameters().set("score_type", std::string("game"));
  f.openDay(7);
  ASSERT_TRUE(f.d().tap("back_button"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_TRUE(f.shown("checkIn_sticker1"));
  EXPECT_EQ(f.sound("buttonClick.mp3"), 1);
}

TEST(ScoreCheckInReward, OnAndroidTheBackKeyReturnsToTheCheckInPage) {
  RewardPicture f(platform::PlatformName::android);
  f.parameters().set("score_type", std::string("game"));
  f.openDay(7);
  // A true result means the key was handled by the scene. The way back must match the button's,
  // including the choice of page.
  EXPECT_TRUE(f.d().key("back"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_TRUE(f.shown("checkIn_sticker1"));
}

}  // namespace
}  // namespace app

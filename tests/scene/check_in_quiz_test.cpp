// The check-in quiz against the content server stand-in: the four pictures, the right and the
// wrong answers, the tap-or-drag rule, and downloads that fail, come late or hold no picture.
#include "app/taipei_clock.h"
#include "check_in_fixture.h"
#include "platform/core/scroll_view.h"

namespace app {
namespace {

using platform::TouchPhase;

class CheckInQuiz : public testing::CheckInFixture {};

TEST_F(CheckInQuiz, TheFourPicturesArriveWithTheQuestionAndFadeIn) {
  openQuiz();
  EXPECT_EQ(static_cast<platform::TextObject&>(*d().find("checkIn_descrip")).text, "哪一個是花？");
  for (int n = 1; n <= 4; ++n) {
    auto picture = d().find("image" + std::to_string(n) + "_btn");
    ASSERT_NE(picture, nullptr) << n;
    EXPECT_EQ(picture->alpha, 1) << n;
  }
  EXPECT_EQ(appOf(engine()).global_back_sence, "main_menu");
  // The files are named by the event's identity, its opening time.
  const std::string id = std::to_string(*platform::readMoment("2014-08-29 10:00:00", app::taipei) +
                                        app::taipei.offsetSeconds);
  EXPECT_TRUE(
      std::filesystem::exists(engine().files().path(platform::Folder::Temporary, id + "_2.png")));
}

TEST_F(CheckInQuiz, PictureThreeIsRightAndTheOthersEndTheEvent) {
  struct Case {
    int picture;
    bool right;
  };
  for (const Case c : {Case{3, true}, Case{1, false}, Case{2, false}, Case{4, false}}) {
    SCOPED_TRACE("picture " + std::to_string(c.picture));
    openQuiz();
    d().tap("image" + std::to_string(c.picture) + "_btn");
    if (c.right) {
      EXPECT_TRUE(logged("【打卡點點名】【打卡】猜一猜【成功】"));
      d().wait(700);
      EXPECT_EQ(d().currentScene(), "checkIn_lottery");
      EXPECT_EQ(store().getBool("checkIn_activity_enable"), true);
      continue;
    }
    EXPECT_TRUE(logged("【打卡點點名】【打卡】猜一猜【失敗】"));
    EXPECT_EQ(store().getBool("checkIn_activity_enable"), false);
    ASSERT_EQ(alertTitle(), "喔喔！");
    EXPECT_EQ(engine().alerts().current()->message, "好像不是這個答案！下一次再接再厲吧！");
    EXPECT_EQ(d().currentScene(), "checkIn_scene");  // until the alert is closed
    d().pressAlert("我知道了！");
    d().wait(700);
    EXPECT_EQ(d().currentScene(), "main_menu");
    EXPECT_EQ(frameOf("button_checkIn"), 3);
  }
}

TEST_F(CheckInQuiz, AnAnswerStoredAsANumberMatchesNoPicture) {
  openQuiz();
  store().save("checkIn_answer", StoredValue(3));
  d().tap("image3_btn");
  EXPECT_EQ(alertTitle(), "喔喔！");
}

// A press the system cancels (a call, the window losing focus) is no answer: picking a wrong
// picture that way would end the event for good.
TEST_F(CheckInQuiz, APressCancelledByTheSystemPicksNothing) {
  for (const int picture : {3, 1}) {
    SCOPED_TRACE("picture " + std::to_string(picture));
    openQuiz();
    const std::string id = "image" + std::to_string(picture) + "_btn";
    const platform::Point at = d().find(id)->contentBox().center();
    d().touch(1, TouchPhase::began, at);
    d().frame();
    d().touch(1, TouchPhase::cancelled, at);
    d().wait(700);
    EXPECT_EQ(engine().alerts().current(), nullptr);
    EXPECT_EQ(d().currentScene(), "checkIn_scene");
    EXPECT_EQ(store().getBool("checkIn_activity_enable"), true);
    EXPECT_EQ(frameOf(id), 1);
    d().tap(id);  // and the picture still answers a tap
    EXPECT_EQ(engine().alerts().current() != nullptr, picture == 1);
    EXPECT_EQ(store().getBool("checkIn_activity_enable"), picture == 3);
  }
}

// The home screen keeps the event's fields as the server sent them: a name and a question sent
// as numbers are shown, logged and posted as their text.
TEST_F(CheckInQuiz, ANameAndAQuestionSentAsNumbersAreUsedAsText) {
  server.write("checkin.json", R"({"name": 2014, "description": 1.5,
      "image_1": "/pictures/a.png", "image_2": "/pictures/b.png", "image_3": "/pictures/c.png",
      "image_4": "/pictures/d.png", "answer": "3",
      "start_time": "2014-08-29T10:00:00", "end_time": "2014-09-05T10:00:00"})");
  openQuiz();
  EXPECT_EQ(static_cast<platform::TextObject&>(*d().find("checkIn_descrip")).text, "1.5");
  d().tap("image3_btn");
  EXPECT_TRUE(logged("【打卡點點名】【打卡】2014【成功】"));
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "checkIn_lottery");
  for (const auto& [id, text] :
       {std::pair{"name", "王小明"}, {"phoneNum", "0912"}, {"address", "台北"}}) {
    ASSERT_TRUE(d().type(id, text)) << d().error();
  }
  d().keyboardKey("hide");
  std::static_pointer_cast<platform::ScrollView>(d().find("lottery_form"))->scrollTo(0);
  d().frame();
  d().tap("checkBox");
  ASSERT_TRUE(d().tap("uploadDataBtn")) << d().error();
  d().wait(100);
  const auto entries = server.server().lotteryEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].checkIn, "2014");
}

TEST_F(CheckInQuiz, APressThatMovesMoreThanFiveUnitsScrollsAndPicksNothing) {
  openQuiz();
  auto list = std::static_pointer_cast<platform::ScrollView>(d().find("checkIn_list"));
  struct Case {
    const char* name;
    double dx;
    double dy;
  };
  // Past the hand-over the list follows the finger: 40 more units up scroll it by 40.
  const Case drags[] = {{"six units up", 0, -6}, {"six units sideways", 6, 0}};
  for (const Case& c : drags) {
    SCOPED_TRACE(c.name);
    const double offsetBefore = list->scrollOffset();
    const platform::Point start = d().find("image1_btn")->contentBox().center();
    const platform::Point handedOver{start.x + c.dx, start.y + c.dy};
    const platform::Point end{handedOver.x, handedOver.y - 40};
    d().touch(1, TouchPhase::began, start);
    d().frame();
    d().touch(1, TouchPhase::moved, handedOver);
    d().frame();
    d().touch(1, TouchPhase::moved, end);
    d().frame();
    d().touch(1, TouchPhase::ended, end);
    d().frame();
    EXPECT_EQ(engine().alerts().current(), nullptr);
    EXPECT_EQ(list->scrollOffset(), offsetBefore + 40);
  }
  // Five units is still a tap.
  const platform::Point start = d().find("image1_btn")->contentBox().center();
  d().touch(1, TouchPhase::began, start);
  d().frame();
  d().touch(1, TouchPhase::moved, {start.x + 5, start.y - 5});
  d().frame();
  d().touch(1, TouchPhase::ended, {start.x + 5, start.y - 5});
  d().frame();
  EXPECT_EQ(alertTitle(), "喔喔！");
}

TEST_F(CheckInQuiz, APictureThatDoesNotArriveWholeSendsTheUserHome) {
  struct Case {
    const char* name;
    std::function<void(testing::ContentServerFixture&)> spoil;
  };
  const Case cases[] = {
      {"missing on the server", [](auto& s) { s.write("pictures/b.png", ""); }},
      {"an HTML page with status 200",
       [](auto& s) {
         s.server().setFault("/pictures/b.png",
                             {.kind = server::FaultKind::htmlError, .status = 200});
       }},
      {"a picture of another size", [](auto& s) { s.writePicture("b.png", 400, 200); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.server().clearFaults();
    server.writePicture("b.png", 520, 260);
    c.spoil(server);
    startApp();
    d().tap("button_checkIn");
    d().wait(1500);
    EXPECT_TRUE(engine().scenes().isLoaded("checkIn_scene"));
    EXPECT_EQ(d().currentScene(), "main_menu");
    EXPECT_EQ(engine().alerts().current(), nullptr);
  }
}

TEST_F(CheckInQuiz, APictureCanBePickedBeforeTheOthersAndLateFailuresChangeNothing) {
  for (const char* stalled : {"/pictures/a.png", "/pictures/b.png", "/pictures/d.png"}) {
    server.server().setFault(stalled, {.kind = server::FaultKind::stall});
  }
  openQuiz();
  ASSERT_EQ(d().find("image1_btn"), nullptr);
  d().tap("image3_btn");
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "checkIn_lottery");
  d().wait(6000);  // the stalled downloads have run into their 5-second time-out
  EXPECT_EQ(d().currentScene(), "checkIn_lottery");
}

TEST_F(CheckInQuiz, DownloadsThatFailAfterTheUserLeftChangeNothing) {
  server.server().setFault("/pictures/b.png", {.kind = server::FaultKind::stall});
  openQuiz();
  d().tap("back_button");
  d().wait(1500);  // the home screen's buttons are enabled a moment after it shows
  ASSERT_EQ(d().currentScene(), "main_menu");
  d().tap("button_scores");
  d().wait(6000);
  EXPECT_EQ(d().currentScene(), "score_menu");
}

}  // namespace
}  // namespace app

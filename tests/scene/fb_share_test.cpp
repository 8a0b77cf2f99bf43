// The photo share: the 300-byte text box, the connection check, and every way the login and
// the post through the sharing bridge can end, against the content server stand-in.
#include <gtest/gtest.h>

#include "app/fb_share.h"
#include "camera_fixture.h"
#include "platform/core/text_field.h"

namespace app::testing {
namespace {

// Every test begins on the open share screen, with the content server running and its default
// answers in place until a test changes them.
class ShareFixture : public CameraFixture {
 public:
  ShareFixture() : CameraFixture({.withServer = true}) { openShare(); }

  platform::TextField& box() {
    return static_cast<platform::TextField&>(*engine().nativeControls().find("share_text"));
  }
  void type(const std::string& text) { ASSERT_TRUE(d().type("share_text", text)); }
  // Sends the tap, then waits 1500 ms so that the connection check, the login, the post and the
  // change of screen are over before anything is checked.
  void share() {
    ASSERT_TRUE(d().tap("share_btn"));
    d().wait(1500);
  }
  // The text the app adds behind the user's words. The cast is there only because engine() is not
  // const; nothing is changed through it.
  std::string caption() const {
    return appOf(const_cast<ShareFixture*>(this)->engine()).settings.shareCaption;
  }
};

// Four emoji of 4 bytes and three joiners of 3 bytes: 16 + 9 = 25 bytes of UTF-8 that show as one
// picture.
const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The limit is counted in UTF-8 bytes, not characters, and 300 itself is already too much: 99
// Chinese characters are 297 bytes and fit, one more makes exactly 300 and is refused.
TEST(FbShare, TheBoxHoldsTextBelowThreeHundredBytes) {
  struct Row {
    const char* name;
    std::string accepted;  // typed first, all of it kept
    std::string onTop;     // the edit that would reach 300 bytes
  } rows[] = {
      {"99 Chinese characters, then the 100th", repeated("好", 99), "好"},
      {"299 ASCII characters, then the 300th", repeated("a", 299), "a"},
      // Eleven families of 25 bytes; the twelfth comes code point by code point, and the last
      // one would reach 300 bytes: its first six go with it.
      {"a family emoji goes whole or not at all", repeated(family, 11), family},
  };
  ShareFixture f;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one fixture, so the box is emptied here; text left from the row before would
    // count towards the limit.
    f.box().setText("");
    f.type(row.accepted);
    EXPECT_EQ(f.box().text(), row.accepted);
    f.type(row.onTop);
    EXPECT_EQ(f.box().text(), row.accepted);
    EXPECT_TRUE(f.d().find("text_full_notice")->isVisible) << "the box says it is full";
  }
  f.d().wait(2100);
  EXPECT_FALSE(f.d().find("text_full_notice")->isVisible);
}

TEST(FbShare, EachVisitStartsEmptyAndATooLongEditFallsBackToTheEmptyText) {
  ShareFixture f;
  f.type("上次的話");
  f.engine().scenes().gotoScene("score_menu");
  f.d().wait(700);
  EXPECT_FALSE(f.box().visible);
  f.openShare();
  EXPECT_TRUE(f.box().visible);
  EXPECT_EQ(f.box().text(), "");
  // Goes straight to the keyboard to enter all 100 characters as a single edit. That is 300 bytes
  // at once with no shorter accepted text to fall back on, so the box ends up empty and not cut to
  // 99 characters.
  f.d().engine().keyboard().focus(std::static_pointer_cast<platform::TextField>(
      f.engine().nativeControls().find("share_text")));
  f.engine().keyboard().type(repeated("字", 100));
  EXPECT_EQ(f.box().text(), "");
}

TEST(FbShare, ASharePostsThePhotoWithTheWordsAndTheCaptionThenSaysSoOnce) {
  ShareFixture f;
  // Set to a value that the failure paths can overwrite with "game", so the check at the end shows
  // that a successful share leaves it alone.
  f.parameters().set("score_type", std::string("checkIn"));
  f.type("好開心");
  f.share();
  auto photos = f.server().server().sharedPhotos();
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].caption, "好開心" + f.caption());
  EXPECT_EQ(photos[0].bytes, static_cast<std::int64_t>(
                                 std::filesystem::file_size(f.documents() / "uploadphoto.jpg")));
  // all() counts every alert so far, so a success message shown twice would fail here.
  ASSERT_EQ(f.engine().alerts().all().size(), 1u);
  EXPECT_EQ(f.engine().alerts().current()->title, "分享成功！");
  EXPECT_EQ(f.engine().alerts().current()->message, "分享成功！");
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_EQ(f.parameters().getString("score_type"), "checkIn");
  EXPECT_FALSE(f.engine().activityIndicatorOn());
}

TEST(FbShare, AnEmptyBoxPostsTheCaptionAlone) {
  ShareFixture f;
  f.share();
  auto photos = f.server().server().sharedPhotos();
  ASSERT_EQ(photos.size(), 1u);
  EXPECT_EQ(photos[0].caption, f.caption());
  // The caption brings its own leading space, which parts it from the user's words; it stays even
  // when there are none.
  EXPECT_EQ(photos[0].caption.front(), ' ');
}

TEST(FbShare, ErrorsAndAPostWithoutAnIdReturnToTheRewardBoxWithoutAMessage) {
  struct Row {
    const char* name;
    const char* login;
    const char* post;
    // Each row starts from "checkIn". An error in the login or the post turns it into "game",
    // while an answer without an id leaves it as it was.
    const char* scoreType;  // what the reward box opens on afterwards
  } rows[] = {
      {"the login fails", "error", "post_id", "game"},
      {"the post fails", "accept", "error", "game"},
      {"the post answers without post_id", "accept", "no-post-id", "checkIn"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new fixture for each row, because a share leaves the screen and the server settings would
    // carry over.
    ShareFixture f;
    f.server().server().setShareLogin(
        std::string(row.login) == "error" ? server::ShareLogin::error : server::ShareLogin::accept);
    f.server().server().setSharePost(std::string(row.post) == "error" ? server::SharePost::error
                                     : std::string(row.post) == "no-post-id"
                                         ? server::SharePost::noPostId
                                         : server::SharePost::postId);
    f.parameters().set("score_type", std::string("checkIn"));
    f.share();
    EXPECT_EQ(f.d().currentScene(), "score_menu");
    EXPECT_EQ(f.engine().alerts().current(), nullptr);
    EXPECT_EQ(f.parameters().getString("score_type"), row.scoreType);
    EXPECT_FALSE(f.engine().activityIndicatorOn());
  }
}

TEST(FbShare, ACancelledLoginLeavesTheWordsToEditAndShareAgain) {
  ShareFixture f;
  f.server().server().setShareLogin(server::ShareLogin::cancel);
  f.type("再想想");
  f.share();
  EXPECT_EQ(f.d().currentScene(), "fb_share");
  EXPECT_FALSE(f.engine().activityIndicatorOn());
  EXPECT_TRUE(f.box().editable());
  EXPECT_EQ(f.box().text(), "再想想");
  f.server().server().setShareLogin(server::ShareLogin::accept);
  f.share();
  // Exactly one photo after two tries: the cancelled one sent nothing.
  ASSERT_EQ(f.server().server().sharedPhotos().size(), 1u);
  EXPECT_EQ(f.server().server().sharedPhotos()[0].caption, "再想想" + f.caption());
}

TEST(FbShare, OfflineTheShareSaysSoAndSendsNothing) {
  ShareFixture f;
  // Cut only after the share screen has opened, so it is the check made on the share tap that
  // finds the connection gone.
  f.d().host().setOnline(false);
  f.share();
  ASSERT_TRUE(f.engine().alerts().current());
  EXPECT_EQ(f.engine().alerts().current()->title, "網路無連線");
  EXPECT_EQ(f.engine().alerts().current()->message, "網路無連線，無法分享照片！");
  // The box is open for editing again and the indicator is off, so the user can retry from the
  // same screen.
  EXPECT_TRUE(f.box().editable());
  EXPECT_FALSE(f.engine().activityIndicatorOn());
  EXPECT_TRUE(f.server().server().sharedPhotos().empty());
}

}  // namespace
}  // namespace app::testing

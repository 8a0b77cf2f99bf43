// The lottery entry forms against the content server stand-in: the checks of the send button
// in order, the typed texts reaching the server's database unchanged, the 300-byte rule, the
// focus moving on "done", the give-up dialog, the reward box's chances and the failures.
#include <sys/stat.h>

#include "check_in_fixture.h"
#include "platform/core/button.h"
#include "platform/core/scroll_view.h"
#include "platform/core/text_field.h"

namespace app {
namespace {

class LotteryForms : public testing::CheckInFixture {
 protected:
  // Searches the native controls, not the scene's objects that d().find covers. The result is null
  // when the id is unknown or belongs to another kind of control, and callers use it unchecked.
  std::shared_ptr<platform::TextField> field(const std::string& id) {
    return std::dynamic_pointer_cast<platform::TextField>(engine().nativeControls().find(id));
  }
  void fill(const std::string& name, const std::string& phone, const std::string& address) {
    const std::pair<const char*, const std::string*> typed[] = {
        {"name", &name}, {"phoneNum", &phone}, {"address", &address}};
    for (const auto& [id, text] : typed) {
      // An empty text means the field is never touched, which is how a case leaves it unfilled; it
      // does not clear a field that already holds something.
      if (!text->empty()) {
        ASSERT_TRUE(d().type(id, *text)) << d().error();
      }
    }
    // Typing in a lower field can leave the form scrolled down, so the keyboard goes and the form
    // returns to the top before the tick box and the button are tapped.
    d().keyboardKey("hide");
    // Back to the top, as a finger would drag it.
    std::static_pointer_cast<platform::ScrollView>(d().find("lottery_form"))->scrollTo(0);
    // One frame lets the new scroll position reach the layout before the next tap.
    d().frame();
  }
  void send() {
    ASSERT_TRUE(d().tap("uploadDataBtn")) << d().error();
    // Gives the request and its answer time to end, so callers can read the alert straight away.
    d().wait(100);
  }
  bool sendEnabled() {
    return std::static_pointer_cast<platform::Button>(d().find("uploadDataBtn"))->enabled();
  }
};

// Each case breaks one or two conditions of a form that is otherwise complete, with the phone
// number filled in throughout. The last case breaks two at once, and the alert it expects shows
// that the empty-field check comes before the tick check.
TEST_F(LotteryForms, TheSendChecksComeInOrderAndStoreNothing) {
  struct Case {
    const char* name;
    const char* typedName;
    const char* address;
    bool tick;
    bool online;
    const char* alert;
  };
  const Case cases[] = {
      {"no connection", "王小明", "台北市", true, false, "網路無連線"},
      {"the address empty", "王小明", "", true, true, "您有資料尚未填寫"},
      {"the box unticked", "王小明", "台北市", false, true, "您尚未勾選個資使用規範"},
      {"both missing: only the empty field", "", "", false, true, "您有資料尚未填寫"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.reset();
    openForm("checkIn_lottery");
    fill(c.typedName, "0912345678", c.address);
    if (c.tick) d().tap("checkBox");
    // The connection goes only after the form is open and filled, so nothing but the send meets
    // the offline state.
    d().host().setOnline(c.online);
    send();
    EXPECT_EQ(alertTitle(), c.alert);
    // A failed check must stop the others: one send raises one alert, even when two conditions are
    // broken.
    EXPECT_EQ(engine().alerts().all().size(), 1u);
    EXPECT_TRUE(sendEnabled());  // works again at once
    EXPECT_FALSE(store().getValue("userName"));
    EXPECT_TRUE(server.server().lotteryEntries().empty());
  }
}

TEST_F(LotteryForms, TheQuizEntryReachesTheServerByteForByteAndEndsTheEvent) {
  openQuiz();
  d().tap("image3_btn");
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "checkIn_lottery");
  // The texts carry characters that form encoding treats specially: a raw + would arrive as a
  // space, & and = would split the fields, and the literal %20 would turn into a space if it were
  // decoded once too often.
  fill("王小明 & 小華", "+886 912=345", "台北市中正區 1+1 號 & 2 樓 %20");
  d().tap("checkBox");
  send();
  EXPECT_FALSE(engine().activityIndicatorOn());
  EXPECT_EQ(alertTitle(), "恭喜！");
  const auto entries = server.server().lotteryEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].checkIn, "猜一猜");
  EXPECT_EQ(entries[0].name, "王小明 & 小華");
  EXPECT_EQ(entries[0].phone, "+886 912=345");
  EXPECT_EQ(entries[0].address, "台北市中正區 1+1 號 & 2 樓 %20");
  EXPECT_EQ(store().getBool("checkIn_activity_enable"), false);
  d().wait(700);
  EXPECT_EQ(d().currentScene(), "main_menu");

  // The personal data reached no log, no analytics event and no file others may read.
  std::vector<std::string> seen = engine().system().console();
  seen.insert(seen.end(), engine().analytics().events().begin(),
              engine().analytics().events().end());
  for (const std::string& line : seen) {
    EXPECT_EQ(line.find("小華"), std::string::npos) << line;
    // Digits are not changed by percent-encoding, so this fragment would also reveal a logged
    // request body.
    EXPECT_EQ(line.find("912"), std::string::npos) << line;
  }
  for (const char* key : {"userName", "userPhoneNum", "userAddress"}) {
    struct stat info {};
    ASSERT_EQ(::stat((app->documents() / key).c_str(), &info), 0) << key;
    // The mask drops the file type bits and leaves the permissions: 0600 lets the owner read and
    // write, and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << key;
  }
}

// The limit counts UTF-8 bytes, not characters, and 300 itself is already too much. With 3-byte
// characters 99 make 297 and stay, while the 100th would make 300 and is undone.
TEST_F(LotteryForms, AnEditThatReachesThreeHundredBytesIsUndone) {
  struct Case {
    const char* name;
    std::string repeated;
    int times;
    std::size_t kept;
  };
  const Case cases[] = {
      {"99 characters of three bytes fit", "國", 99, 297},
      {"the 100th is undone", "國", 100, 297},
      // Typed code point by code point, a family emoji of 25 bytes goes in whole or not at all.
      {"20 families keep 11 whole ones",
       "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 20, 275},
      {"299 one-byte characters fit, the 300th is undone", "a", 300, 299},
  };
  openForm("checkIn_lottery");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (int i = 0; i < c.times; ++i) text += c.repeated;
    field("name")->setText("");
    // A keystroke and its removal put the field through ordinary edits after setText and leave it
    // empty, so each case counts its bytes from zero.
    ASSERT_TRUE(d().type("name", "x"));
    ASSERT_TRUE(d().keyboardKey("backspace"));
    ASSERT_TRUE(d().type("name", text));
    EXPECT_EQ(field("name")->text().size(), c.kept);
    // The notice depends on what was typed, not on what was kept: 297 bytes leave it hidden, while
    // 300 or 500 show it although the field holds fewer.
    EXPECT_EQ(d().find("text_full_notice")->isVisible, c.times * c.repeated.size() >= 300)
        << "the form says the field is full";
  }
  // A pasted block that would pass the limit is one edit, undone whole.
  engine().keyboard().type(std::string(400, 'b'));
  EXPECT_EQ(field("name")->text().size(), 299u);
}

TEST_F(LotteryForms, DoneMovesTheFocusDownTheFormAndTheFormScrollsWithIt) {
  openForm("score_lottery", 3);
  auto list = std::static_pointer_cast<platform::ScrollView>(d().find("lottery_form"));
  struct Step {
    const char* action;  // a field to tap, or "done"
    const char* focused;
    double offset;
  };
  // Each field further down scrolls the form by another 160. "done" on the last field drops the
  // focus and returns the form to 0, and the final step shows that tapping a field directly
  // scrolls as far as reaching it by "done".
  const Step steps[] = {
      {"name", "name", 0},  {"done", "phoneNum", 160},   {"done", "address", 320},
      {"done", nullptr, 0}, {"address", "address", 320},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.action) + " then " + (s.focused ? s.focused : "none"));
    if (std::string(s.action) == "done") {
      ASSERT_TRUE(d().keyboardKey("done"));
    } else {
      // The native field's own frame gives the point, since it moves with the scrolled form.
      d().tapAt(field(s.action)->frame.center());
    }
    d().wait(850);
    auto focused = engine().keyboard().focused();
    EXPECT_EQ(focused ? focused->id : "", s.focused ? s.focused : "");
    EXPECT_NEAR(list->scrollOffset(), s.offset, 0.01);
    if (s.focused) {
      EXPECT_EQ(frameOf(std::string(s.focused) + "_box"), 2);
    }
    // The native fields follow their boxes; one under the title banner hides.
    for (const char* id : {"name", "phoneNum", "address"}) {
      const platform::Rect frame = field(id)->frame;
      EXPECT_NEAR(frame.center().y, d().find(std::string(id) + "_box")->contentBox().center().y,
                  0.01);
      // The field's top edge decides: at 88 it still shows, and anything above that hides it.
      EXPECT_EQ(field(id)->visible, frame.y >= 88) << id;
    }
  }
  // The last step left the focus on the address, so the name's box is back to its unfocused frame.
  EXPECT_EQ(frameOf("name_box"), 1);
}

// A short screen must not crowd the text above the fields into the name's label: top to
// bottom, each part of the form ends before the next begins, and the send button is on the
// screen without scrolling.
TEST_F(LotteryForms, OnEveryScreenThePartsOfTheFormStandApartAndAllOnTheScreen) {
  struct Case {
    const char* scene;
    platform::Size screen;
  };
  const Case cases[] = {{"checkIn_lottery", {640, 1136}},
                        {"checkIn_lottery", {640, 960}},
                        {"checkIn_lottery", {768, 1024}},
                        {"score_lottery", {640, 960}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " on " + std::to_string(int(c.screen.height)));
    app.reset();
    // The app has to start with the case's screen size before the form opens, as the layout under
    // test depends on it.
    startApp(c.screen);
    openForm(c.scene, 3);
    // Each field's label sits on its own box; the pairs are what a short screen could crowd.
    std::vector<std::pair<const char*, const char*>> pairs = {{"name_box", "phoneNum_label"},
                                                              {"phoneNum_box", "address_label"},
                                                              {"address_box", "checkBox"},
                                                              {"checkBox", "uploadDataBtn"}};
    // The intro text is not part of every form, so its pair is added only where it is found.
    if (d().find("lottery_intro")) pairs.emplace_back("lottery_intro", "name_label");
    for (const auto& [upper, lower] : pairs) {
      const platform::Rect above = d().find(upper)->contentBox();
      const platform::Rect below = d().find(lower)->contentBox();
      EXPECT_LE(above.y + above.height, below.y) << upper << " runs into " << lower;
    }
    const platform::Rect send = d().find("uploadDataBtn")->contentBox();
    EXPECT_LE(send.y + send.height, engine().content().height);
  }
}

// The number the form is opened with selects one of four entries in lottery_table: 3 marks entry
// 1, 14 entry 3 and 21 entry 4. The other three must stay false.
TEST_F(LotteryForms, TheRewardBoxEntryMarksItsChance) {
  struct Case {
    int lotteryNum;
    int entry;
  };
  for (const Case c : {Case{14, 3}, Case{3, 1}, Case{21, 4}}) {
    SCOPED_TRACE("lottery_Num " + std::to_string(c.lotteryNum));
    app.reset();
    openForm("score_lottery", c.lotteryNum);
    fill("王小明", "0912345678", "台北市");
    d().tap("checkBox");
    send();
    EXPECT_EQ(alertTitle(), "恭喜！");
    const auto entries = server.server().lotteryEntries();
    ASSERT_FALSE(entries.empty());
    // The server outlives app.reset(), so entries of earlier cases may still be there and the
    // newest one is the one to check.
    EXPECT_EQ(entries.back().times, c.lotteryNum);
    const StoredValue table = store().getValue("lottery_table").value_or(StoredValue());
    for (int k = 1; k <= 4; ++k) {
      const StoredValue* marked = table.at(k);
      ASSERT_NE(marked, nullptr);
      EXPECT_EQ(marked->boolean(), k == c.entry) << k;
    }
    EXPECT_EQ(appOf(engine()).parameters().getString("score_type"), "checkIn");
    d().wait(700);
    EXPECT_EQ(d().currentScene(), "score_menu");
  }
}

TEST_F(LotteryForms, ATransportFailureKeepsTheFormAndMarksNothing) {
  for (const char* scene : {"checkIn_lottery", "score_lottery"}) {
    SCOPED_TRACE(scene);
    app.reset();
    openForm(scene, 7);
    // An accepted entry sets this to "checkIn", so a different value beforehand makes an unwanted
    // change visible.
    appOf(engine()).parameters().set("score_type", std::string("game"));
    fill("王小明", "0912345678", "台北市");
    d().tap("checkBox");
    // Unlike setOnline(false), this leaves the device online: the send passes the connection check
    // and fails in the request itself, which gives 糟糕！ in place of 網路無連線.
    server.server().stop();
    send();
    d().wait(500);
    EXPECT_EQ(alertTitle(), "糟糕！");
    EXPECT_EQ(engine().alerts().current()->message, "網路不穩，請於網路穩定狀態再按寄送資料按鈕");
    d().pressAlert("了解");
    d().wait(700);
    EXPECT_EQ(d().currentScene(), scene);
    EXPECT_TRUE(sendEnabled());
    EXPECT_FALSE(engine().activityIndicatorOn());
    if (std::string(scene) == "checkIn_lottery") {
      EXPECT_EQ(store().getBool("checkIn_activity_enable"), true);
    }
    // Entry 2 is the one that an accepted entry for the number 7 would mark.
    EXPECT_EQ(store().getValue("lottery_table")->at(2)->boolean(), false);
    EXPECT_EQ(appOf(engine()).parameters().getString("score_type"), "game");
  }
}

TEST_F(LotteryForms, TheNextVisitShowsTheTextsLastSentAndTypingNotSentIsLost) {
  openForm("score_lottery", 3);
  // Armed for the sending path alone, so the form itself opens normally and only the entry is
  // refused.
  server.server().setFault("/app/gift/save", {.kind = server::FaultKind::htmlError});
  fill("王小明", "0912345678", "台北市");
  d().tap("checkBox");
  send();
  ASSERT_EQ(alertTitle(), "糟糕！");  // refused, yet the texts were stored before sending
  d().pressAlert("了解");
  ASSERT_TRUE(d().type("name", "華"));
  d().tap("infos_button");
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "rules_scene");
  EXPECT_EQ(static_cast<platform::TextObject&>(*d().find("rules_title")).text, "活動辦法");
  // The native field still exists while another scene is shown, and must be hidden or it would
  // stay on top of the rules.
  EXPECT_FALSE(field("name")->visible);
  d().tap("back_button");
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "score_lottery");
  // The 華 typed after the refused send is gone: the field is filled from the stored text, not from
  // what it last held.
  EXPECT_EQ(field("name")->text(), "王小明");
  EXPECT_EQ(field("address")->text(), "台北市");
  EXPECT_EQ(frameOf("checkBox"), 2);  // the tick stays while the screen is not built anew
}

// The button, the Android back key and the back button must all lead to the same dialog.
// Cancelling keeps the form and the event; confirming goes home and switches
// checkIn_activity_enable off.
TEST_F(LotteryForms, GivingUpAsksFirstAndEndsTheEventOnlyWhenConfirmed) {
  struct Case {
    // Doubles as the id to tap, except for "back key", which is sent as a key press.
    const char* how;
    platform::PlatformName platform;
    const char* button;
    const char* scene;
    bool enabled;
  };
  const Case cases[] = {
      {"giveUpBtn", platform::PlatformName::ios, "取消", "checkIn_lottery", true},
      {"back key", platform::PlatformName::android, "確定", "main_menu", false},
      {"back_button", platform::PlatformName::ios, "確定", "main_menu", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + " " + c.button);
    app = std::make_unique<testing::AppFixture>(
        testing::AppOptions{.platform = c.platform, .now = now});
    d().wait(500);
    openForm("checkIn_lottery");
    if (std::string(c.how) == "back key") {
      d().key("back");
    } else {
      ASSERT_TRUE(d().tap(c.how)) << d().error();
    }
    ASSERT_EQ(alertTitle(), "放棄抽獎機會");
    EXPECT_EQ(engine().alerts().current()->message, "您確定要放棄抽獎的機會嗎？");
    d().pressAlert(c.button);
    d().wait(1500);
    EXPECT_EQ(d().currentScene(), c.scene);
    EXPECT_EQ(store().getBool("checkIn_activity_enable"), c.enabled);
  }
  // The last case ends on the home screen with the event given up, and the check-in button shows
  // that by its frame.
  EXPECT_EQ(frameOf("button_checkIn"), 3);
}

TEST_F(LotteryForms, ThePrivacyLinkOpensTheStatementAndTheRewardFormGoesStraightBack) {
  openForm("score_lottery", 3);
  const platform::Point link = d().find("termTitle2Group")->contentBox().center();
  d().tapAt(link);
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "rules_scene");
  EXPECT_EQ(static_cast<platform::TextObject&>(*d().find("rules_title")).text, "個人資料規範宣告");
  const std::string text = static_cast<platform::TextObject&>(*d().find("rules_text")).text;
  // Searching backwards from position 0 can match only at the start, so this tests that the
  // statement begins with its first section.
  EXPECT_EQ(text.rfind("一、", 0), 0u);
  EXPECT_NE(text.find("六、"), std::string::npos);
  d().tap("back_button");
  d().wait(700);
  ASSERT_EQ(d().currentScene(), "score_lottery");
  // The reward form leaves without the give-up dialog that the quiz form raises on the same
  // button.
  d().tap("back_button");
  d().wait(700);
  EXPECT_EQ(d().currentScene(), "score_menu");
  EXPECT_EQ(engine().alerts().current(), nullptr);
}

}  // namespace
}  // namespace app

/*
 * Builds a settings menu of two editor buttons, a column of tick boxes and a reset button, and
 * keeps the boxes in step with the preferences. `create` lays the parts out from top to bottom,
 * each helper returning the height where the next part starts. `aboutToShow` loads the saved
 * ticks, and `onBoxTouch` saves each change at once. `boxes_` and `testBoxes` share their indexes,
 * so the boxes must be made in table order.
 */
#include "app/setting/main_setting.h"

#include <string>

#include "app/module/mod_colors.h"
#include "app/scene_kit.h"

namespace app::setting {

namespace {

// A line of the menu: a tick box and the key it switches. Ticking a box that names `clears`
// unticks the box of that key and saves it false (the two test roads exclude each other).
struct TestBox {
  const char* id;
  const char* text;
  const char* key;
  // May be null when the box excludes no other. The exclusion works both ways only because box1
  // and box2 name each other's key.
  const char* clears;
  // Whether a touch plays the button sound.
  bool clicks;
  double textSize = 40;
};

constexpr TestBox testBoxes[] = {
    {"box1", "測試闖關遊戲", "test_game", "test_checkIn", true},
    {"box2", "測試打卡遊戲", "test_checkIn", "test_game", true},
    {"box3", "測試大劇場", "test_show", nullptr, false},
    {"box4", "打開打卡獎勵", "test_checkIn_reward", nullptr, false},
    {"box5", "打開闖關獎勵", "test_game_reward", nullptr, false},
    // Ticked by the schedule editor's "設定"; unticked, the server's week is taken again.
    {"box6", "時間以手動設定為準（取消：由伺服器提供）", "schedule_by_editor", nullptr, true, 30},
};

// A large picture button with its caption below; `scene` is the name handed to `gotoScene`, and
// button and caption share `x`.
struct EditorButton {
  const char* id;
  const char* sheet;
  const char* caption;
  const char* scene;
  double x;
};

// The two positions are 300 apart and the buttons 200 wide, which leaves a gap of 100.
constexpr EditorButton editorButtons[] = {
    {"button_time", "assets/news_btn.png", "設定時間", "setting.time_setting", 170},
    {"button_score", "assets/rewards_btn.png", "設定打卡闖關獎勵", "setting.score_setting", 470},
};

constexpr double topMargin = 30;
constexpr double bigButton = 200;
constexpr double captionGap = 26;
constexpr double lineHeight = 90;
constexpr double boxX = 120;
constexpr double rightMargin = 20;

}  // namespace

void MainSetting::create() {
  addBackdrop(app_, view(), "遊戲設定", [this] { goBack(); });
  auto scroll = addScrollArea(app_, view());
  double bottom = addEditorButtons(scroll->content());
  bottom = addTestBoxes(scroll->content(), bottom);
  // With the present tables the boxes end at 822, so the reset button sits at 822 + 45 + 20 = 887.
  // A new row in `testBoxes` moves it, and the scroll height, down by 90.
  const double resetY = bottom + lineHeight / 2 + 20;
  scroll->content().insert(
      wideButton(app_, "button_reset", "重置資料", 320, resetY, [this] { onReset(); }));
  scroll->setScrollHeight(resetY + 50 + spaceAfterContent);
}

double MainSetting::addEditorButtons(platform::Group& content) {
  // `y` is the buttons' middle: 30 + 100 = 130. The captions then stand at 130 + 100 + 26 = 256,
  // and the returned bottom is 130 + 100 + 52 = 282.
  const double y = topMargin + bigButton / 2;
  for (const EditorButton& b : editorButtons) {
    const std::string scene = b.scene;
    content.insert(std::make_shared<platform::Button>(
        app_.engine.input(), platform::ButtonSpec{.id = b.id,
                                                  .sheet = sheetFor(b.sheet),
                                                  .x = b.x,
                                                  .y = y,
                                                  .width = bigButton,
                                                  .height = bigButton,
                                                  .onRelease = [this, scene] {
                                                    app_.sounds.play("buttonClick");
                                                    app_.gotoScene(scene);
                                                  }}));
    content.insert(label(b.caption, 26, b.x, y + bigButton / 2 + captionGap,
                         mod_colors::getRGB("zbc_darkbrown")));
  }
  return y + bigButton / 2 + captionGap * 2;
}

double MainSetting::addTestBoxes(platform::Group& content, double top) {
  double y = top + lineHeight / 2;
  // Room for all rows is made first, so that boxes already built are not moved while the later
  // ones are added.
  boxes_.reserve(std::size(testBoxes));
  for (std::size_t i = 0; i < std::size(testBoxes); ++i, y += lineHeight) {
    boxes_.emplace_back(content, TickBox::Spec{.id = testBoxes[i].id,
                                               .text = testBoxes[i].text,
                                               .textSize = testBoxes[i].textSize,
                                               .x = boxX,
                                               .y = y,
                                               .onTouch = [this, i] { onBoxTouch(i); }});
    // A label too long for the line goes on in a second one, never past the screen's edge.
    platform::TextObject& text = boxes_.back().label();
    // The width left to the label runs from its own start to the margin: on a content width of
    // 640, a label starting at 180 would wrap at 440.
    text.wrapWidth = app_.engine.content().width - text.x - rightMargin;
  }
  // After the loop `y` is the middle of a row that does not exist; half a line back is the lower
  // edge of the last row.
  return y - lineHeight / 2;
}

// Reads the keys again at each call, since another scene may have changed them: the schedule
// editor ticks the last box. A key that was never saved shows as unticked.
void MainSetting::aboutToShow() {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    boxes_[i].setTicked(app_.preference.getBool(testBoxes[i].key).value_or(false));
  }
}

void MainSetting::onBoxTouch(std::size_t index) {
  const TestBox& line = testBoxes[index];
  if (line.clicks) app_.sounds.play("buttonClick");
  const bool ticked = !boxes_[index].ticked();
  boxes_[index].setTicked(ticked);
  app_.preference.save(line.key, ticked);
  // Unticking stops here, so it does not tick the excluded box: both test roads may be off, but a
  // touch does not leave both on. With `test_game` on, touching box2 saves `test_checkIn` true,
  // then unticks box1 and saves `test_game` false.
  if (!ticked || line.clears == nullptr) return;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    // Made into a string so that the characters are compared; two `const char*` would compare
    // their addresses.
    if (std::string(testBoxes[i].key) != line.clears) continue;
    boxes_[i].setTicked(false);
    app_.preference.save(line.clears, false);
  }
}

void MainSetting::onReset() {
  app_.sounds.play("buttonClick");
  // Comes before the reset and does not depend on its result, so the reminders are cancelled even
  // when there were no preferences to delete.
  app_.reminders.cancelAll();
  // Only a successful reset shows the alert, which asks the user to open the app again to complete
  // it; otherwise there is just a log line.
  if (app_.preference.reset()) {
    app_.engine.alerts().show("app 資料清除完畢", "請重新開啟app，完成重置", {"了解"});
  } else {
    app_.engine.system().log("Data reset: there is no preference.bin to delete");
  }
}

}  // namespace app::setting

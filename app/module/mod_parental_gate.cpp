/*
 * Holds back an action until a number shown in words has been typed in digits. Asking stores the
 * action, builds the panel over the scene and sets a task; key presses then collect digits until
 * OK compares them with the number. A right answer closes the panel and runs the action, while a
 * wrong one sets a new number and, at the third in a row, starts a timed lock. The lock is a time
 * on the app clock, so it ends without being cleared.
 */
#include "app/module/mod_parental_gate.h"

#include "app/app.h"
#include "app/module/mod_colors.h"
#include "app/module/mod_parental_gate_words.h"
#include "app/scene_kit.h"

namespace app::mod_parental_gate {

namespace {

constexpr int answerDigits = 3;
constexpr int triesBeforeLock = 3;
constexpr platform::Millis lockMillis = 30000;
constexpr double panelWidth = 600;
constexpr double panelHeight = 860;
constexpr double keyWidth = 160;
constexpr double keyHeight = 110;
constexpr double keyGap = 16;

platform::Color brown() {
  return mod_colors::getRGB("zbc_darkbrown");
}

std::shared_ptr<platform::RectShape> box(platform::Group& parent, double width, double height,
                                         double x, double y, platform::Color fill) {
  auto shape = parent.insert(std::make_shared<platform::RectShape>(width, height));
  shape->x = x;
  shape->y = y;
  shape->fill = fill;
  return shape;
}

}  // namespace

void ParentalGate::ask(std::string what, std::function<void()> action) {
  if (!on_) {
    action();
    return;
  }
  // A panel that is still open is dropped along with its action, which never runs.
  close();
  what_ = std::move(what);
  action_ = std::move(action);
  build();
  newTask();
}

// The count of wrong answers and the lock are left alone here, so cancelling and asking again does
// not lift either.
void ParentalGate::close() {
  if (!panel_) return;
  // The countdown writes to the panel's labels, so its timer ends with the panel.
  scope_.close();
  app_.engine.overlayLayer().remove(*panel_);
  panel_.reset();
  action_ = nullptr;
  what_.clear();
  app_.engine.nativeControls().setCovered(false);
}

void ParentalGate::build() {
  // Native controls (web views, the banner) float above the display tree: they step aside
  // while the panel is open, pages the banner swaps in meanwhile too.
  app_.engine.nativeControls().setCovered(true);
  const platform::Rect screen = app_.engine.viewport().visibleContent();
  const double cx = app_.engine.content().width / 2;
  const double top = (app_.engine.content().height - panelHeight) / 2;
  panel_ = app_.engine.overlayLayer().insert(std::make_shared<platform::Group>());
  panel_->id = "parental_gate";
  auto shade = box(*panel_, screen.width, screen.height, screen.x + screen.width / 2,
                   screen.y + screen.height / 2, {0, 0, 0, 0.6});
  shade->touch = [](const platform::TouchEvent&) { return true; };  // the scene waits below
  auto card = box(*panel_, panelWidth, panelHeight, cx, top + panelHeight / 2, {1, 1, 1, 1});
  card->cornerRadius = 36;
  card->stroke = brown();
  card->strokeWidth = 6;
  panel_->insert(label("請家長協助", 44, cx, top + 62, brown()))->bold = true;
  prompt_ = panel_->insert(label("", 34, cx, top + 140, brown()));
  prompt_->wrapWidth = panelWidth - 60;
  prompt_->align = platform::TextAlign::center;
  auto field = box(*panel_, 300, 84, cx, top + 240, {0.97, 0.94, 0.86, 1});
  field->cornerRadius = 18;
  typedText_ = panel_->insert(label("", 56, cx, top + 240, brown()));
  message_ = panel_->insert(label("", 28, cx, top + 318, mod_colors::getRGB("zbc_pink")));
  const double firstRow = top + 410;
  const char* rows[4][3] = {
      {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"cancel", "0", "ok"}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::string key = rows[row][column];
      const std::string face = key == "cancel" ? "取消" : key == "ok" ? "確定" : key;
      // Column 1 sits on the centre line, with the others 176 units to either side; rows are 126
      // apart.
      addKey(key, face, cx + (column - 1) * (keyWidth + keyGap),
             firstRow + row * (keyHeight + keyGap));
    }
  }
}

void ParentalGate::addKey(const std::string& key, const std::string& face, double x, double y) {
  // Digit keys are told from "cancel" and "ok" by their one-character names, so any other key
  // needs a longer name.
  const bool digit = key.size() == 1;
  auto button = box(*panel_, keyWidth, keyHeight, x, y,
                    digit ? mod_colors::getRGB("zbc_yellow") : platform::Color{0.93, 0.9, 0.84, 1});
  button->id = digit ? "gate_key" + key : "gate_" + key;
  button->cornerRadius = 24;
  button->stroke = brown();
  button->strokeWidth = 4;
  panel_->insert(label(face, digit ? 56 : 38, x, y, brown()))->bold = true;
  // The handler is stored in the button itself, so a shared pointer here would keep the button
  // alive for good.
  std::weak_ptr<platform::RectShape> held = button;
  button->touch = [this, key, held](const platform::TouchEvent& event) {
    auto shape = held.lock();
    if (!shape) return true;
    if (event.phase == platform::TouchPhase::began) {
      app_.engine.input().setFocus(shape.get(), event.touchId);
      shape->alpha = 0.7;
    } else if (event.phase == platform::TouchPhase::ended ||
               event.phase == platform::TouchPhase::cancelled) {
      app_.engine.input().setFocus(nullptr, event.touchId);
      shape->alpha = 1;
      // A release counts only within 80 units across and 55 down from the key's centre, so sliding
      // off before lifting presses nothing.
      const bool onKey = std::abs(event.x - shape->x) <= keyWidth / 2 &&
                         std::abs(event.y - shape->y) <= keyHeight / 2;
      if (event.phase == platform::TouchPhase::ended && onKey) press(key);
    }
    return true;
  };
}

void ParentalGate::newTask() {
  // These bounds keep the number at three digits, which the OK key requires.
  number_ = app_.engine.random(100, 999);
  typed_.clear();
  prompt_->text = "請輸入「" + chineseWords(number_) + "」";
  refresh();
}

bool ParentalGate::locked() const {
  return app_.engine.now() < lockedUntil_;
}

void ParentalGate::press(const std::string& key) {
  app_.sounds.play("buttonClick");
  // Cancel is handled before the lock is tested, so a locked panel can still be closed.
  if (key == "cancel") {
    close();
    return;
  }
  if (locked()) return;
  if (key == "ok") {
    // OK does nothing until three digits are in, so the conversion to a number never meets an
    // empty text.
    if (typed_.size() == static_cast<std::size_t>(answerDigits)) check();
    return;
  }
  if (typed_.size() < static_cast<std::size_t>(answerDigits)) typed_ += key;
  message_->text.clear();
  refresh();
}

void ParentalGate::check() {
  if (std::stoi(typed_) == number_) {
    wrongInARow_ = 0;
    // The action is moved out first because closing clears it. It runs after the panel has gone,
    // so it may change the scene or ask again.
    auto action = std::move(action_);
    close();
    if (action) action();
    return;
  }
  message_->text = "答案不對，請再試一次";
  if (++wrongInARow_ >= triesBeforeLock) {
    // The count starts over, giving three more tries after the lock.
    wrongInARow_ = 0;
    lockedUntil_ = app_.engine.now() + lockMillis;
    // The countdown follows the clock until the pad opens again.
    app_.engine.every(
        1000, lockMillis / 1000, [this](int) { refresh(); }, scope_);
  }
  // This comes after the lock is set, so its refresh replaces the wrong-answer message with the
  // countdown.
  newTask();
}

void ParentalGate::refresh() {
  std::string shown;
  // With only a 4 typed, the field reads "4 _ _".
  for (int i = 0; i < answerDigits; ++i) {
    if (i > 0) shown += " ";
    shown += i < static_cast<int>(typed_.size()) ? std::string(1, typed_[i]) : "_";
  }
  typedText_->text = shown;
  if (locked()) {
    // Seconds are rounded up: 29001 ms left shows 30, and the last millisecond still shows 1.
    const auto seconds = (lockedUntil_ - app_.engine.now() + 999) / 1000;
    // The opening words must match those tested below, or the message would stay after the lock
    // ends. The wrong-answer text starts differently and so survives a refresh.
    message_->text = "答錯三次了，請 " + std::to_string(seconds) + " 秒後再試";
  } else if (message_->text.starts_with("答錯三次")) {
    message_->text.clear();
  }
}

bool ParentalGate::answer(bool right) {
  if (!panel_ || locked()) return false;
  // The wrong answer is the next number, with 999 turning to 100 so that it keeps three digits.
  const int given = right ? number_ : (number_ == 999 ? 100 : number_ + 1);
  typed_.clear();
  for (char digit : std::to_string(given)) press(std::string(1, digit));
  press("ok");
  return true;
}

platform::Json ParentalGate::state() const {
  platform::Json json{{"on", on_}, {"open", isOpen()}};
  if (isOpen()) {
    json["action"] = what_;
    json["number"] = number_;
    json["typed"] = typed_;
  }
  // The remaining lock time is reported even while the panel is closed.
  if (locked()) json["lockedForMs"] = lockedUntil_ - app_.engine.now();
  return json;
}

void openOutside(App& app, const std::string& url) {
  // The address is copied into the action, which may run long after this call has returned.
  app.parentalGate->ask("open " + url, [&app, url] { app.engine.system().openURL(url); });
}

}  // namespace app::mod_parental_gate

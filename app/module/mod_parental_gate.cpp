/*
 * Opens a modal panel on the overlay layer, hands its key presses to a pad that judges them, and
 * runs the held action once the pad reports a pass. `ask` draws a question, builds the panel and
 * fills in its texts; after that a press goes through the pad to `showOutcome`, which sets a
 * message, starts a countdown or ends the panel. `refresh` redraws question, digits and lock
 * notice from the pad, which alone holds that state. Building covers the native controls and
 * closing uncovers them, so the two must stay paired.
 */
#include "app/module/mod_parental_gate.h"

#include "app/app.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "platform/core/press.h"

namespace app::mod_parental_gate {

namespace {

constexpr double panelWidth = 600;
constexpr double panelHeight = 860;
constexpr double keyWidth = 160;
constexpr double keyHeight = 110;
constexpr double keyGap = 16;
constexpr double fieldWidth = 300;
constexpr double fieldHeight = 84;
constexpr double deleteWidth = 120;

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

// The pad draws its random numbers through a reference to `app`, so `app` must outlive the gate.
ParentalGate::ParentalGate(App& app, bool on)
    : app_(app), on_(on), pad_([&app](int lo, int hi) { return app.engine.random(lo, hi); }) {}

void ParentalGate::ask(std::string what, std::function<void()> action) {
  if (!on_) {
    action();
    return;
  }
  // An earlier unanswered request is dropped here. This has to come before the new values are
  // stored, because closing clears both `what_` and `action_`.
  close();
  what_ = std::move(what);
  action_ = std::move(action);
  pad_.askAnew();
  build();
  refresh();
  // A lock left from an earlier opening may still be running; without this its shown seconds would
  // stand still.
  countDown();
}

void ParentalGate::close() {
  // With no panel open the call does nothing, so callers need not check first.
  if (!panel_) return;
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
  // The shade spans the visible screen, while the card is centred in the content area.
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
  // The answer's field, with the delete key beside it where a typo is seen.
  const double fieldX = cx - (deleteWidth + keyGap) / 2;
  // Field, gap and delete key are centred as one group: 300 + 16 + 120 = 436 wide, so the field's
  // centre lies 68 left of `cx`.
  auto field = box(*panel_, fieldWidth, fieldHeight, fieldX, top + 240, {0.97, 0.94, 0.86, 1});
  field->cornerRadius = 18;
  typedText_ = panel_->insert(label("", 56, fieldX, top + 240, brown()));
  addKey("delete", "刪除",
         {fieldX + fieldWidth / 2 + keyGap, top + 240 - fieldHeight / 2, deleteWidth, fieldHeight});
  message_ = panel_->insert(label("", 28, cx, top + 318, mod_colors::getRGB("zbc_pink")));
  message_->id = "gate_message";
  addKeys(top + 410);
}

// `firstRow` is the centre line of the top row. Columns are centred at `cx` - 176, `cx` and `cx` +
// 176, rows 126 apart; from `top` + 410 the last row ends at `top` + 843, inside the 860 high
// card.
void ParentalGate::addKeys(double firstRow) {
  const double cx = app_.engine.content().width / 2;
  const char* rows[4][3] = {
      {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"cancel", "0", "ok"}};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::string key = rows[row][column];
      const std::string face = key == "cancel" ? "取消" : key == "ok" ? "確定" : key;
      addKey(key, face,
             {cx + (column - 1) * (keyWidth + keyGap) - keyWidth / 2,
              firstRow + row * (keyHeight + keyGap) - keyHeight / 2, keyWidth, keyHeight});
    }
  }
}

// `place` gives the corner, but shapes and labels are positioned by their centre. A one-character
// key counts as a digit, which decides its colour, text size and id: "7" becomes "gate_key7", "ok"
// becomes "gate_ok".
void ParentalGate::addKey(const std::string& key, const std::string& face, platform::Rect place) {
  const bool digit = key.size() == 1;
  const double x = place.x + place.width / 2;
  const double y = place.y + place.height / 2;
  auto button = box(*panel_, place.width, place.height, x, y,
                    digit ? mod_colors::getRGB("zbc_yellow") : platform::Color{0.93, 0.9, 0.84, 1});
  button->id = digit ? "gate_key" + key : "gate_" + key;
  button->cornerRadius = 24;
  button->stroke = brown();
  button->strokeWidth = 4;
  panel_->insert(label(face, digit ? 56 : 38, x, y, brown()))->bold = true;
  // Held weakly, so that the press callback does not itself keep the button alive.
  std::weak_ptr<platform::RectShape> held = button;
  platform::makePressable(app_.engine.input(), button,
                          {.look =
                               [held](bool pressed) {
                                 if (auto shape = held.lock()) shape->alpha = pressed ? 0.7 : 1;
                               },
                           .act = [this, key] { press(key); }});
}

void ParentalGate::press(const std::string& key) {
  app_.sounds.play("buttonClick");
  // Cancelling is settled here and never reaches the pad.
  if (key == "cancel") {
    close();
    return;
  }
  showOutcome(pad_.press(key, app_.engine.now()));
}

void ParentalGate::showOutcome(PadOutcome outcome) {
  switch (outcome) {
    case PadOutcome::passed: {
      // Taken out before `close`, which would clear it. The action runs with the panel already
      // gone, so it may itself call `ask`.
      auto action = std::move(action_);
      close();
      if (action) action();
      return;
    }
    case PadOutcome::ignored:
      return;
    // New typing wipes the note about the previous answer.
    case PadOutcome::typed:
      message_->text.clear();
      break;
    case PadOutcome::tooFew:
      message_->text = "答案有兩位或三位數字，請輸入完整";
      break;
    case PadOutcome::wrong:
      message_->text = "答案不對，請再試一次";
      break;
    case PadOutcome::lockedNow:
      countDown();
      break;
  }
  refresh();
}

void ParentalGate::countDown() {
  const platform::Millis now = app_.engine.now();
  if (!pad_.locked(now)) return;
  // The shown seconds change where the lock's remaining time passes a whole second. The timer
  // belongs to the open panel and is started again at each opening, as the lock outlives it.
  const platform::Millis left = pad_.lockedUntil() - now;
  // With 29400 ms left the timer runs 400 ms, then 1000 ms at a time. Each firing measures the
  // remaining time afresh, so a late one does not add up.
  const platform::Millis toNextSecond = left % 1000 == 0 ? 1000 : left % 1000;
  app_.engine.after(
      toNextSecond,
      [this] {
        refresh();
        countDown();
      },
      scope_);
}

void ParentalGate::refresh() {
  std::string shown;
  for (char digit : pad_.typed()) {
    if (!shown.empty()) shown += " ";
    shown += digit;
  }
  typedText_->text = shown;
  prompt_->text = pad_.question().words;
  const platform::Millis now = app_.engine.now();
  if (pad_.locked(now)) {
    // Rounded up: 29400 ms shows 30, 29000 shows 29, and 0 is never shown during a lock.
    const auto seconds = (pad_.lockedUntil() - now + 999) / 1000;
    message_->text = "答錯三次了，請 " + std::to_string(seconds) + " 秒後再試";
  } else if (message_->text.starts_with("答錯三次")) {
    // Only the lock notice is cleared once the lock ends; other messages stay.
    message_->text.clear();
  }
}

// Goes through `press` like real taps, so a right answer also closes the panel and runs the
// action.
bool ParentalGate::answer(bool right) {
  if (!panel_ || pad_.locked(app_.engine.now())) return false;
  const int asked = pad_.question().answer;
  // One more than the right answer is always wrong.
  const int given = right ? asked : asked + 1;
  while (!pad_.typed().empty()) press("delete");
  for (char digit : std::to_string(given)) press(std::string(1, digit));
  press("ok");
  return true;
}

platform::Json ParentalGate::state() const {
  platform::Json json{{"on", on_}, {"open", isOpen()}};
  if (isOpen()) {
    json["action"] = what_;
    json["question"] = pad_.question().words;
    json["answer"] = pad_.question().answer;
    json["typed"] = pad_.typed();
  }
  const platform::Millis now = app_.engine.now();
  // Reported with the panel closed too, since the lock outlives it.
  if (pad_.locked(now)) json["lockedForMs"] = pad_.lockedUntil() - now;
  return json;
}

void openOutside(App& app, const std::string& url) {
  // `url` is captured by value because the action may run long after this call has returned.
  app.parentalGate->ask("open " + url, [&app, url] { app.engine.system().openURL(url); });
}

}  // namespace app::mod_parental_gate

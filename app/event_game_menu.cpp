/*
 * Builds a button, a label and a result mark for each game in a two-by-two grid when the scene is
 * created, then decides afresh before each showing which games can be played. Everything is locked
 * first, and the current game window and the test settings open buttons again. A touch that ends
 * on an open button settles the record flag and airing row in the scene parameters, then changes
 * to that game's scene.
 */
#include "app/event_game_menu.h"

#include "app/game_table.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/module/mod_playAlong.h"
#include "app/module/mod_schedule.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr const char* buttonSheet = "assets/game_menu_btn.png";
constexpr const char* markSheet = "assets/game_status_marks.png";
// These frames count within one game's own run of three, not within the whole sheet: game 3 takes
// sheet frames 7 to 9, so its locked picture is sheet frame 9.
constexpr int openFrame = 1;
constexpr int pressedFrame = 2;
constexpr int lockedFrame = 3;
constexpr double buttonSize = 260;
constexpr double markOffset = 100;  // from the button's centre to the mark's, both ways
constexpr double labelGap = 34;     // from the button's lower edge to the label's centre

// The record flag and the airing row last the run, so they are kept where the games read them:
// in the scene parameters, which live as long as the app.
constexpr const char* recordFlag = "isScoreCount";
constexpr const char* airingRow = "gameScroeSection";

}  // namespace

void EventGameMenu::create() {
  addFullScreenBackground(view(), app_, "assets/main_bg.png");
  view().insert(mod_banner::createbanner(app_, "玩遊戲"));
  for (const games::Game& game : games::all()) {
    // Game numbers have to run from 1 to 4, because the number less one is the slot in buttons_.
    buildButton(buttons_[static_cast<std::size_t>(game.number - 1)], game);
  }
}

// Odd numbers go left and even ones right, with 1 and 2 in the upper row. Game 3 gets column 0 and
// row 1, so its centre is a quarter of the way across and two thirds of the way down.
void EventGameMenu::buildButton(GameButton& entry, const games::Game& game) {
  const platform::Size content = app_.engine.content();
  const int column = (game.number - 1) % 2;
  const int row = (game.number - 1) / 2;
  const double x = column == 0 ? content.width / 4 : content.width * 3 / 4;
  const double y = content.height / 2 + (row == 0 ? -1 : 1) * content.height / 6;

  entry.game = &game;
  entry.button = view().insert(std::make_shared<platform::SpriteObject>(
      games::framesOf(buttonSheet, (game.number - 1) * 3 + 1, 3)));
  entry.button->id = std::string(game.buttonId);
  entry.button->x = x;
  entry.button->y = y;
  // Holding the entry by reference works because buttons_ is a fixed array, so its elements stay
  // where they are for the scene's life.
  entry.button->touch = [this, &entry](const platform::TouchEvent& event) {
    return onButtonTouch(entry, event);
  };
  view().insert(label(std::string(game.menuLabel), 28, x, y + buttonSize / 2 + labelGap,
                      mod_colors::getRGB("zbc_darkbrown")));

  entry.mark = view().insert(std::make_shared<platform::SpriteObject>(sheetFor(markSheet)));
  entry.mark->id = "game" + std::to_string(game.number) + "_mark";
  entry.mark->x = x + markOffset;
  entry.mark->y = y + markOffset;
}

void EventGameMenu::aboutToShow() {
  const GameTable table = GameTable::read(app_.preference);
  // Locking first wipes what the previous showing left, so the cases below only have to open games
  // and a closed window needs no work.
  lockAll();
  platform::SceneParameters& parameters = app_.parameters();
  const mod_schedule::GameWindow window = mod_playAlong::gameWindowNow(app_);
  switch (window.state) {
    case mod_schedule::GameWindow::State::free:
      for (GameButton& entry : buttons_) open(entry);
      parameters.set(recordFlag, false);
      break;
    case mod_schedule::GameWindow::State::airing:
      parameters.set(recordFlag, true);
      parameters.set(airingRow, static_cast<double>(window.airing));
      for (GameButton& entry : buttons_) {
        if (!window.open[static_cast<std::size_t>(entry.game->number - 1)]) continue;
        open(entry);
        showMark(entry, table, window.airing);
      }
      break;
    case mod_schedule::GameWindow::State::closed:
      break;
  }
  const bool testGames = app_.preference.getBool("testMode").value_or(false) &&
                         app_.preference.getBool("test_game").value_or(false);
  // The test settings open buttons only; marks and scene parameters stay as the switch left them.
  if (testGames) {
    for (GameButton& entry : buttons_) open(entry);
  }
}

void EventGameMenu::didShow() {
  app_.sounds.playGameBackground();
}

void EventGameMenu::lockAll() {
  for (GameButton& entry : buttons_) {
    entry.open = false;
    entry.button->frame = lockedFrame;
    entry.mark->isVisible = false;
  }
}

void EventGameMenu::open(GameButton& entry) {
  entry.open = true;
  entry.button->frame = openFrame;
}

// Relies on lockAll having hidden the mark: a game not yet played returns early and stays
// unmarked. A pass shows frame 1, any other result frame 2.
void EventGameMenu::showMark(GameButton& entry, const GameTable& table, int airing) {
  const GameResult result = table.at(airing, entry.game->number);
  if (result == GameResult::notPlayed) return;
  entry.mark->frame = result == GameResult::passed ? 1 : 2;
  entry.mark->isVisible = true;
}

bool EventGameMenu::onButtonTouch(GameButton& entry, const platform::TouchEvent& event) {
  // A locked button still reports the touch as handled, but changes nothing.
  if (!entry.open) return true;
  platform::Input& input = app_.engine.input();
  switch (event.phase) {
    case platform::TouchPhase::began:
      entry.button->frame = pressedFrame;
      input.setFocus(entry.button.get(), event.touchId);
      break;
    case platform::TouchPhase::moved:
      entry.button->frame = openFrame;
      break;
    case platform::TouchPhase::ended:
    case platform::TouchPhase::cancelled: {
      // A cancelled touch also gives up the focus and restores the picture, but it does not start
      // the game.
      input.setFocus(nullptr, event.touchId);
      entry.button->frame = openFrame;
      // A touch that ends on the button starts its game, wherever it began.
      const bool onButton = entry.button->contentBox().contains({event.x, event.y});
      if (onButton && event.phase == platform::TouchPhase::ended) startGame(*entry.game);
      break;
    }
  }
  return true;
}

void EventGameMenu::startGame(const games::Game& game) {
  platform::SceneParameters& parameters = app_.parameters();
  // Writing each value back with its default makes sure both keys exist before the scene changes.
  // After a free window with no row stored yet, the flag stays false and the row becomes 1.
  parameters.set(recordFlag, parameters.getBool(recordFlag, true));
  parameters.set(airingRow, parameters.getNumber(airingRow, 1));
  app_.sounds.play("game_buttonClick");
  app_.gotoScene(std::string(game.scene));
  app_.engine.analytics().logEvent(games::event(game, "【點擊】"));
}

}  // namespace app

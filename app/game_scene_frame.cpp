// The game frame's screen and lifecycle: the layers, the intro overlay, entering, the start
// and leaving. The clock, the stage bar rule and the endings are in game_scene_frame_play.cpp.
#include "app/game_scene_frame.h"

#include "app/asset_catalog.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_view.h"
#include "app/scene_kit.h"
#include "app/scene_number.h"
#include "platform/core/button.h"

namespace app {

namespace {

constexpr double displayScale = 2.0 / 3;
constexpr double stageBarRise = 70;  // the stage bar's centre above the bottom edge
constexpr double clockCentre = 70;   // the clock's centre from the top-left corner
constexpr double introWidth = 540;
constexpr double titleRise = 350;  // the title's top edge above the middle of the screen
constexpr double rulesRise = 230;  // the rules' top edge above it
constexpr double startRise = 100;  // the start button's centre above the bottom edge

// A name the sheet does not have falls back to frame 1, so the displays are still built, only with
// that frame's picture.
int progressFrame(std::string_view name) {
  return assets::image_sheet().getFrameIndex(name).value_or(1);
}

// The zero anchorY makes `y` the text's top edge, so a longer text grows downwards from a fixed
// place. The caller sets x itself, since only the vertical place is passed in.
std::shared_ptr<platform::TextObject> introText(const std::string& text, double size, double y) {
  auto object = std::make_shared<platform::TextObject>(text, size);
  object->color = {1, 1, 1, 1};
  object->wrapWidth = introWidth;
  object->align = platform::TextAlign::center;
  object->anchorY = 0;
  object->y = y;
  return object;
}

}  // namespace

// `game_` is a reference, so the game passed in has to outlive the scene.
GameSceneFrame::GameSceneFrame(App& app, const games::Game& game, FrameOptions options)
    : AppScene(app), game_(game), options_(options) {}

// The order sets what lies over what: the background, then the game's own objects, then the bar
// and the clock in the same layer, then the intro over them all. While buildGame() runs, the bar
// and the clock do not exist yet, so the hook must not fill the bar.
void GameSceneFrame::create() {
  // From the first game on, every scene is built afresh at each visit for the rest of the run.
  app_.engine.scenes().setDiscardWhenLeft(true);
  addFullScreenBackground(view(), app_, std::string(game_.background));
  gameLayer_ = view().insert(std::make_shared<platform::Group>());
  buildGame(*gameLayer_);
  buildDisplays();
  buildIntro();
}

// Both displays take their pictures from one catalogued sheet. They go into the game layer after
// the game's objects, and aboutToShow() hides them until start() decides what is shown.
void GameSceneFrame::buildDisplays() {
  const platform::Size content = app_.engine.content();
  const assets::FrameTable* sheetInfo = &assets::image_sheet();
  const auto sheet = sheetFor(sheetInfo->getSheet()->path);
  stageBar_ =
      gameLayer_->insert(mod_view::progressBar({.sheet = sheet,
                                                .sheetInfo = sheetInfo,
                                                .emptyFrame = progressFrame("bar_level_empty"),
                                                .fullFrame = progressFrame("bar_level_full"),
                                                .maskX = 0}));
  stageBar_->id = "stage_bar";
  stageBar_->x = content.width / 2;
  stageBar_->y = content.height - stageBarRise;
  stageBar_->xScale = stageBar_->yScale = displayScale;

  clock_ = gameLayer_->insert(
      mod_view::circleProgressBar({.sheet = sheet,
                                   .sheetInfo = sheetInfo,
                                   .circleBar = progressFrame("circle_bar"),
                                   .circleBarBackground = progressFrame("circle_bar_background")}));
  clock_->id = "game_clock";
  clock_->x = clock_->y = clockCentre;
  clock_->xScale = clock_->yScale = displayScale;
}

void GameSceneFrame::buildIntro() {
  const platform::Size content = app_.engine.content();
  const platform::Rect screen = app_.engine.viewport().visibleContent();
  intro_ = view().insert(std::make_shared<platform::Group>());
  intro_->id = "intro_overlay";

  // The shade is sized and centred on the visible area, which need not match the content area that
  // the texts and buttons are placed by.
  auto shade = intro_->insert(std::make_shared<platform::RectShape>(screen.width, screen.height));
  shade->x = screen.center().x;
  shade->y = screen.center().y;
  shade->fill = {0, 0, 0, 0.5};

  if (mod_banner::hasBackButton(app_.engine)) {
    intro_->insert(std::make_shared<platform::Button>(
        app_.engine.input(), platform::ButtonSpec{.id = "button_back",
                                                  .sheet = sheetFor("assets/back_btn_w.png"),
                                                  .x = 44,
                                                  .y = 44,
                                                  .onRelease = [this] {
                                                    app_.sounds.play("buttonClick");
                                                    goBack();
                                                  }}));
  }

  // With a content height of 960 the title's top edge is at 480 - 350 = 130 and that of the rules
  // at 480 - 230 = 250.
  auto title =
      intro_->insert(introText(std::string(game_.title), 48, content.height / 2 - titleRise));
  title->id = "intro_title";
  title->x = content.width / 2;
  // Points one and four are the same for every game; two and three come from the game's own entry.
  auto rules = intro_->insert(
      introText("一、按下「開始遊戲」按鈕，遊戲就開始囉！\n\n二、" + std::string(game_.rulesPlay) +
                    "\n\n三、" + std::string(game_.rulesPass) +
                    "\n\n四、遊戲開始後就不能停下來，要玩到時間結束喔！\n\n",
                32, content.height / 2 - rulesRise));
  rules->id = "intro_rules";
  rules->x = content.width / 2;

  intro_->insert(std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "button_start",
                                                .sheet = sheetFor("assets/game_starer_btn.png"),
                                                .x = content.width / 2,
                                                .y = content.height - startRise,
                                                .onRelease = [this] { start(); }}));
}

// Prepares one visit. The physics world, the table and the frame's state are set before
// resetGame(), so the game's own reset can already use them.
void GameSceneFrame::aboutToShow() {
  if (options_.physics) {
    world_ = std::make_unique<platform::physics::World>(app_.engine, scope().token(),
                                                        options_.unitsPerMetre);
    world_->start();
    // The world goes with the visit's scope, so the next entry creates its own.
    scope().onClose([this] { world_.reset(); });
  }
  // The endings change and save this copy, so the grid is read once per visit and not again when
  // the game ends.
  table_ = GameTable::read(app_.preference);
  // Without this parameter the game is played for fun: both endings still lead to their screens,
  // but nothing is written to the table.
  record_ = app_.parameters().getBool("isScoreCount", false);
  // The airing picks the table's row, hence the limits 1 to 3, with the premiere as the fallback.
  airing_ = wholeParameter(app_.parameters(), "gameScroeSection",
                           {.low = 1, .high = GameTable::airings, .fallback = 1});
  gameStart_ = false;
  gameOver_ = false;
  seconds_ = 0;
  units_ = 0;
  stageBar_->isVisible = false;
  clock_->isVisible = false;
  resetGame();
}

void GameSceneFrame::onBackKey() {
  if (!gameStart_) goBack();
}

// A second press finds gameStart_ set and does nothing, so one visit cannot run two clocks.
// Setting the flag first also makes playing() true for whatever startGame() sets up, and turns the
// back key off.
void GameSceneFrame::start() {
  if (gameStart_) return;
  gameStart_ = true;
  stageBar_->isVisible = options_.stageBar;
  clock_->isVisible = true;
  // The overlay is removed for good and not just hidden; the next visit has an intro again because
  // create() has scenes discarded when left.
  intro_->removeSelf();
  app_.sounds.stopGameBackground();
  // Taken right before the timer is set up, since secondDue() counts the due times of the ticks
  // from here: second 5 is due at clockStart_ + 5000.
  clockStart_ = app_.engine.now();
  // Ticks 60 times, once a second. The timer belongs to playScope_, so an ending or leaving the
  // scene stops it early.
  app_.engine.every(
      1000, clockSeconds, [this](int second) { tick(second); }, playScope_);
  startGame();
  app_.sounds.play("buttonClick");
  playTracked(std::string(game_.music));
}

// After an ending leaveFor() has already emptied the list of channels; this serves the ways out
// that take no ending.
void GameSceneFrame::willHide() {
  stopSounds();
}

// world_ is null for a game without physics. After an ending finish() has already paused the world
// and closed the scope.
void GameSceneFrame::didHide() {
  if (world_) world_->pause();
  playScope_.close();
}

}  // namespace app

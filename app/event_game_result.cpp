/*
 * Runs the shared result screen from its display to a single exit. create builds the objects
 * without a picture; at each showing aboutToShow resets the state, gets the picture from
 * pictureFor and hands over to entered, then didShow plays the sound and later enables the OK
 * button. The button and the timer both leave through leaveFor, where leaving_ lets only the first
 * caller change the scene.
 */
#include "app/event_game_result.h"

#include "app/module/mod_colors.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr platform::Millis okDelay = 1000;
constexpr platform::Millis automaticReturnDelay = 3000;
constexpr double pictureSize = 560;
constexpr double pictureRise = 72;  // the picture's centre above the middle of the screen
constexpr double buttonDrop = 282;  // the OK button's centre below it

}  // namespace

void GameResultScene::create() {
  const platform::Size content = app_.engine.content();
  const platform::Size size = backgroundSize(app_);
  auto background = view().insert(std::make_shared<platform::RectShape>(size.width, size.height));
  background->x = content.width / 2;
  background->y = content.height / 2;
  background->fill = mod_colors::getRGB(look_.colour);

  picture_ = view().insert(std::make_shared<platform::ImageObject>("", pictureSize, pictureSize));
  picture_->id = "result_picture";
  picture_->x = content.width / 2;
  picture_->y = content.height / 2 - pictureRise;

  ok_ = view().insert(std::make_shared<platform::Button>(
      app_.engine.input(), platform::ButtonSpec{.id = "button_ok",
                                                .sheet = sheetFor(look_.okButton),
                                                .x = content.width / 2,
                                                .y = content.height / 2 + buttonDrop,
                                                .onRelease = [this] { pressOk(); }}));
  ok_->setEnabled(false);
}

void GameResultScene::aboutToShow() {
  leaving_ = false;
  ok_->setEnabled(false);
  const games::Game* game = games::byScene(app_.parameters().getString("gameName"));
  // An unknown scene name is not logged, but pictureFor still receives the nullptr and must supply
  // a picture.
  if (game != nullptr) app_.engine.analytics().logEvent(games::event(*game, look_.action));
  picture_->path = pictureFor(game);
  entered();
}

void GameResultScene::didShow() {
  app_.sounds.play(look_.sound);
  app_.engine.after(
      okDelay, [this] { ok_->setEnabled(!leaving_); }, scope());
}

void GameResultScene::startAutomaticReturn() {
  automaticReturn_ = app_.engine.after(
      automaticReturnDelay,
      [this] {
        ok_->setEnabled(false);
        app_.sounds.play("buttonClick");
        leaveFor(app_.global_back_sence);
      },
      scope());
}

void GameResultScene::pressOk() {
  ok_->setEnabled(false);
  // leaveFor would block the timer's scene change but not its click sound, so the timer is
  // cancelled too.
  app_.engine.cancel(automaticReturn_);
  app_.sounds.play("buttonClick");
  leaveFor(app_.global_back_sence);
}

void GameResultScene::leaveFor(const std::string& scene) {
  if (leaving_) return;
  leaving_ = true;
  app_.gotoScene(scene);
}

}  // namespace app

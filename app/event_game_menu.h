// The game menu (event_game_menu): the hub of the four broadcast games. Each entry opens the
// games the broadcast schedule opens now and marks the results of the current airing; a game
// starts with the scene parameters that say whether its result counts and in which row.
#pragma once

#include <array>
#include <memory>

#include "app/app_scene.h"
#include "app/games.h"
#include "platform/core/display.h"
#include "platform/core/input.h"

namespace app {

class GameTable;

class EventGameMenu : public AppScene {
 public:
  using AppScene::AppScene;

  void create() override;
  void didShow() override;

 protected:
  void aboutToShow() override;

 private:
  struct GameButton {
    const games::Game* game = nullptr;
    std::shared_ptr<platform::SpriteObject> button;
    std::shared_ptr<platform::SpriteObject> mark;
    bool open = false;
  };

  void buildButton(GameButton& entry, const games::Game& game);
  void lockAll();
  void open(GameButton& entry);
  void showMark(GameButton& entry, const GameTable& table, int airing);
  bool onButtonTouch(GameButton& entry, const platform::TouchEvent& event);
  void startGame(const games::Game& game);

  std::array<GameButton, 4> buttons_;
};

}  // namespace app

// The four broadcast mini-games, in the order used everywhere: the game menu's buttons, the
// columns of `game_table`, the result screens' texts and pictures, the game scenes' frames.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/display.h"

namespace app::games {

struct Game {
  int number;                       // 1..4, also the column of `game_table`
  std::string_view scene;           // the game's scene
  std::string_view buttonId;        // its button on the game menu
  std::string_view menuLabel;       // the label under that button
  std::string_view title;           // the title of the game's intro
  std::string_view analyticsName;   // the game's name in analytics events
  std::string_view background;      // the game scene's background picture
  std::string_view music;           // the game's music, from the sound table
  std::string_view successPicture;  // the picture of the success screen
  std::string_view rulesPlay;       // point two of the intro's rules: what the player does
  std::string_view rulesPass;       // point three: how the game is passed
};

const std::array<Game, 4>& all();
// The game whose scene is `scene`, or nullptr.
const Game* byScene(std::string_view scene);
// "【玩遊戲】" + the game's analytics name + `action` ("【點擊】", "【成功】", "【失敗】").
std::string event(const Game& game, std::string_view action);

// `count` frames of a catalogued sheet from frame `first` on, as a sheet of their own whose
// frames count from 1: a game's row of menu buttons, a character's grey and coloured looks.
std::shared_ptr<const platform::ImageSheet> framesOf(const std::string& path, int first, int count);

}  // namespace app::games

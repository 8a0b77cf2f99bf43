/*
 * Holds the fixed table of the mini-games and the lookups that scenes share. The table is built
 * once and handed out by reference, so `byScene` can return a pointer into it that needs no
 * release. `event` and `framesOf` build new values from their arguments and change nothing shared.
 */
#include "app/games.h"

#include <algorithm>

#include "app/scene_kit.h"

namespace app::games {

const std::array<Game, 4>& all() {
  static constexpr const char* passed = "assets/game/games_passed_pic.png";
  // Game n sits at index n - 1, so the order of the rows must follow the numbers.
  static const std::array<Game, 4> table = {{
      {1, "event_game_rain", "game1_btn", "搖搖彩虹雨", "搖搖彩虹雨", "搖搖彩虹雨",
       "assets/game/game1_bg.png", "game1_background", "assets/game/tenzaku_ad.png",
       "用力搖動手機，讓彩虹字母下起雨來，幫下面的好朋友們變出顏色！",
       "在遊戲時間內讓三位好朋友都變色，就過關囉！"},
      {2, "event_game_bone", "game2_btn", "點點螢光鬼", "點點螢光鬼", "點點螢光鬼",
       "assets/game/game2_bg.png", "game2_background", passed,
       "點一點從上面不停掉下來的可愛鬼魂，保護下面的好朋友不被打到！",
       "遊戲時間結束時，只要還有好朋友沒被打到，就過關囉！"},
      {3, "event_game_cake", "game3_btn", "轉轉 HAPPY", "轉轉HAPPY", "轉轉 Happy",
       "assets/game/game3_bg.png", "game3_background", passed,
       "用手指順時針畫圓圈，轉動轉盤完成任務！", "在遊戲時間內完成三份 HAPPY 兒童餐，就過關囉！"},
      {4, "event_game_tooth", "game4_btn", "趕走蛀牙蟲", "趕走蛀牙蟲", "趕走蛀牙蟲",
       "assets/game/game4_bg.png", "game4_background", passed,
       "點一點隨機冒出來的蛀牙蟲，保護驢子的牙齒！", "在遊戲時間內趕走足夠的蛀牙蟲，就過關囉！"},
  }};
  return table;
}

const Game* byScene(std::string_view scene) {
  const auto& table = all();
  auto found = std::find_if(table.begin(), table.end(),
                            [scene](const Game& game) { return game.scene == scene; });
  return found == table.end() ? nullptr : &*found;
}

// Game 1 with "【點擊】" gives "【玩遊戲】搖搖彩虹雨【點擊】".
std::string event(const Game& game, std::string_view action) {
  return "【玩遊戲】" + std::string(game.analyticsName) + std::string(action);
}

// The catalogued sheet stays as it is; the part gets its own frame list under the same path and
// folder.
std::shared_ptr<const platform::ImageSheet> framesOf(const std::string& path, int first,
                                                     int count) {
  const std::shared_ptr<const platform::ImageSheet> whole = sheetFor(path);
  auto part = std::make_shared<platform::ImageSheet>(platform::ImageSheet{path, whole->folder, {}});
  for (int frame = first; frame < first + count; ++frame) {
    // Frames beyond the sheet are skipped, so the part can be shorter than `count`: from a sheet
    // of 6, four frames from 5 on give only frames 5 and 6, renumbered 1 and 2.
    if (frame >= 1 && frame <= static_cast<int>(whole->frames.size())) {
      part->frames.push_back(whole->frames[static_cast<std::size_t>(frame - 1)]);
    }
  }
  return part;
}

}  // namespace app::games

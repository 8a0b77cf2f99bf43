// What the reward box and the score editor share: the two tabs over their two pages, and the
// check-in and game stickers in their places.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "app/app.h"
#include "app/checkin_table.h"
#include "app/game_table.h"
#include "app/scene_kit.h"
#include "platform/core/display.h"

namespace app::score_pages {

inline constexpr double tabHeight = 80;
// Where the pages begin: under the title banner, the tabs and the line under them.
inline constexpr double pagesTop = titleBarHeight + tabHeight + 4;

enum Page { checkInPage, gamePage };

// The left tab (the check-in page) and the right one (the game page): the tab picture, turned
// by 180° on the left, frame 2 and a zbc_yellow label when selected, frame 1 and zbc_darkbrown
// otherwise. A touch that begins on the tab not selected calls `onTouch` with its page.
class Tabs {
 public:
  Tabs(platform::Group& parent, App& app, const char* checkInTitle, const char* gameTitle,
       std::function<void(Page)> onTouch);
  void select(Page page);
  Page selected() const { return selected_; }

 private:
  struct Tab {
    std::shared_ptr<platform::SpriteObject> image;
    std::shared_ptr<platform::TextObject> label;
  };
  void build(platform::Group& parent, Page page, const char* id, const char* title);

  std::array<Tab, 2> tabs_;
  std::function<void(Page)> onTouch_;
  Page selected_ = checkInPage;
};

using CheckInStickers = std::array<std::shared_ptr<platform::SpriteObject>, CheckInTable::days>;
using GameStickers = std::array<std::shared_ptr<platform::SpriteObject>, GameTable::games>;

// The 21 check-in stickers (`checkIn_sticker1`..`checkIn_sticker21`, frame 1) in rows of 4, 3,
// 4, 3, 4 and 3, the rows of three between the columns of the rows of four, the rows sharing
// the height from `top` to `bottom` up to a comfortable step.
CheckInStickers addCheckInStickers(platform::Group& parent, double width, double top,
                                   double bottom);

// The four game stickers of an airing (`game_sticker<airing>_<game>`, frame 1), games 1 to 4
// from left to right, centred on `centreY`.
GameStickers addGameStickers(platform::Group& parent, int airing, double width, double centreY);

// The x of game `game`'s sticker, for what goes with it.
double gameStickerX(int game, double width);

}  // namespace app::score_pages

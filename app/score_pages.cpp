/*
 * Places the shared tabs and stickers in a parent group given by the caller. A touch on a tab only
 * reports its page through onTouch; the tabs' look and selected() change when select() is called.
 * The sticker functions keep nothing themselves: they return the inserted objects, so that the
 * caller can set their frames later.
 */
#include "app/score_pages.h"

#include <algorithm>
#include <string>

#include "app/module/mod_colors.h"
#include "app/module/mod_score_sticker.h"
#include "app/scene_kit.h"

namespace app::score_pages {

namespace {

constexpr const char* tabSheet = "assets/score_type_btn_sheet.png";
constexpr int tabSelected = 2;
constexpr int tabNotSelected = 1;
constexpr double tabWidth = 320;
constexpr double stickerSize = 102;
constexpr double columnStep = 140;  // the rows of three sit half a step in
constexpr double largestRowStep = 130;
constexpr double rowMargin = 15;
// Must add up to CheckInTable::days, since addCheckInStickers() fills its array by counting
// through these rows.
constexpr std::array<int, 6> rowLengths{4, 3, 4, 3, 4, 3};

}  // namespace

Tabs::Tabs(platform::Group& parent, App& app, const char* checkInTitle, const char* gameTitle,
           std::function<void(Page)> onTouch)
    : onTouch_(std::move(onTouch)) {
  build(parent, checkInPage, "tab_checkIn", checkInTitle);
  build(parent, gamePage, "tab_game", gameTitle);
  const platform::Rect visible = app.engine.viewport().visibleContent();
  auto separator = parent.insert(std::make_shared<platform::RectShape>(visible.width, 2));
  separator->x = visible.x + visible.width / 2;
  separator->y = pagesTop - 1;
  separator->fill = mod_colors::getRGB("zbc_lightbrown");
  // Comes after both build() calls, because select() writes to the image and label of each tab.
  select(checkInPage);
}

// The tab picture is rounded at its right end; the left tab shows it turned by 180 degrees.
void Tabs::build(platform::Group& parent, Page page, const char* id, const char* title) {
  // The centres are 160 and 480, so two pictures 320 wide meet at x = 320.
  const double x = page == checkInPage ? tabWidth / 2 : tabWidth * 3 / 2;
  const double y = titleBarHeight + tabHeight / 2;
  Tab& tab = tabs_[page];
  tab.image = parent.insert(std::make_shared<platform::SpriteObject>(sheetFor(tabSheet)));
  tab.image->id = id;
  tab.image->x = x;
  tab.image->y = y;
  if (page == checkInPage) tab.image->rotation = 180;
  // The handler keeps `this`, so the Tabs object must stay at its address for as long as the image
  // can be touched.
  tab.image->touch = [this, page](const platform::TouchEvent& event) {
    if (page != selected_ && event.phase == platform::TouchPhase::began) onTouch_(page);
    return true;
  };
  tab.label = parent.insert(label(title, 28, x, y, mod_colors::getRGB("zbc_darkbrown")));
}

void Tabs::select(Page page) {
  selected_ = page;
  for (Page each : {checkInPage, gamePage}) {
    const bool isSelected = each == page;
    tabs_[each].image->frame = isSelected ? tabSelected : tabNotSelected;
    tabs_[each].label->color = mod_colors::getRGB(isSelected ? "zbc_yellow" : "zbc_darkbrown");
  }
}

CheckInStickers addCheckInStickers(platform::Group& parent, double width, double top,
                                   double bottom) {
  const double firstRow = top + rowMargin + stickerSize / 2;
  const double lastRowLimit = bottom - stickerSize / 2;
  // Six rows have five steps between them. With top 200 and bottom 900 the first row is at 266 and
  // the last may be at 849, a step of 116.6; with bottom 1000 it would be 136.6 and is held at
  // 130.
  const double rowStep = std::min(
      largestRowStep, (lastRowLimit - firstRow) / static_cast<double>(rowLengths.size() - 1));
  CheckInStickers stickers;
  std::size_t day = 0;
  for (std::size_t row = 0; row < rowLengths.size(); ++row) {
    const int length = rowLengths[row];
    for (int column = 0; column < length; ++column, ++day) {
      const std::string n = std::to_string(day + 1);
      auto& sticker = stickers[day];
      sticker = parent.insert(mod_score_sticker::init("assets/score_checkIn_sticker" + n + ".png",
                                                      stickerSize, stickerSize, 4));
      sticker->id = "checkIn_sticker" + n;
      // Centres each row: four stickers sit at -210, -70, 70 and 210 from the middle, three at
      // -140, 0 and 140.
      sticker->x = width / 2 + (column - (length - 1) / 2.0) * columnStep;
      sticker->y = firstRow + static_cast<double>(row) * rowStep;
    }
  }
  return stickers;
}

double gameStickerX(int game, double width) {
  // 2.5 is the middle of games 1 to 4, so game 1 sits at -210 and game 4 at 210, in line with the
  // check-in page's rows of four.
  return width / 2 + (game - 2.5) * columnStep;
}

GameStickers addGameStickers(platform::Group& parent, int airing, double width, double centreY) {
  GameStickers stickers;
  for (int game = 1; game <= GameTable::games; ++game) {
    auto& sticker = stickers[static_cast<std::size_t>(game - 1)];
    sticker = parent.insert(
        mod_score_sticker::init("assets/score_game_sticker.png", stickerSize, stickerSize, 3));
    sticker->id = "game_sticker" + std::to_string(airing) + "_" + std::to_string(game);
    sticker->x = gameStickerX(game, width);
    sticker->y = centreY;
  }
  return stickers;
}

}  // namespace app::score_pages

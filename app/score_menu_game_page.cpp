/*
 * Builds one row per airing in the constructor and from then on changes only what the rows show.
 * Each row holds both the stickers and the camera button at the same height, and refresh() asks
 * score_menu_rules which of the two is visible. Releasing a camera button leads to openCamera(),
 * which passes the airing's number to the camera scene. The constructor reads no stored results,
 * so the dates stay empty and the rows are not sorted into shown and hidden until refresh() has
 * run.
 */
#include "app/score_menu_game_page.h"

#include <algorithm>
#include <string>

#include "app/app.h"
#include "app/game_table.h"
#include "app/games.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "app/score_menu_rules.h"
#include "app/score_pages.h"

namespace app {

namespace {

// Must equal the stickerSize in score_pages.cpp, which sizes the pictures; here it only places the
// names below them.
constexpr double stickerSize = 102;
constexpr double largestRowStep = 260;
constexpr double firstRowGap = 16;  // keeps the first row's line off the tabs' separator
constexpr double lineInset = 40;
constexpr double dateOffset = 45;     // from a row's top to its date
constexpr double rewardOffset = 145;  // from a row's top to its stickers or camera button
constexpr double nameGap = 20;        // from a sticker's lower edge to its game's name

// The camera button's picture and analytics event of each photo-frame group.
struct FrameGroup {
  const char* button;
  const char* event;
};
// Element airing - 1 belongs to that airing; buildRow() takes the picture and openCamera() the
// event by the same index.
constexpr std::array<FrameGroup, mod_schedule::airingCount> frameGroups{{
    {"assets/score_camera_btn1.png", "【禮物盒】【闖關獎勵】糖果屋【點擊】"},
    {"assets/score_camera_btn2.png", "【禮物盒】【闖關獎勵】馬戲團【點擊】"},
    {"assets/score_camera_btn3.png", "【禮物盒】【闖關獎勵】水果星【點擊】"},
}};

}  // namespace

ScoreGamePage::ScoreGamePage(App& app, double top) : app_(app) {
  const double firstRow = top + firstRowGap;
  // The rows share the height left under firstRow, but are never set more than 260 apart.
  const double rowStep = std::min(
      largestRowStep, (app_.engine.content().height - firstRow) / mod_schedule::airingCount);
  for (int airing = 1; airing <= mod_schedule::airingCount; ++airing) {
    buildRow(rows_[static_cast<std::size_t>(airing - 1)], airing,
             firstRow + (airing - 1) * rowStep);
  }
}

void ScoreGamePage::buildRow(Row& row, int airing, double top) {
  const double width = app_.engine.content().width;
  const std::string n = std::to_string(airing);
  row.group = insert(std::make_shared<platform::Group>());
  auto line = row.group->insert(std::make_shared<platform::LineShape>(
      platform::Point{lineInset, top}, platform::Point{width - lineInset, top}));
  line->color = mod_colors::getRGB("zbc_lightbrown");
  line->width = 2;
  row.date = row.group->insert(
      label("", 33, width / 2, top + dateOffset, mod_colors::getRGB("zbc_darkbrown")));
  row.date->id = "show_time" + n;

  const FrameGroup& frames = frameGroups[static_cast<std::size_t>(airing - 1)];
  // The handler keeps `this`, so the button must not outlive the page.
  row.camera = row.group->insert(std::make_shared<platform::Button>(
      app_.engine.input(),
      platform::ButtonSpec{.id = "camera_btn" + n,
                           .sheet = sheetFor(frames.button),
                           .x = width / 2,
                           .y = top + rewardOffset,
                           .onRelease = [this, airing] { openCamera(airing); }}));
  buildStickers(row, airing, top + rewardOffset);
}

// Games 1 to 4 from left to right, each with its name under it.
void ScoreGamePage::buildStickers(Row& row, int airing, double centreY) {
  const double width = app_.engine.content().width;
  row.stickers = row.group->insert(std::make_shared<platform::Group>());
  row.sticker = score_pages::addGameStickers(*row.stickers, airing, width, centreY);
  for (const games::Game& game : games::all()) {
    // The stickers were placed with the same function, so each name stays under its own picture.
    // The name's y is centreY + 51 + 20, which is 145 + 71 = 216 below the row's top.
    const double centreX = score_pages::gameStickerX(game.number, width);
    row.stickers->insert(label(std::string(game.menuLabel), 20, centreX,
                               centreY + stickerSize / 2 + nameGap,
                               mod_colors::getRGB("zbc_brown")));
  }
}

void ScoreGamePage::refresh() {
  Preference& store = app_.preference;
  // Both flags must be true; a flag that was never stored counts as false.
  const bool testOverride = store.getBool("testMode").value_or(false) &&
                            store.getBool("test_game_reward").value_or(false);
  const mod_schedule::Schedule schedule = app_.schedule();
  const score_menu_rules::GameRows states =
      testOverride
          ? score_menu_rules::allCameras()
          : score_menu_rules::gameRows(GameTable::read(store), schedule, schedule.taipeiNow());
  for (int airing = 1; airing <= mod_schedule::airingCount; ++airing) {
    const auto index = static_cast<std::size_t>(airing - 1);
    Row& row = rows_[index];
    const score_menu_rules::GameRow& state = states[index];
    // Hidden rows are filled in as well; their sticker frames come from GameRow's default, notYet.
    row.group->isVisible = state.shown;
    row.date->text = mod_schedule::showTimeLabel(schedule.airingStart(airing));
    row.camera->isVisible = state.camera;
    row.camera->setEnabled(true);
    row.stickers->isVisible = !state.camera;
    for (std::size_t game = 0; game < row.sticker.size(); ++game) {
      row.sticker[game]->frame = static_cast<int>(state.stickers[game]);
    }
  }
}

void ScoreGamePage::openCamera(int group) {
  app_.sounds.play("buttonClick");
  app_.engine.analytics().logEvent(frameGroups[static_cast<std::size_t>(group - 1)].event);
  // Set before the scene change, so that the group is in place when the camera scene is asked for.
  // Airing 2 is passed on as 2 but reads element 1 of frameGroups.
  app_.parameters().set("frameGroup", static_cast<double>(group));
  app_.gotoScene("score_camera");
}

}  // namespace app

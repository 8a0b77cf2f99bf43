/*
 * Lets the operator change the recorded check-ins, lottery entries and game results by touching
 * the pictures that show them. create builds both pages once in the same view and showPage makes
 * one of them visible; aboutToShow sets the pictures from the three stored tables. A touch works
 * out the new value from the picture on screen, changes the picture, then reads the table, sets
 * one cell and saves it. The pictures therefore serve as the current state and must be filled
 * before a touch is handled. Days, entries, airings and games count from 1, the arrays that hold
 * their pictures from 0.
 */
#include "app/setting/score_setting.h"

#include <string>

#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "app/setting/setting_kit.h"

namespace app::setting {

namespace {

using score_pages::Page;

// Frames of a check-in sticker. onCheckInSticker also reads them back to learn whether the day is
// recorded.
constexpr int earnedFrame = 2;
constexpr int missedFrame = 3;
constexpr int noEntryOpenFrame = 3;
constexpr double lotteryHeight = 100;
constexpr double labelHeight = 40;
constexpr double margin = 30;
// One x for each entry, 110 apart; entry 1 is at 210.
constexpr double markX[LotteryTable::entries] = {210, 320, 430, 540};
// The rows' labels are fixed texts; they do not follow the stored schedule.
constexpr const char* rowLabels[GameTable::airings] = {"9月1日", "9月7日", "9月14日"};
// Upper limit for the distance between airing rows, so that a tall screen does not spread them too
// far.
constexpr double largestRowStep = 260;
constexpr double labelOffset = 45;     // from a row's top to its label
constexpr double stickerOffset = 145;  // from a row's top to its stickers
constexpr double lineInset = 40;

// A game's result and the sticker frame that shows it: 0 frame 1, 1 frame 2, 2 frame 3.
int frameOf(GameResult result) {
  // This relies on GameResult running 0, 1, 2, as does the cast in onGameSticker.
  return static_cast<int>(result) + 1;
}

}  // namespace

void ScoreSetting::create() {
  addFullScreenBackground(view(), app_, "assets/main_bg.png");
  view().insert(mod_banner::createbanner(app_, "成績設定"));
  tabs_.emplace(view(), app_, "打卡設定", "闖關設定", [this](Page page) { showPage(page); });
  checkInPage_ = view().insert(std::make_shared<platform::Group>());
  gamePage_ = view().insert(std::make_shared<platform::Group>());
  buildCheckInPage();
  buildGamePage();
  // This comes last because showPage uses the tabs and both page groups, which have to exist by
  // then.
  showPage(score_pages::checkInPage);
}

void ScoreSetting::buildCheckInPage() {
  const platform::Size content = app_.engine.content();
  // The page is laid out from the bottom edge upwards and the stickers get what is left. For a
  // height of 960, the button's centre is at 960 - 30 - 50 = 880, the label's at 880 - 50 - 20 =
  // 810, and the stickers end at 810 - 20 - 15 = 775.
  const double lotteryY = content.height - margin - lotteryHeight / 2;
  const double labelY = lotteryY - lotteryHeight / 2 - labelHeight / 2;
  checkInStickers_ = score_pages::addCheckInStickers(
      *checkInPage_, content.width, score_pages::pagesTop, labelY - labelHeight / 2 - margin / 2);
  for (int day = 1; day <= CheckInTable::days; ++day) {
    auto& sticker = *checkInStickers_[static_cast<std::size_t>(day - 1)];
    // `day` is captured by value, so each sticker keeps its own number after the loop has moved
    // on.
    sticker.touch = actOnRelease(app_, sticker, [this, day] { onCheckInSticker(day); });
  }
  checkInPage_->insert(
      label("已經參加的抽獎", 22, content.width / 2, labelY, mod_colors::getRGB("zbc_darkbrown")));
  auto lottery = checkInPage_->insert(
      std::make_shared<platform::SpriteObject>(sheetFor("assets/lottery_btn.png")));
  lottery->id = "lottery_btn";
  lottery->x = content.width / 2;
  lottery->y = lotteryY;
  // The frame stays fixed and the button gets no touch handler on this page; it only forms the
  // background for the marks.
  lottery->frame = noEntryOpenFrame;
  buildLotteryMarks(lotteryY);
}

// The marks take touches shown or hidden: a tap where a hidden one lies shows it.
void ScoreSetting::buildLotteryMarks(double centreY) {
  for (int entry = 1; entry <= LotteryTable::entries; ++entry) {
    auto& mark = marks_[static_cast<std::size_t>(entry - 1)];
    mark = checkInPage_->insert(
        std::make_shared<platform::SpriteObject>(sheetFor("assets/numbers_of_lottery.png")));
    mark->id = "lottery_mark" + std::to_string(entry);
    // The sheet's frames are numbered like the entries, so entry 3 shows frame 3.
    mark->frame = entry;
    mark->x = markX[entry - 1];
    mark->y = centreY;
    // aboutToShow hides the marks of unused entries, and they must still receive the tap that
    // turns them on.
    mark->isHitTestable = true;
    mark->touch = actOnRelease(app_, *mark, [this, entry] { onMark(entry); });
  }
}

void ScoreSetting::buildGamePage() {
  const platform::Size content = app_.engine.content();
  const double top = score_pages::pagesTop;
  // The rows share the height below the tabs up to the limit: with three airings, 720 gives steps
  // of 240, while 900 would give 300 and is cut to 260.
  const double rowStep = std::min(largestRowStep, (content.height - top) / GameTable::airings);
  for (int airing = 1; airing <= GameTable::airings; ++airing) {
    const double rowTop = top + (airing - 1) * rowStep;
    // Lines only separate rows, so the first row has none above it.
    if (airing > 1) {
      auto line = gamePage_->insert(std::make_shared<platform::LineShape>(
          platform::Point{lineInset, rowTop}, platform::Point{content.width - lineInset, rowTop}));
      line->color = mod_colors::getRGB("zbc_lightbrown");
      line->width = 2;
    }
    gamePage_->insert(label(rowLabels[airing - 1], 33, content.width / 2, rowTop + labelOffset,
                            mod_colors::getRGB("zbc_darkbrown")));
    auto& stickers = gameStickers_[static_cast<std::size_t>(airing - 1)];
    stickers =
        score_pages::addGameStickers(*gamePage_, airing, content.width, rowTop + stickerOffset);
    for (int game = 1; game <= GameTable::games; ++game) {
      auto& sticker = *stickers[static_cast<std::size_t>(game - 1)];
      sticker.touch =
          actOnRelease(app_, sticker, [this, airing, game] { onGameSticker(airing, game); });
    }
  }
}

void ScoreSetting::showPage(Page page) {
  tabs_->select(page);
  // Exactly one of the two groups is visible for either page value; the hidden one keeps its
  // pictures as they are.
  checkInPage_->isVisible = page == score_pages::checkInPage;
  gamePage_->isVisible = page == score_pages::gamePage;
}

// Fills both pages, whichever is visible, so changing tabs needs no further reading.
void ScoreSetting::aboutToShow() {
  const CheckInTable checkIn = CheckInTable::read(app_.preference);
  for (int day = 1; day <= CheckInTable::days; ++day) {
    checkInStickers_[static_cast<std::size_t>(day - 1)]->frame =
        checkIn.recorded(day) ? earnedFrame : missedFrame;
  }
  const LotteryTable lottery = LotteryTable::read(app_.preference);
  for (int entry = 1; entry <= LotteryTable::entries; ++entry) {
    // Visibility alone stands for a used entry; onMark saves it back in the same sense.
    marks_[static_cast<std::size_t>(entry - 1)]->isVisible = lottery.used(entry);
  }
  const GameTable games = GameTable::read(app_.preference);
  for (int airing = 1; airing <= GameTable::airings; ++airing) {
    for (int game = 1; game <= GameTable::games; ++game) {
      gameStickers_[static_cast<std::size_t>(airing - 1)][static_cast<std::size_t>(game - 1)]
          ->frame = frameOf(games.at(airing, game));
    }
  }
}

void ScoreSetting::onCheckInSticker(int day) {
  auto& sticker = *checkInStickers_[static_cast<std::size_t>(day - 1)];
  // Any frame other than the earned one counts as not recorded, so the touch records the day.
  const bool done = sticker.frame != earnedFrame;
  sticker.frame = done ? earnedFrame : missedFrame;
  // The table is read afresh so that saving it writes back the other days as they are stored now.
  CheckInTable table = CheckInTable::read(app_.preference);
  table.set(day, done);
  table.save(app_.preference);
}

void ScoreSetting::onMark(int entry) {
  auto& mark = *marks_[static_cast<std::size_t>(entry - 1)];
  mark.isVisible = !mark.isVisible;
  LotteryTable table = LotteryTable::read(app_.preference);
  // The mark has already been flipped, so its visibility is the new value to store.
  table.set(entry, mark.isVisible);
  table.save(app_.preference);
}

// The frame cycles 1 → 2 → 3 → 1, the value with it: 1, 2, 0.
void ScoreSetting::onGameSticker(int airing, int game) {
  auto& sticker =
      *gameStickers_[static_cast<std::size_t>(airing - 1)][static_cast<std::size_t>(game - 1)];
  // A frame is its value plus 1, so the present frame number is already the next value, and the
  // remainder turns 3 into 0. A sticker on frame 2 gives value 2 and moves to frame 3; one on
  // frame 3 gives 0 and returns to frame 1.
  const auto next = static_cast<GameResult>(sticker.frame % 3);
  sticker.frame = frameOf(next);
  GameTable table = GameTable::read(app_.preference);
  table.set(airing, game, next);
  table.save(app_.preference);
}

}  // namespace app::setting

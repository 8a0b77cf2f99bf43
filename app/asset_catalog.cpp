/*
 * Builds the list of assets once, on first use, and answers lookups from it. Small helpers turn
 * sizes and frame counts into full entries; one function per group of assets appends its entries,
 * and build calls these in a fixed order. all keeps the finished list, find searches it by path,
 * and frames and FrameTable read the rectangles through find. Positions in the frame vectors start
 * at 0, while FrameTable's callers count from 1. The list does not change once built, so pointers
 * into it stay valid.
 */
#include "app/asset_catalog.h"

#include <algorithm>
#include <initializer_list>

namespace app::assets {

namespace {

// Values are given by position, so they must follow the order of Asset's members: path, kind,
// width, height, layout, frames, seconds, description. The same holds for the helpers below.
Asset picture(std::string path, int width, int height, std::string description) {
  return {std::move(path),       Kind::picture, width, height, Layout::single, {}, 0,
          std::move(description)};
}

Asset mask(std::string path, int width, int height, std::string description) {
  return {std::move(path), Kind::mask, width, height,
          Layout::single,  {},         0,     std::move(description)};
}

// Equal frames side by side: two 108 x 88 frames make a 216 x 88 sheet.
Asset strip(std::string path, int frameWidth, int frameHeight, int count, std::string description) {
  // The caller gives the width of one frame and the sheet's width is derived: three 260-pixel
  // frames start at 0, 260 and 520 and make a sheet 780 wide.
  std::vector<Frame> frames;
  for (int i = 0; i < count; ++i) frames.push_back({i * frameWidth, 0, frameWidth, frameHeight});
  return {std::move(path),   Kind::sheet, frameWidth * count,    frameHeight, Layout::strip,
          std::move(frames), 0,           std::move(description)};
}

// Takes the size of the whole sheet, unlike strip, and stores the rectangles untouched, so they
// must lie within that size. Their order in the vector, not their place on the sheet, gives each
// frame its number.
Asset table(std::string path, int width, int height, std::vector<Frame> frames,
            std::string description) {
  return {std::move(path), Kind::sheet,       width, height,
          Layout::table,   std::move(frames), 0,     std::move(description)};
}

Asset sound(std::string path, double seconds, std::string description) {
  return {std::move(path), Kind::sound, 0, 0, Layout::single, {}, seconds, std::move(description)};
}

// `count` frames of one size in a row starting at (x, y).
std::vector<Frame> row(int count, int x, int y, int width, int height) {
  std::vector<Frame> frames;
  // Only x moves, by a full width each time with no gap: row(4, 0, 120, 840, 660) gives x of 0,
  // 840, 1680 and 2520, all at y 120.
  for (int i = 0; i < count; ++i) frames.push_back({x + i * width, y, width, height});
  return frames;
}

// Keeps the parts in the order given, which fixes the frame numbers: two stars followed by a row
// of four make the stars 1 and 2 and the row 3 to 6.
std::vector<Frame> join(std::initializer_list<std::vector<Frame>> parts) {
  std::vector<Frame> frames;
  for (const auto& part : parts) frames.insert(frames.end(), part.begin(), part.end());
  return frames;
}

// Frames 1 and 2 of every check-in task sheet: the unlit and the lit star.
std::vector<Frame> stars() {
  // The pair fills the top left 240 x 120 pixels, so each task's own art starts at y 120 and is
  // numbered from 3.
  return row(2, 0, 0, 120, 120);
}

void addCommon(std::vector<Asset>& list) {
  // The elements of an initializer list are const and last only until the function ends, so the
  // insert below copies each entry, strings and frames included.
  const std::initializer_list<Asset> common = {
      picture("assets/00_1_home_bg.png", 640, 1138,
              "Home scene: sunny meadow, hills and the ZOLBI DEDU title at the top"),
      picture("assets/00_1_home_cast.png", 640, 170,
              "Home scene: the bear, Dedu, the bunny and the chick peeking over the hills"),
      picture("assets/main_bg.png", 640, 1138,
              "Plain light backdrop with soft dots for lists, forms and check-in tasks"),
      strip("assets/back_btn.png", 108, 88, 2, "Brown back arrow: rest, pressed"),
      strip("assets/back_btn_w.png", 108, 88, 2,
            "White back arrow for the dark game intro overlay: rest, pressed"),
      strip("assets/cancel_btn.png", 108, 88, 2, "Brown close cross: rest, pressed"),
      strip("assets/infos_btn.png", 108, 88, 2, "Round \"i\" information button: rest, pressed"),
      strip("assets/pic_back_btn.png", 108, 88, 2,
            "White back arrow on a dark disc, over the reward picture: rest, pressed"),
      strip("assets/pic_save_btn.png", 108, 88, 2,
            "White download arrow on a dark disc, saves the reward picture: rest, pressed"),
      strip("assets/save_photo_btn.png", 108, 88, 2,
            "\"儲存\" button of the photo-frame camera's title bar: rest, pressed"),
      strip("assets/share_btn.png", 108, 88, 2,
            "\"分享\" button of the Facebook share's title bar: rest, pressed"),
      strip("assets/check_box.png", 80, 80, 2, "Tick box: unticked, ticked"),
      strip("assets/news_btn.png", 200, 200, 2, "Megaphone on a pink tile (news): rest, pressed"),
      strip("assets/rewards_btn.png", 200, 200, 2,
            "Gift box on a yellow tile (reward box): rest, pressed"),
      strip("assets/tvshow_btn.png", 260, 260, 2,
            "Television on a blue tile (videos): rest, pressed"),
      strip("assets/checkin_btn.png", 260, 260, 3,
            "Calendar with a tick on a green tile (check-in quiz): on, pressed, off"),
      strip("assets/play_btn.png", 260, 260, 2,
            "Big play triangle on a yellow tile (games and check-in tasks): rest, pressed"),
      picture("assets/new_news_badge.png", 80, 80, "Red round badge \"新\" for unread news"),
      strip("assets/playAlong_btn.png", 140, 140, 2,
            "Ear listening to a television on a purple tile (play along with the show): rest, "
            "pressed"),
      picture("assets/playAlong_ear.png", 64, 64,
              "Small ear with sound waves on a white disc: the app is listening to the show"),
      strip("assets/tvshow_default.png", 260, 260, 2,
            "Stand-in video thumbnail \"ZOLBI TV\": rest, pressed"),
      picture("assets/banner_ad.jpg", 640, 100,
              "Picture banner of the channel's web site, \"ZOLBI TV 官方網站\""),
  };
  list.insert(list.end(), common.begin(), common.end());
}

void addCheckIn(std::vector<Asset>& list) {
  // Table sizes follow from their frames. The tap sheet is 4 x 840 = 3360 wide and 120 + 660 = 780
  // high. The shake sheet has its leaves side by side under the tree, 255 + 243 + 369 = 867 wide,
  // and is 120 + 660 + 150 = 930 high; the tree is frame 3 and leaves A, C and B are frames 4, 5
  // and 6.
  const std::initializer_list<Asset> checkIn = {
      table("assets/checkin_mode1.png", 3360, 780, join({stars(), row(4, 0, 120, 840, 660)}),
            "Tap task: stars unlit, lit; the fist opening in four steps to a rock-and-roll hand"),
      table("assets/checkin_mode2.png", 660, 780, join({stars(), {{0, 120, 660, 660}}}),
            "Rotate task: stars unlit, lit; the smiling fruit planet"),
      table("assets/checkin_mode3.png", 867, 930,
            join({stars(),
                  {{0, 120, 600, 660},
                   {0, 780, 255, 150},
                   {255, 780, 243, 150},
                   {498, 780, 369, 150}}}),
            "Shake task: stars unlit, lit; the leafless tree; leaves A, C and B"),
      strip("assets/checkin_ok_btn.png", 560, 100, 2,
            "Wide yellow \"確定\" button of the check-in success panel: rest, pressed"),
      picture("assets/Mirel_Ad1.png", 560, 560,
              "Sponsor panel \"恭喜！打卡成功\" with the Mirel strawberry milk (tap task)"),
      picture("assets/Mirel_Ad2.png", 560, 560,
              "Sponsor panel \"恭喜！打卡成功\" with the Mirel fruit yoghurt (rotate task)"),
      picture("assets/ZOLBI_Ad.png", 560, 560,
              "ZOLBI TV panel \"恭喜！打卡成功\" with the cast cheering (shake task)"),
      strip("assets/checkin_cancel_btn.png", 260, 100, 2,
            "Grey-brown \"放棄\" button of the quiz lottery form: rest, pressed"),
      strip("assets/checkin_send_btn.png", 260, 100, 2,
            "Yellow \"送出\" button of the quiz lottery form: rest, pressed"),
      strip("assets/send_infos_btn.png", 560, 100, 2,
            "Wide yellow \"送出\" button of the reward-box lottery form: rest, pressed"),
      strip("assets/input_box.png", 560, 80, 2,
            "White rounded text field: at rest, being edited (yellow outline)"),
  };
  list.insert(list.end(), checkIn.begin(), checkIn.end());
}

void addGames(std::vector<Asset>& list) {
  // Numbered row by row, three states to a game: counting games from 0, game 2 (the wheel) has
  // frames 7, 8 and 9 for open, pressed and locked.
  std::vector<Frame> menuButtons;
  for (int game = 0; game < 4; ++game) {
    // Rows are 264 apart for tiles 260 high, leaving 4 pixels between them; the last starts at 792
    // and ends at 1052, the sheet's height.
    const auto buttons = row(3, 0, game * 264, 260, 260);
    menuButtons.insert(menuButtons.end(), buttons.begin(), buttons.end());
  }
  // In the progress sheet bar_level_empty is frame 1 though it lies below bar_level_full. The
  // rainbow letters take frames 1 to 19, in rows of ten and nine, so the characters are 20 to 25.
  // In the ghost sheet the characters differ in height but share a bottom edge at y 200 (6 + 194,
  // 32 + 168, 0 + 200), and the ghosts are 9 to 13. The wheel sheet has ingredients at 1 to 6, the
  // wheel at 7 and meals at 8 to 13.
  const std::initializer_list<Asset> games = {
      table("assets/game_menu_btn.png", 780, 1052, menuButtons,
            "Game menu tiles, one row per game (rainbow, ghost, wheel, worm): open, pressed, "
            "locked"),
      strip("assets/game_status_marks.png", 80, 80, 2,
            "Result marks: green tick (passed), pink cross (not passed)"),
      strip("assets/game_starer_btn.png", 560, 100, 2,
            "Wide yellow \"開始遊戲\" start button: rest, pressed"),
      table("assets/progress_bar_sheet.png", 840, 450,
            {{0, 150, 840, 150, "bar_level_empty"},
             {0, 0, 840, 150, "bar_level_full"},
             {310, 309, 132, 132, "circle_bar"},
             {158, 309, 132, 132, "circle_bar_mask"},
             {0, 300, 150, 150, "circle_bar_background"}},
            "Stage bar empty and full, the clock's half ring, its half mask and its dial"),
      mask("assets/mask_frame_328x328.png", 328, 328,
           "Stage bar mask: white 320 x 320 opening centred in a 4-pixel black border"),
      mask("assets/mask_circle.png", 140, 140,
           "Clock mask: left half white, right half black, centred on the half ring"),
      picture("assets/game/game1_bg.png", 640, 1138,
              "Rainbow Rain: rain clouds, a rainbow and a meadow"),
      picture("assets/game/game2_bg.png", 640, 1138,
              "Glowing Ghosts: starry night, moon and dark hills"),
      picture("assets/game/game3_bg.png", 640, 1138,
              "Happy Turn: a diner with a checked floor and a counter"),
      picture("assets/game/game4_bg.png", 640, 1138,
              "Cavity Worms: the donkey's wide-open mouth with a ring of twenty teeth"),
      table("assets/game/game1_elements.png", 1080, 280,
            join({row(10, 0, 0, 50, 50), row(9, 0, 50, 50, 50), row(6, 0, 100, 180, 180)}),
            "Rainbow letters A to S; characters donkey, bear and bunny, each grey then coloured"),
      table("assets/game/game2_elements.png", 1280, 400,
            join({row(2, 0, 6, 160, 194), row(2, 320, 32, 160, 168), row(2, 640, 0, 160, 200),
                  row(2, 960, 32, 160, 168), row(5, 0, 200, 156, 200)}),
            "Donkey, chick, bunny and bear, each unhurt then hit; five glowing ghosts"),
      table("assets/game/game3_elements.png", 1080, 804,
            join({row(6, 0, 0, 124, 124), {{0, 124, 500, 500}}, row(6, 0, 624, 180, 180)}),
            "Potato, tomato, cheese, lettuce, bun, egg; the turning wheel; three kids' meals, "
            "each unfinished then finished"),
      strip("assets/game/game4_elements.png", 88, 100, 2, "Two cavity worms: green, purple"),
      strip("assets/game/games_passed_btn.png", 560, 100, 2,
            "Wide \"確定\" button for the green success screen: rest, pressed"),
      strip("assets/game/games_failed_btn.png", 560, 100, 2,
            "Wide \"確定\" button for the pink failure screen: rest, pressed"),
      picture("assets/game/games_passed_pic.png", 560, 560,
              "\"恭喜過關！\" with the cast cheering under confetti"),
      picture("assets/game/games_failed_pic.png", 560, 560,
              "\"再接再厲！\" with the cast looking sad, and a cheer-up heart"),
      picture("assets/game/tenzaku_ad.png", 560, 560,
              "Partner panel \"恭喜過關！\" with the Tenzaku rainbow candy"),
  };
  list.insert(list.end(), games.begin(), games.end());
}

void addRewards(std::vector<Asset>& list) {
  const std::initializer_list<Asset> rewards = {
      strip("assets/score_type_btn_sheet.png", 320, 80, 2,
            "Tab of the reward box, rounded at its right end (the left tab turns it by 180 "
            "degrees): not selected, selected"),
      strip("assets/score_game_sticker.png", 102, 102, 3,
            "Game sticker: not yet (dashed), passed (gold star), failed or missed (grey)"),
      strip("assets/score_camera_btn1.png", 560, 100, 2,
            "Camera button \"糖果屋拍貼\" in candy pink: rest, pressed"),
      strip("assets/score_camera_btn2.png", 560, 100, 2,
            "Camera button \"馬戲團拍貼\" in circus red: rest, pressed"),
      strip("assets/score_camera_btn3.png", 560, 100, 2,
            "Camera button \"水果星拍貼\" in fruit green: rest, pressed"),
      strip("assets/lottery_btn.png", 560, 100, 5,
            "Lottery button: locked, \"參加抽獎\", used-entry slots, pressed, \"抽獎活動已結束\""),
      strip("assets/numbers_of_lottery.png", 80, 80, 4,
            "Lottery entry marks, stamps of the check-in counts 3, 7, 14 and 21"),
      strip("assets/normal_btn.png", 560, 100, 2,
            "Plain wide button without a label: rest, pressed"),
      picture("assets/text_box_for_FB.png", 640, 380,
              "Notepad frame around a 560 x 240 writing area for the share text"),
      mask("assets/photomask.png", 520, 776,
           "Photo mask: white 512 x 768 opening centred in a 4-pixel black border"),
  };
  list.insert(list.end(), rewards.begin(), rewards.end());
  for (int day = 1; day <= 21; ++day) {
    // The day goes into the path without a leading zero, from score_checkIn_sticker1.png to
    // score_checkIn_sticker21.png; the spelling matters because find compares whole paths.
    const std::string n = std::to_string(day);
    list.push_back(strip("assets/score_checkIn_sticker" + n + ".png", 102, 102, 4,
                         "Check-in sticker of day " + n + ": not yet, earned, missed, pressed"));
  }
  for (int day = 1; day <= 21; ++day) {
    const std::string n = std::to_string(day);
    list.push_back(picture("assets/checkinpics/pic_" + n + ".png", 720, 1280,
                           "Check-in reward picture of day " + n +
                               ": a character with the day's motif, \"第 " + n + " 天\""));
  }
  // One theme per group, read at index group - 1, so group 2 is the circus. Raising the number of
  // groups below needs a further theme here, or the lookup would run past the end.
  const char* themes[] = {"candy house", "circus", "fruit planet"};
  for (int group = 1; group <= 3; ++group) {
    for (int i = 1; i <= 5; ++i) {
      // Kept without an extension because two entries are made from it: group 2, frame 3 gives
      // ZOLBI_Frames_2-3.png and ZOLBI_Frames_2-3_thumb.png.
      const std::string name =
          "assets/pic_frames/ZOLBI_Frames_" + std::to_string(group) + "-" + std::to_string(i);
      const std::string theme = themes[group - 1];
      list.push_back(picture(
          name + ".png", 512, 768,
          "Photo frame " + std::to_string(i) + " of the " + theme + " group, clear in the middle"));
      list.push_back(
          strip(name + "_thumb.png", 128, 128, 2,
                "Thumbnail of " + theme + " frame " + std::to_string(i) + ": normal, selected"));
    }
  }
}

void addSounds(std::vector<Asset>& list) {
  // Lengths are in seconds: the short effects last at most 2, and each background tune is listed
  // at 64.
  const std::initializer_list<Asset> sounds = {
      sound("assets/sounds/buttonClick.mp3", 0.12, "Soft wooden click"),
      sound("assets/sounds/succeed.mp3", 1.6, "Rising major chime with sparkle"),
      sound("assets/sounds/failed.mp3", 1.5, "Falling \"wah-wah\" trombone"),
      sound("assets/sounds/game_buttonClick.mp3", 0.25, "Bright two-note blip"),
      sound("assets/sounds/game_part_finished.mp3", 0.7, "Quick rising arpeggio"),
      sound("assets/sounds/game1_rain.mp3", 2.0, "Rain hiss with drops"),
      sound("assets/sounds/game2_manHit.mp3", 0.35, "Cartoon bonk"),
      sound("assets/sounds/game2_boneClick.mp3", 0.15, "Short pop"),
      sound("assets/sounds/game3_rotate.mp3", 0.5, "Whoosh with a ratchet"),
      sound("assets/sounds/game4_wormClick.mp3", 0.2, "Squishy pop"),
      sound("assets/sounds/game4_wormAppear.mp3", 0.3, "Springy boing"),
      sound("assets/sounds/app_background.mp3", 64, "Gentle marimba tune for menus and lists"),
      sound("assets/sounds/game_background.mp3", 64,
            "Bouncy tune for the game menu and check-in tasks"),
      sound("assets/sounds/game1_background.mp3", 64, "Rainbow Rain: sparkling bell tune"),
      sound("assets/sounds/game2_background.mp3", 64, "Glowing Ghosts: playful spooky tune"),
      sound("assets/sounds/game3_background.mp3", 64, "Happy Turn: fast chiptune"),
      sound("assets/sounds/game4_background.mp3", 64, "Cavity Worms: plucky march"),
  };
  list.insert(list.end(), sounds.begin(), sounds.end());
}

// These calls fix the order in which all lists the assets; find does not depend on it unless a
// path occurs twice.
std::vector<Asset> build() {
  std::vector<Asset> list;
  addCommon(list);
  addCheckIn(list);
  addGames(list);
  addRewards(list);
  addSounds(list);
  return list;
}

}  // namespace

const std::vector<Asset>& all() {
  // A function-local static is built by the first call and only once, even if several threads
  // arrive together. Being const, it does not reallocate later, which is what lets find hand out
  // pointers.
  static const std::vector<Asset> catalog = build();
  return catalog;
}

const Asset* find(std::string_view path) {
  const auto& list = all();
  // A linear scan over the whole path, capitals included; if two entries shared a path, the first
  // would win.
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const Asset& a) { return a.path == path; });
  return it == list.end() ? nullptr : &*it;
}

std::vector<Frame> frames(std::string_view path) {
  const Asset* asset = find(path);
  // An unknown path and an asset without frames both give an empty vector, so a caller that must
  // tell them apart needs find. The result is a copy.
  return asset == nullptr ? std::vector<Frame>{} : asset->frames;
}

std::optional<int> FrameTable::getFrameIndex(std::string_view name) const {
  // The empty name is refused up front because unnamed frames store an empty name; without this
  // check it would match frame 1 of an ordinary strip.
  if (asset_ == nullptr || name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < asset_->frames.size(); ++i) {
    // Adding 1 turns the vector position into the frame number: circle_bar is at position 2 of the
    // progress sheet, so the answer is 3.
    if (asset_->frames[i].name == name) return static_cast<int>(i) + 1;
  }
  return std::nullopt;
}

std::pair<int, int> FrameTable::frameSize(int index) const {
  // The index is tested as a signed number before the cast below, so 0 and negatives are refused
  // instead of wrapping to a huge position. For a sheet of two frames only 1 and 2 pass.
  if (asset_ == nullptr || index < 1 || index > static_cast<int>(asset_->frames.size())) {
    return {0, 0};
  }
  const Frame& frame = asset_->frames[static_cast<std::size_t>(index - 1)];
  return {frame.width, frame.height};
}

const FrameTable& image_sheet() {
  // The path is looked up once, on the first call, which also builds the catalog if nothing else
  // has.
  static const FrameTable table("assets/progress_bar_sheet.png");
  return table;
}

}  // namespace app::assets

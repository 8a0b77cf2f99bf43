// The reward box's pictures: tabs, check-in and game stickers, camera and lottery buttons,
// the lottery entry marks, and the 21 check-in reward pictures.
#include <array>
#include <numbers>
#include <string>

#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

// What each check-in day's sticker and reward picture show.
struct Day {
  Motif motif;
  Character who;
  Rgb colour;
  art::Backdrop scene;
  const char* cheer;
};

// Entry 0 is day 1, and the order of the rows is the order of the days. The stickers use the motif
// and colour; the reward pictures use all five fields. Callers look up day - 1 unchecked, so days
// must be 1 to 21.
const std::array<Day, 21>& days() {
  static const std::array<Day, 21> table = {{
      {Motif::star, Character::dedu, palette::yellow, art::Backdrop::meadow, "好的開始！"},
      {Motif::apple, Character::bear, palette::red, art::Backdrop::fruit, "天天有精神！"},
      {Motif::balloon, Character::bunny, palette::pink, art::Backdrop::circus, "飛得好高！"},
      {Motif::sun, Character::chick, palette::orange, art::Backdrop::meadow, "早安太陽！"},
      {Motif::strawberry, Character::dedu, palette::red, art::Backdrop::candy, "甜甜蜜蜜！"},
      {Motif::rainbow, Character::bear, palette::blue, art::Backdrop::rain, "雨後彩虹！"},
      {Motif::heart, Character::bunny, palette::pink, art::Backdrop::stage, "一週滿分！"},
      {Motif::fish, Character::chick, palette::blue, art::Backdrop::meadow, "游來游去！"},
      {Motif::lollipop, Character::dedu, palette::pink, art::Backdrop::candy, "好好吃！"},
      {Motif::moon, Character::bear, palette::purple, art::Backdrop::night, "晚安月亮！"},
      {Motif::flower, Character::bunny, palette::green, art::Backdrop::meadow, "花開了！"},
      {Motif::banana, Character::chick, palette::yellow, art::Backdrop::fruit, "香蕉能量！"},
      {Motif::note, Character::dedu, palette::purple, art::Backdrop::stage, "一起唱歌！"},
      {Motif::gift, Character::bear, palette::red, art::Backdrop::circus, "兩週達成！"},
      {Motif::cupcake, Character::bunny, palette::pink, art::Backdrop::candy, "點心時間！"},
      {Motif::grapes, Character::chick, palette::purple, art::Backdrop::fruit, "一串好運！"},
      {Motif::cloud, Character::dedu, palette::blue, art::Backdrop::rain, "軟綿綿！"},
      {Motif::watermelon, Character::bear, palette::green, art::Backdrop::fruit, "清涼一夏！"},
      {Motif::icecream, Character::bunny, palette::pink, art::Backdrop::candy, "冰冰涼涼！"},
      {Motif::planet, Character::chick, palette::orange, art::Backdrop::night, "飛向星球！"},
      {Motif::camera, Character::dedu, palette::yellow, art::Backdrop::stage, "全部完成！"},
  }};
  return table;
}

void dashedCircle(cairo_t* cr, Box b) {
  art::ellipsePath(cr, b.cx(), b.cy(), b.w / 2, b.h / 2);
  art::setColor(cr, art::rgb(255, 250, 246));
  // Keeps the circle as the current path so that the dashed stroke below can reuse it.
  cairo_fill_preserve(cr);
  const double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  art::setColor(cr, palette::sugarbrown);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The dash pattern would otherwise stay on for whatever is drawn next.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void numberBadge(cairo_t* cr, Box b, int number, Rgb fill) {
  // Takes the lower right corner: 0.62 and 0.38 add up to 1, so in a box of 100 the badge covers
  // 62 to 100 both ways.
  const Box badge = {b.x + b.w * 0.62, b.y + b.h * 0.62, b.w * 0.38, b.h * 0.38};
  art::ellipsePath(cr, badge.cx(), badge.cy(), badge.w / 2, badge.h / 2);
  art::fillOutlined(cr, fill, 3, palette::white);
  art::caption(cr, std::to_string(number), badge.cx(), badge.cy(), badge.w * 0.8,
               {badge.h * 0.62, palette::white, 0});
}

// Check-in sticker frames: 1 not yet, 2 earned, 3 missed, 4 pressed.
void checkInSticker(cairo_t* cr, Box frame, int state, int day) {
  const Day& theme = days()[day - 1];
  const Box b = frame.inset(5);
  // A day not yet reached shows only its number, which leaves its motif a surprise, and none of
  // the code below applies to it.
  if (state == 1) {
    dashedCircle(cr, b);
    art::caption(cr, std::to_string(day), b.cx(), b.cy(), b.w * 0.7,
                 {b.h * 0.42, palette::sugarbrown, 0});
    return;
  }
  const bool missed = state == 3;
  // A pressed sticker gets a smaller face. The motif and the badge are placed from this face, so
  // they shrink with it.
  const Box face = state == 4 ? b.inset(4) : b;
  // Missed is tested first, then pressed; any other number gets the earned look in the day's own
  // colour.
  const Rgb colour = missed       ? art::rgb(215, 210, 210)
                     : state == 4 ? art::darker(theme.colour, 0.15)
                                  : theme.colour;
  art::ellipsePath(cr, face.cx(), face.cy(), face.w / 2, face.h / 2);
  art::fillOutlined(cr, art::lighter(colour, 0.45), 5,
                    missed ? palette::sugarbrown : palette::darkbrown);
  // The motif goes through a layer so that a missed day can fade it evenly to 30%. The badge is
  // drawn afterwards and keeps its full strength.
  cairo_push_group(cr);
  art::motif(cr, theme.motif, face.inset(face.w * 0.18));
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, missed ? 0.3 : 1);
  numberBadge(cr, face, day, missed ? palette::sugarbrown : palette::red);
}

void gameSticker(cairo_t* cr, Box frame, int state) {
  const Box b = frame.inset(5);
  if (state == 1) {
    dashedCircle(cr, b);
    art::caption(cr, "?", b.cx(), b.cy(), b.w * 0.6, {b.h * 0.5, palette::sugarbrown, 0});
    return;
  }
  // Only state 2 counts as passed; every number other than 1 and 2 gives the grey star.
  const bool passed = state == 2;
  art::ellipsePath(cr, b.cx(), b.cy(), b.w / 2, b.h / 2);
  art::fillOutlined(cr, passed ? art::lighter(palette::yellow, 0.5) : art::rgb(225, 220, 220), 5,
                    passed ? palette::darkbrown : palette::sugarbrown);
  art::starPath(cr, b.cx(), b.cy() + 2, b.w * 0.36, b.w * 0.16, 5);
  art::fillOutlined(cr, passed ? palette::yellow : art::rgb(200, 194, 194), 4,
                    passed ? palette::darkbrown : palette::sugarbrown);
}

// The tab, rounded at its right end only; the left tab shows it turned by 180 degrees.
void tab(cairo_t* cr, Box frame, ButtonState state) {
  // The sheet's second frame, which stateOfFrame calls pressed, is the selected tab here. The rest
  // and locked states look the same.
  const bool selected = state == ButtonState::pressed;
  // Leaves 2 units free on the left, 6 on the right and 6 above and below, so the outline stays
  // inside the frame's clip.
  const Box b = {frame.x + 2, frame.y + 6, frame.w - 8, frame.h - 12};
  const double r = b.h / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, b.x, b.y);
  // Cairo draws the upper edge by itself, as a line from the current point to the start of the
  // arc. The half circle then turns clockwise down the right end, and closing the path makes the
  // straight left side.
  cairo_arc(cr, b.x + b.w - r, b.y + r, r, -pi / 2, pi / 2);
  cairo_line_to(cr, b.x, b.y + b.h);
  cairo_close_path(cr);
  art::fillOutlined(cr, selected ? art::rgb(150, 86, 76) : palette::cream, 5);
}

Paint cameraButton(std::string label, Rgb colour) {
  // The label is a string copied into the painter, so it does not depend on the caller's text
  // living on.
  return buttonSheet([label, colour](cairo_t* cr, Box box, ButtonState state) {
    const Box face = art::buttonFace(cr, box, colour, state, box.h * 0.42);
    art::motif(cr, Motif::camera, {face.x + 16, face.y + 2, face.h - 4, face.h - 4});
    // The caption moves right by half the face height to make room for the square camera picture.
    // On a face 300 by 80 the camera covers 16 to 92, and the text is centred at 190 with 180 to
    // use, so it spans 100 to 280.
    art::caption(cr, label, face.cx() + face.h / 2, face.cy(), face.w - face.h - 40,
                 {face.h * 0.6, palette::white, 4});
  });
}

// Round places where the lottery marks (80 units) go over the button.
void markSlot(cairo_t* cr, double cx, double cy) {
  // Half-transparent white lets the button's colour show through the empty place.
  art::ellipsePath(cr, cx, cy, 34, 34);
  art::fillOutlined(cr, art::withAlpha(palette::white, 0.4), 3,
                    art::withAlpha(palette::white, 0.8));
}

// Lottery frames: 1 locked, 2 an entry open, 3 no entry open now, 4 pressed, 5 over.
void lotteryButton(cairo_t* cr, Box frame, int state) {
  const art::TextStyle words{40, palette::white, 4};
  // Both closed states share the greyed face and the shifted caption; only the first one carries a
  // padlock and the hint about three check-ins.
  if (state == 1 || state == 5) {
    const Box face = art::buttonFace(cr, frame, palette::yellow, ButtonState::locked, 42);
    if (state == 1) padlock(cr, {face.x + 12, face.y + 4, face.h - 8, face.h - 8});
    art::caption(cr, state == 1 ? "打卡 3 次就能抽獎" : "抽獎活動已結束", face.cx() + 30, face.cy(),
                 face.w - 130, words);
    return;
  }
  if (state == 3) {
    const Box face = art::buttonFace(cr, frame, palette::sugarbrown, ButtonState::rest, 42);
    art::caption(cr, "已參加", frame.x + 68, face.cy(), 100, {30, palette::white, 3});
    // Four places, one for each count in lotteryMark, 110 apart and measured from the frame, not
    // the face. The label may reach from 18 to 118, and the first place starts at 170 - 34 = 136,
    // so they do not touch.
    for (double x : {170.0, 280.0, 390.0, 500.0}) markSlot(cr, frame.x + x, face.cy());
    return;
  }
  // States 2 and 4 differ only in the face. The heights below come from face.cy(), so the place
  // and the words move with a pressed face.
  const Box face = art::buttonFace(cr, frame, palette::orange,
                                   state == 4 ? ButtonState::pressed : ButtonState::rest, 42);
  markSlot(cr, frame.x + 60, face.cy());
  art::caption(cr, "參加抽獎！", face.cx() + 50, face.cy(), face.w - 160, words);
}

void lotteryMark(cairo_t* cr, Box frame, int state) {
  // Four entries, so the sheet may have at most four frames; frame 3 shows 14.
  static const char* counts[] = {"3", "7", "14", "21"};
  const Box b = frame.inset(6);
  // Twelve points with an inner radius close to the outer one make a seal with shallow notches: a
  // width of 68 gives radii of 34 and about 29.
  art::starPath(cr, b.cx(), b.cy(), b.w / 2, b.w * 0.43, 12);
  art::fillOutlined(cr, palette::red, 3, palette::white);
  art::caption(cr, counts[state - 1], b.cx(), b.cy(), b.w * 0.7, {b.h * 0.5, palette::white, 0});
}

// Turns a plain function into a sheet painter that receives the raw frame number instead of a
// button state, for sheets whose frames mean something other than rest, pressed and locked. It
// takes a function pointer, so a lambda passed here must not capture anything.
Paint framed(void (*draw)(cairo_t*, Box, int)) {
  return [draw](art::Canvas& canvas, const app::assets::Asset& asset) {
    eachFrame(canvas, asset, [&](int frame, Box box) { draw(canvas.cr(), box, frame); });
  };
}

void rewardPicture(art::Canvas& canvas, int day) {
  cairo_t* cr = canvas.cr();
  const Day& theme = days()[day - 1];
  const Box b = canvas.box();
  // The layers go from back to front, and the vertical positions below are fixed, so the picture
  // relies on one canvas size. The name plate spans x 110 to 610 around 360, which matches the
  // centred text on a canvas 720 wide.
  art::backdrop(cr, theme.scene, b);
  art::roundedRectPath(cr, b.inset(24), 60);
  art::setColor(cr, palette::white);
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  art::rainbowCaption(cr, "第 " + std::to_string(day) + " 天", b.cx(), 170, b.w * 0.8, 120);
  art::caption(cr, theme.cheer, b.cx(), 300, b.w * 0.8, {76, palette::white, 8});
  // The disc reaches from y 450 to 950 and gives the motif a calm ground against the scene.
  art::ellipsePath(cr, b.cx(), 700, 250, 250);
  art::fillOutlined(cr, art::withAlpha(art::lighter(theme.colour, 0.5), 0.85), 10, palette::white);
  art::motif(cr, theme.motif, {b.cx() - 170, 470, 340, 340});
  // Drawn after the motif, whose box ends at y 810, so the character stands in front of its lowest
  // 75 units. Its own box ends at 1135, just above the plate at 1150.
  art::character(cr, theme.who, {b.cx() - 200, 735, 400, 400}, art::Mood::cheer);
  art::roundedRectPath(cr, {110, 1150, 500, 80}, 40);
  art::fillOutlined(cr, palette::white, 6);
  art::caption(cr, "ZOLBI DEDU 打卡成功", b.cx(), 1190, 460, {40, palette::darkbrown, 0});
}

}  // namespace

void addRewardPainters(PainterTable& t) {
  // tab receives a button state, so it goes through buttonSheet; the stickers and the lottery
  // sheets need the frame number and go through framed.
  t.add("assets/score_type_btn_sheet.png", buttonSheet(tab));
  t.add("assets/score_game_sticker.png",
        framed([](cairo_t* cr, Box box, int frame) { gameSticker(cr, box, frame); }));
  t.add("assets/score_camera_btn1.png", cameraButton("糖果屋拍貼", art::rgb(255, 140, 180)));
  t.add("assets/score_camera_btn2.png", cameraButton("馬戲團拍貼", palette::red));
  t.add("assets/score_camera_btn3.png", cameraButton("水果星拍貼", palette::leaf));
  t.add("assets/lottery_btn.png", framed(lotteryButton));
  t.add("assets/numbers_of_lottery.png", framed(lotteryMark));
  // Each day adds a sticker sheet and a full reward picture. The day is captured by value because
  // the painters run after the loop is over, while the inner lambda may use references since
  // eachFrame calls it before returning.
  for (int day = 1; day <= 21; ++day) {
    const std::string n = std::to_string(day);
    t.add("assets/score_checkIn_sticker" + n + ".png",
          [day](art::Canvas& canvas, const app::assets::Asset& asset) {
            eachFrame(canvas, asset,
                      [&](int frame, Box box) { checkInSticker(canvas.cr(), box, frame, day); });
          });
    t.add("assets/checkinpics/pic_" + n + ".png",
          [day](art::Canvas& canvas, const app::assets::Asset&) { rewardPicture(canvas, day); });
  }
}

}  // namespace assetgen

// The app's own scenes: the home and plain backgrounds, the picture banner, the stand-in
// video thumbnail and the share text frame.
#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

void homeBackground(art::Canvas& canvas, const app::assets::Asset&) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  art::backdrop(cr, art::Backdrop::meadow, b);
  art::rainbowCaption(cr, "ZOLBI DEDU", b.cx(), 150, b.w * 0.86, 92);
  art::caption(cr, "ZOLBI TV 兒童頻道", b.cx(), 236, b.w * 0.8,
               {34, palette::darkbrown, 4, palette::white});
}

// The cast that peeks over the hills, drawn apart from the meadow so that the home scene can
// stand it just above the banner on every screen shape.
void homeCast(art::Canvas& canvas, const app::assets::Asset&) {
  const Character cast[] = {Character::bear, Character::dedu, Character::bunny, Character::chick};
  for (int i = 0; i < 4; ++i) {
    const double x = 40 + i * 148;
    art::character(canvas.cr(), cast[i], {x, 20 - (i % 2) * 20.0, 120, 150}, Mood::happy);
  }
}

void plainBackground(art::Canvas& canvas, const app::assets::Asset&) {
  art::backdrop(canvas.cr(), art::Backdrop::dots, canvas.box());
}

void bannerAd(art::Canvas& canvas, const app::assets::Asset&) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  cairo_rectangle(cr, 0, 0, b.w, b.h);
  art::setVerticalGradient(cr, b, art::rgb(255, 226, 120), palette::yellow);
  cairo_fill(cr);
  art::character(cr, Character::dedu, {12, 8, 80, 92}, Mood::cheer);
  art::rainbowCaption(cr, "ZOLBI TV", 210, b.cy(), 200, 46);
  art::caption(cr, "官方網站", 410, b.cy(), 180, {40, palette::darkbrown, 0});
  art::roundedRectPath(cr, {510, 24, 112, 52}, 26);
  art::fillOutlined(cr, palette::red, 3, palette::white);
  art::caption(cr, "GO!", 566, 50, 90, {30, palette::white, 0});
}

void defaultThumbnail(art::Canvas& canvas, const app::assets::Asset& asset) {
  eachFrame(canvas, asset, [&](int frame, Box box) {
    art::card(canvas.cr(), box, {"ZOLBI TV", art::Motif::television, art::rgb(130, 196, 246)},
              frame == 2);
  });
}

void shareTextFrame(art::Canvas& canvas, const app::assets::Asset&) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  const Box face = art::panel(cr, b.inset(6), palette::yellow, 40);
  // The writing area of the text box (560 x 240, centred) is a ruled white sheet.
  const Box sheet = {b.cx() - 290, b.cy() - 130, 580, 260};
  art::roundedRectPath(cr, sheet, 24);
  art::fillOutlined(cr, palette::white, 4);
  const app::assets::RuledLines& rules = app::assets::shareTextLines;
  for (int rule = 0; rule < rules.count; ++rule) {
    const double y = b.cy() - 120 + rules.firstBaseline + rule * rules.pitch;
    cairo_new_path(cr);
    cairo_move_to(cr, sheet.x + 24, y);
    cairo_line_to(cr, sheet.x + sheet.w - 24, y);
    art::setColor(cr, art::withAlpha(palette::pink, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  for (double x : {face.x + 40, face.x + face.w - 40}) {
    art::motif(cr, art::Motif::heart, {x - 18, face.y + 2, 36, 36});
  }
}

}  // namespace

void addScenePainters(PainterTable& t) {
  t.add("assets/00_1_home_bg.png", homeBackground);
  t.add("assets/00_1_home_cast.png", homeCast);
  t.add("assets/main_bg.png", plainBackground);
  t.add("assets/banner_ad.jpg", bannerAd);
  t.add("assets/tvshow_default.png", defaultThumbnail);
  t.add("assets/text_box_for_FB.png", shareTextFrame);
}

}  // namespace assetgen

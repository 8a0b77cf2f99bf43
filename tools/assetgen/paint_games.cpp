// The game menu tiles, the four game backgrounds and the result pictures.
#include <array>

#include "tools/assetgen/paint_kit.h"

namespace assetgen {

namespace {

struct MenuTile {
  Rgb colour;
  art::Motif motif;
};

void gameMenuTiles(art::Canvas& canvas, const app::assets::Asset& asset) {
  // One row per game: open, pressed, locked.
  const std::array<MenuTile, 4> games = {{{art::rgb(130, 196, 246), art::Motif::rainbow},
                                          {palette::purple, art::Motif::ghost},
                                          {palette::orange, art::Motif::fries},
                                          {palette::green, art::Motif::worm}}};
  eachFrame(canvas, asset, [&](int frame, Box box) {
    // Three frames per game: frame 8 gives (8 - 1) / 3 = 2, the orange tile with fries. Four games
    // allow at most 12 frames.
    const MenuTile& game = games[(frame - 1) / 3];
    // The column is brought back to 1, 2 or 3 because stateOfFrame knows only the numbers of a
    // single row. Frame 8 gives 7 % 3 + 1 = 2, pressed; passing 8 itself would give the rest
    // state.
    tile(canvas.cr(), box, game.colour, stateOfFrame((frame - 1) % 3 + 1),
         [&](Box icon) { art::motif(canvas.cr(), game.motif, icon); });
  });
}

Paint background(art::Backdrop scene) {
  // The scene is captured by value because the returned painter outlives this call.
  return [scene](art::Canvas& canvas, const app::assets::Asset&) {
    art::backdrop(canvas.cr(), scene, canvas.box());
  };
}

void confetti(cairo_t* cr, Box b) {
  for (int i = 0; i < 28; ++i) {
    const art::Spot spot = art::scatter(i);
    const double x = b.x + spot.x * b.w;
    // The extra 0.55 squeezes the pieces towards the top of the box.
    const double y = b.y + spot.y * b.h * 0.55;
    // Saved on each pass, since otherwise the shifts and turns of all earlier pieces would add up.
    art::Saved saved(cr);
    cairo_translate(cr, x, y);
    // Turning after the shift, with the piece drawn around the origin, spins each one about its
    // own middle.
    cairo_rotate(cr, i * 0.7);
    art::roundedRectPath(cr, {-7, -4, 14, 8}, 3);
    art::fillOutlined(cr, art::rainbow(i), 0);
  }
}

// A result panel: a headline over the cast in one mood, with optional decorations.
void resultPanel(art::Canvas& canvas, Rgb colour, const char* headline, Mood mood,
                 art::Backdrop scene) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  const Box face = art::panel(cr, b.inset(4), colour, 48);
  {
    // The clip ends with this block, so the headline and the characters can reach past the rounded
    // scene.
    art::Saved saved(cr);
    art::roundedRectPath(cr, face.inset(14), 36);
    cairo_clip(cr);
    art::backdrop(cr, scene, face);
    if (mood == Mood::cheer) confetti(cr, face);
  }
  art::caption(cr, headline, b.cx(), 110, 470, {86, palette::red, 9, palette::white});
  const Character cast[] = {Character::bear, Character::dedu, Character::bunny, Character::chick};
  for (int i = 0; i < 4; ++i) {
    // The boxes start at 40, 160, 280 and 400, and every second one is 20 lower. They span 40 to
    // 520 around 280, so they line up with the centred headline only on a canvas 560 wide.
    const double x = 40 + i * 120;
    art::character(cr, cast[i], {x, 250 + (i % 2) * 20.0, 120, 230}, mood);
  }
}

void passedPicture(art::Canvas& canvas, const app::assets::Asset&) {
  resultPanel(canvas, palette::yellow, "恭喜過關！", Mood::cheer, art::Backdrop::stage);
}

void failedPicture(art::Canvas& canvas, const app::assets::Asset&) {
  resultPanel(canvas, palette::white, "再接再厲！", Mood::sad, art::Backdrop::rain);
  // Placed above the box of the last character, which starts at y 270, and drawn after the panel
  // so that it stays on top.
  art::motif(canvas.cr(), art::Motif::heart, {470, 180, 70, 70});
}

void partnerPicture(art::Canvas& canvas, const app::assets::Asset&) {
  cairo_t* cr = canvas.cr();
  const Box b = canvas.box();
  const Box face = art::panel(cr, b.inset(4), palette::pink, 48);
  {
    art::Saved saved(cr);
    art::roundedRectPath(cr, face.inset(14), 36);
    cairo_clip(cr);
    art::backdrop(cr, art::Backdrop::candy, face);
    confetti(cr, face);
  }
  art::caption(cr, "恭喜過關！", b.cx(), 100, 470, {80, palette::red, 9, palette::white});
  art::motif(cr, art::Motif::rainbow, {60, 170, 200, 200});
  art::motif(cr, art::Motif::candy, {250, 190, 250, 180});
  // The plate covers y 400 to 520 and must be drawn before the two captions at 440 and 490 that
  // sit on it.
  art::roundedRectPath(cr, {50, 400, 460, 120}, 50);
  art::fillOutlined(cr, palette::white, 6);
  art::rainbowCaption(cr, "Tenzaku", b.cx(), 440, 300, 48);
  art::caption(cr, "彩虹糖 送給過關的你", b.cx(), 490, 400, {30, palette::darkbrown, 0});
}

}  // namespace

void addGamePainters(PainterTable& t) {
  t.add("assets/game_menu_btn.png", gameMenuTiles);
  // background runs now and hands back a painter for its scene, while the pictures below register
  // their functions directly.
  t.add("assets/game/game1_bg.png", background(art::Backdrop::rain));
  t.add("assets/game/game2_bg.png", background(art::Backdrop::night));
  t.add("assets/game/game3_bg.png", background(art::Backdrop::diner));
  t.add("assets/game/game4_bg.png", background(art::Backdrop::mouth));
  t.add("assets/game/games_passed_pic.png", passedPicture);
  t.add("assets/game/games_failed_pic.png", failedPicture);
  t.add("assets/game/tenzaku_ad.png", partnerPicture);
}

}  // namespace assetgen

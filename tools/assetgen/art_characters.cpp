// The show's four characters, drawn as round chibi figures in a design space 100 units wide
// with the origin at the feet (y grows downwards, so the head is at negative y).
#include <cmath>
#include <numbers>

#include "tools/assetgen/art.h"

namespace art {

namespace {

// Draws a cast member by scaling the context to design units, then stacking ellipses and short
// strokes from back to front. character picks the colours and height from speciesOf, and a Figure
// carries the context and the mood through the parts they all share: body, head, cheeks, eyes,
// mouth and extras. Free functions add what differs, with ears or tuft before the body and the
// muzzle, nose or beak after the eyes. The figure's sizes and outlines are in design units, so
// they grow with the box.
constexpr double line = 3.2;
constexpr double pi = std::numbers::pi;

struct Species {
  Rgb body;
  Rgb belly;
  double height;  // design units from the feet to the top of the ears
};

Species speciesOf(Character who) {
  switch (who) {
    case Character::dedu:
      return {rgb(186, 164, 222), rgb(246, 236, 250), 120};
    case Character::bear:
      return {rgb(214, 150, 92), rgb(250, 222, 186), 110};
    case Character::bunny:
      return {rgb(255, 208, 222), rgb(255, 246, 248), 136};
    case Character::chick:
      return {rgb(255, 214, 72), rgb(255, 240, 170), 110};
  }
  return {palette::grey, palette::white, 110};
}

// Borrows the context, which must already be moved and scaled by character, and keeps the mood
// that its methods switch on.
class Figure {
 public:
  Figure(cairo_t* cr, Mood mood) : cr_(cr), mood_(mood) {}

  // blob applies this to its fill, so parts drawn with fillOutlined directly must call it
  // themselves if they are to lose their colour in the grey mood. Outlines keep their brown.
  Rgb tone(Rgb c) const { return mood_ == Mood::grey ? greyed(c) : c; }

  void blob(double cx, double cy, double rx, double ry, Rgb fill, double outline = line) {
    ellipsePath(cr_, cx, cy, rx, ry);
    fillOutlined(cr_, tone(fill), outline);
  }

  // Moves the origin to the ellipse's centre before turning, so it spins in place. Positive
  // degrees lean the top to the right, so left and right parts use opposite signs.
  void tiltedBlob(double cx, double cy, double rx, double ry, double degrees, Rgb fill) {
    Saved saved(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_rotate(cr_, degrees * pi / 180);
    blob(0, 0, rx, ry, fill);
  }

  // Feet and arms go first, because the torso then covers their inner ends and they look attached.
  void body(const Species& s, bool armsUp) {
    blob(-13, -5, 12, 7, darker(s.body, 0.1));
    blob(13, -5, 12, 7, darker(s.body, 0.1));
    if (armsUp) {
      tiltedBlob(-30, -44, 8, 15, 35, s.body);
      tiltedBlob(30, -44, 8, 15, -35, s.body);
    } else {
      tiltedBlob(-27, -25, 8, 13, -25, s.body);
      tiltedBlob(27, -25, 8, 13, 25, s.body);
    }
    blob(0, -27, 26, 24, s.body);
    ellipsePath(cr_, 0, -23, 15, 14);
    fillOutlined(cr_, tone(s.belly), 0);
  }

  void head(const Species& s) { blob(0, -70, 34, 31, s.body); }

  void eyes() {
    switch (mood_) {
      case Mood::hurt:
        for (double x : {-13.0, 13.0}) cross(x, -74, 5);
        return;
      case Mood::sad:
        // Angles between pi and 2 pi lie above the centre, so this is an arch, like a closed eye.
        // The cheer eyes below use the same arch, only slightly longer.
        for (double x : {-13.0, 13.0}) arc(x, -72, 6, pi * 1.15, pi * 1.85);
        return;
      case Mood::cheer:
        for (double x : {-13.0, 13.0}) arc(x, -72, 6, pi * 1.1, pi * 1.9);
        return;
      case Mood::happy:
      case Mood::grey:
        for (double x : {-13.0, 13.0}) {
          ellipsePath(cr_, x, -74, 4.6, 5.6);
          fillOutlined(cr_, palette::darkbrown, 0);
          // The highlight is shifted to the right in both eyes rather than mirrored, as if lit
          // from one side.
          ellipsePath(cr_, x + 1.6, -76, 1.6, 1.8);
          fillOutlined(cr_, palette::white, 0);
        }
        return;
    }
  }

  void cheeks() {
    if (mood_ == Mood::grey) return;
    for (double x : {-23.0, 23.0}) {
      ellipsePath(cr_, x, -64, 5.5, 3.5);
      fillOutlined(cr_, withAlpha(palette::red, 0.35), 0);
    }
  }

  // `y` is the line the mouth is built around. The smile is the lower part of a circle centred 4
  // above it and reaches 2 below it; the sad mouth is the upper part of one centred 4 below and
  // reaches 2 above.
  void mouth(double y) {
    switch (mood_) {
      case Mood::happy:
      case Mood::grey:
        arc(0, y - 4, 6, pi * 0.15, pi * 0.85);
        return;
      case Mood::cheer: {
        cairo_new_path(cr_);
        cairo_arc(cr_, 0, y - 2, 8, 0, pi);
        cairo_close_path(cr_);
        fillOutlined(cr_, rgb(236, 96, 110), 2.4);
        return;
      }
      case Mood::sad:
        arc(0, y + 4, 6, pi * 1.2, pi * 1.8);
        return;
      case Mood::hurt:
        ellipsePath(cr_, 0, y, 4.5, 5);
        fillOutlined(cr_, rgb(236, 96, 110), 2.4);
        return;
    }
  }

  // Plaster, tear and dizzy stars that go with the mood.
  void extras() {
    if (mood_ == Mood::hurt) {
      {
        // The inner braces end this before the stars are drawn, otherwise they would be shifted
        // and turned with the plaster.
        Saved saved(cr_);
        cairo_translate(cr_, 17, -93);
        cairo_rotate(cr_, -0.5);
        roundedRectPath(cr_, {-12, -4.5, 24, 9}, 4);
        fillOutlined(cr_, rgb(255, 226, 190), 2);
      }
      for (double x : {-30.0, 32.0}) {
        starPath(cr_, x, -108, 7, 3, 5);
        fillOutlined(cr_, palette::yellow, 1.8);
      }
    }
    if (mood_ == Mood::sad) {
      cairo_new_path(cr_);
      // The drop starts and ends in a point just under the right eye, and its two curves meet at
      // the round bottom 15 units lower.
      cairo_move_to(cr_, 16, -68);
      cairo_curve_to(cr_, 10, -58, 12, -53, 16, -53);
      cairo_curve_to(cr_, 20, -53, 22, -58, 16, -68);
      fillOutlined(cr_, rgb(130, 200, 250), 1.6);
    }
  }

  cairo_t* cr() const { return cr_; }

 private:
  // Both strokes are in one path, and the second move_to keeps them from being joined by a line.
  void cross(double x, double y, double r) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x - r, y - r);
    cairo_line_to(cr_, x + r, y + r);
    cairo_move_to(cr_, x + r, y - r);
    cairo_line_to(cr_, x - r, y + r);
    stroke(2.8);
  }

  void arc(double x, double y, double r, double from, double to) {
    cairo_new_path(cr_);
    cairo_arc(cr_, x, y, r, from, to);
    stroke(2.8);
  }

  void stroke(double width) {
    setColor(cr_, palette::darkbrown);
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  Mood mood_;
};

void donkeyEars(Figure& f, const Species& s) {
  // Long ears spread wide to the sides, unlike the bunny's upright ones, and a dark mane.
  f.tiltedBlob(-30, -98, 8, 22, -48, s.body);
  // The ears reach about 49 units from the middle, which nearly fills the 100 units of width that
  // character scales by.
  f.tiltedBlob(30, -98, 8, 22, 48, s.body);
  f.tiltedBlob(-30, -98, 3.5, 14, -48, palette::pink);
  f.tiltedBlob(30, -98, 3.5, 14, 48, palette::pink);
  f.tiltedBlob(-6, -100, 6, 10, -20, rgb(120, 86, 170));
  f.tiltedBlob(5, -101, 6, 10, 20, rgb(120, 86, 170));
}

void donkeyFace(Figure& f) {
  f.blob(0, -58, 20, 13, rgb(246, 236, 250));
  f.blob(-7, -62, 2.2, 2.6, palette::darkbrown, 0);
  f.blob(7, -62, 2.2, 2.6, palette::darkbrown, 0);
  // The big front teeth that the cavity worms are after.
  roundedRectPath(f.cr(), {-6, -50, 5.6, 7}, 1.5);
  fillOutlined(f.cr(), palette::white, 1.8);
  roundedRectPath(f.cr(), {0.4, -50, 5.6, 7}, 1.5);
  fillOutlined(f.cr(), palette::white, 1.8);
}

void bearEars(Figure& f, const Species& s) {
  for (double x : {-25.0, 25.0}) {
    f.blob(x, -96, 11, 11, s.body);
    f.blob(x, -96, 5.5, 5.5, s.belly, 0);
  }
}

void bearFace(Figure& f, const Species& s) {
  f.blob(0, -60, 13, 10, s.belly);
  f.blob(0, -64, 4.5, 3.2, palette::darkbrown, 0);
}

void bunnyEars(Figure& f, const Species& s) {
  f.tiltedBlob(-13, -110, 8.5, 25, -8, s.body);
  f.tiltedBlob(13, -110, 8.5, 25, 8, s.body);
  f.tiltedBlob(-13, -110, 4, 17, -8, palette::pink);
  f.tiltedBlob(13, -110, 4, 17, 8, palette::pink);
}

void bunnyFace(Figure& f) {
  f.blob(0, -64, 3.6, 2.8, rgb(236, 110, 140), 0);
}

void chickTuft(Figure& f, const Species& s) {
  f.tiltedBlob(-5, -101, 4, 9, -25, s.body);
  f.tiltedBlob(4, -103, 4, 10, 20, s.body);
}

void chickFace(Figure& f) {
  cairo_t* cr = f.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, -8, -64);
  cairo_line_to(cr, 8, -64);
  cairo_line_to(cr, 0, -55);
  cairo_close_path(cr);
  // This fill doesn't pass through blob, so the grey mood has to be applied here.
  fillOutlined(cr, f.tone(palette::orange), 2.4);
}

}  // namespace

void character(cairo_t* cr, Character who, Box box, Mood mood) {
  const Species s = speciesOf(who);
  // The tighter side decides, so the figure keeps its proportions. A bunny in a 260 x 260 box gets
  // the smaller of 2.6 and 260 / 136, about 1.91.
  const double scale = std::min(box.w / 100, box.h / s.height);
  Saved saved(cr);
  // Puts the origin at the middle of the bottom edge, so smaller figures still stand on the ground
  // and spare height stays above them.
  cairo_translate(cr, box.cx(), box.y + box.h);
  cairo_scale(cr, scale, scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Rounds the ends of the open strokes for eyes and mouths, which set only colour and width
  // themselves.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Figure f(cr, mood);
  // Ears and tuft come before the head, which hides their lower ends.
  if (who == Character::dedu) donkeyEars(f, s);
  if (who == Character::bear) bearEars(f, s);
  if (who == Character::bunny) bunnyEars(f, s);
  if (who == Character::chick) chickTuft(f, s);
  f.body(s, mood == Mood::cheer);
  f.head(s);
  f.cheeks();
  f.eyes();
  // The chick's beak and the donkey's muzzle sit where the others have their mouth.
  if (who == Character::dedu) donkeyFace(f);
  if (who == Character::bear) bearFace(f, s);
  if (who == Character::bunny) bunnyFace(f);
  if (who == Character::chick) chickFace(f);
  // The donkey's smile then bottoms out at -50, where its teeth begin, and the chick's mouth stays
  // below the beak's tip at -55. It is drawn after the muzzle, which would otherwise cover it.
  f.mouth(who == Character::dedu ? -52 : who == Character::chick ? -50 : -55);
  f.extras();
}

}  // namespace art

// Drawing kit of the ZOLBI DEDU look: the palette, rounded outlined shapes, captions in the
// app's Traditional Chinese font, the show's characters, motifs, backdrops and labelled cards.
// The asset generator draws every app picture with it; the content server stand-in draws its
// sample pictures (quiz pictures, thumbnails, banners) with it. Everything is cairo + pango.
//
// Conventions: coordinates are pixels of the picture being drawn; a Box is where a thing goes
// and everything is scaled to fit it; outlines are zbc_darkbrown and grow with the size.
//
// A quiz picture (two 260 x 260 frames, rest and pressed) in one call:
//   art::writeCardStrip("quiz_1.png", 260, 260,
//                       {"草莓", art::Motif::strawberry, art::palette::pink});
// Or compose freely on a canvas:
//   art::Canvas canvas(640, 100);
//   art::backdrop(canvas.cr(), art::Backdrop::meadow, canvas.box());
//   art::caption(canvas.cr(), "新節目", 320, 50, 600, {48, art::palette::white, 5});
//   canvas.writePng("banner.png");
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

// A colour with components 0..1.
struct Rgb {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
};

constexpr Rgb rgb(int r, int g, int b, double a = 1) {
  return {r / 255.0, g / 255.0, b / 255.0, a};
}

namespace palette {
// The app's own colours.
inline constexpr Rgb darkbrown = rgb(102, 51, 51);
inline constexpr Rgb sugarbrown = rgb(163, 138, 138);
inline constexpr Rgb brown = rgb(179, 153, 153);
inline constexpr Rgb lightbrown = rgb(240, 235, 235);
inline constexpr Rgb yellow = rgb(255, 204, 51);
inline constexpr Rgb green = rgb(145, 223, 205);
inline constexpr Rgb pink = rgb(255, 187, 206);
// Companions used by the drawn world.
inline constexpr Rgb white = rgb(255, 255, 255);
inline constexpr Rgb cream = rgb(255, 248, 231);
inline constexpr Rgb sky = rgb(160, 216, 239);
inline constexpr Rgb blue = rgb(92, 167, 230);
inline constexpr Rgb navy = rgb(44, 52, 104);
inline constexpr Rgb grass = rgb(134, 201, 92);
inline constexpr Rgb leaf = rgb(86, 170, 80);
inline constexpr Rgb orange = rgb(255, 152, 56);
inline constexpr Rgb red = rgb(236, 84, 84);
inline constexpr Rgb purple = rgb(168, 120, 214);
inline constexpr Rgb grey = rgb(190, 186, 186);
inline constexpr Rgb black = rgb(0, 0, 0);
}  // namespace palette

Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);     // towards white
Rgb darker(Rgb c, double t);      // towards black
Rgb greyed(Rgb c);                // the same lightness without colour
Rgb withAlpha(Rgb c, double alpha);
Rgb rainbow(int index);  // red, orange, yellow, green, blue, indigo, violet, ...

// The index-th point of an even, fixed scatter over the unit square, for stars, raindrops and
// confetti that look random but are the same on every run.
struct Spot {
  double x;
  double y;
};
Spot scatter(int index);

struct Box {
  double x = 0;
  double y = 0;
  double w = 0;
  double h = 0;

  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
  Box inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  // The square of side min(w, h) centred in this box.
  Box square() const;
};

// An ARGB picture being drawn. Writing reports failure instead of throwing.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Box box() const { return {0, 0, double(width_), double(height_)}; }

  // Writes the picture; the file appears complete or not at all.
  bool writePng(const std::string& path) const;
  // Writes a baseline JPEG (no transparency) at `quality` 1..100.
  bool writeJpeg(const std::string& path, int quality) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Moves a finished temporary file over `path`, so a reader never sees half a file; removes the
// temporary file when that fails.
bool replaceFile(const std::string& temporary, const std::string& path);

// Saves the cairo state on construction and restores it on destruction.
class Saved {
 public:
  explicit Saved(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~Saved() { cairo_restore(cr_); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  cairo_t* cr_;
};

// Paths. Each starts a new path; paint it with fillOutlined or fill.
void roundedRectPath(cairo_t* cr, Box box, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees = 0);
void heartPath(cairo_t* cr, Box box);
void cloudPath(cairo_t* cr, Box box);

void setColor(cairo_t* cr, Rgb c);
// Fills the current path, then strokes it with a round-joined outline (0 = no outline).
void fillOutlined(cairo_t* cr, Rgb fill, double outline, Rgb outlineColour = palette::darkbrown);
// A linear gradient from top to bottom of `box`, as the source.
void setVerticalGradient(cairo_t* cr, Box box, Rgb top, Rgb bottom);

// The outline width that suits a thing of this size.
double outlineFor(double size);

// A rounded panel with a thick outline, a darker underside and a light band along the top.
// Returns its face: the area above the underside, where captions and icons go.
Box panel(cairo_t* cr, Box box, Rgb fill, double radius);

// The face of a button frame in one of its states: pressed faces sink and darken, locked faces
// are grey. Returns the face for the caller's caption and icon.
enum class ButtonState { rest, pressed, locked };
Box buttonFace(cairo_t* cr, Box frame, Rgb fill, ButtonState state, double radius);

// Text in "Noto Sans CJK TC", centred on (cx, cy), shrunk to fit `maxWidth` (0 = no limit);
// "\n" starts a new line.
// An outline, when given, is drawn under the fill so the letters stay readable on pictures.
struct TextStyle {
  double size = 32;
  Rgb colour = palette::white;
  double outline = 0;
  Rgb outlineColour = palette::darkbrown;
  bool bold = true;
  bool wrap = false;  // a caption far too wide for maxWidth breaks into two lines
};
void caption(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth,
             const TextStyle& style);
// A title whose letters take the rainbow's colours in turn, with a brown outline.
void rainbowCaption(cairo_t* cr, std::string_view text, double cx, double cy, double maxWidth,
                    double size);
// The width the caption would take at the style's size, before any shrinking.
double captionWidth(cairo_t* cr, std::string_view text, const TextStyle& style);

// The show's cast. Each fits its box, standing on the box's bottom edge.
enum class Character { dedu, bear, bunny, chick };
enum class Mood { happy, grey, hurt, cheer, sad };
void character(cairo_t* cr, Character who, Box box, Mood mood);
// A friendly glowing ghost and a cavity worm in the given body colour, stretched to the box.
void ghost(cairo_t* cr, Box box, Rgb colour);
void worm(cairo_t* cr, Box box, Rgb colour);

// Small pictures for tiles, stickers and cards; each fits the square of its box.
enum class Motif {
  star,
  heart,
  apple,
  strawberry,
  banana,
  grapes,
  orange,
  watermelon,
  candy,
  lollipop,
  cupcake,
  balloon,
  sun,
  moon,
  cloud,
  rainbow,
  flower,
  fish,
  note,
  gift,
  television,
  megaphone,
  camera,
  calendar,
  ghost,
  worm,
  tooth,
  fries,
  planet,
  leaf,
  milk,
  icecream
};
void motif(cairo_t* cr, Motif m, Box box);
// Motifs by their lower-case names ("star", "fries", ...), for content files.
std::optional<Motif> motifNamed(std::string_view name);
const std::vector<std::string_view>& motifNames();

// Full scenes, drawn to fill the box.
enum class Backdrop { meadow, dots, rain, night, diner, mouth, candy, circus, fruit, stage };
void backdrop(cairo_t* cr, Backdrop scene, Box box);

// A labelled picture card: a rounded panel in `colour` with the motif above the caption.
// Pressed cards are darker and sit lower, as button frames do.
struct Card {
  std::string caption;
  Motif motif = Motif::star;
  Rgb colour = palette::yellow;
};
void card(cairo_t* cr, Box box, const Card& content, bool pressed);

// Writes a card picture of width x height pixels.
bool writeCard(const std::string& path, int width, int height, const Card& content);
// Writes a two-frame sheet of frameWidth x frameHeight frames (2 x frameWidth wide):
// frame 1 the card at rest, frame 2 pressed. This is the layout of quiz pictures, video
// thumbnails and the theme-activity picture.
bool writeCardStrip(const std::string& path, int frameWidth, int frameHeight, const Card& content);

}  // namespace art

// Turned pictures: whichever way the renderer draws them, each must look as cairo draws it (a
// frame of the sheet, padded at its edges, clipped to its box), give or take the rounding of
// the bilinear weights; those it leaves to cairo must come out exactly as cairo's.
#include <cairo.h>

#include <numbers>

#include "platform/render/cairo_handles.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using platform::Group;
using platform::ImageSheet;
using platform::SpriteObject;

// Both frames are squares of this side, so the sheet is 120 by 60 pixels.
constexpr int side = 60;

// Frame 1: opaque stripes to its edges. Frame 2: a disc of stripes with hard edges, transparent
// beyond it, so every pixel put in the wrong place shows.
std::uint32_t sheetPixel(int x, int y) {
  const Rgb colours[] = {red, green, blue, white};
  const int inFrame = x % side;
  // The stripes run diagonally, 5 pixels wide, and repeat every 20: at x = 67, y = 8, inFrame is 7
  // and (7 + 8) / 5 = 3, so white.
  const Rgb c = colours[((inFrame + y) / 5) % 4];
  const std::uint32_t opaque = 0xff000000u | static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
  if (x < side) return opaque;
  // Distances are taken from pixel centres, which keeps the disc symmetrical in its frame. On row
  // 30, column 4 lies inside (25.5² + 0.5² = 650.5, under 676) and column 3 outside, so four clear
  // columns remain at each side.
  const double dx = inFrame + 0.5 - side / 2.0;
  const double dy = y + 0.5 - side / 2.0;
  return dx * dx + dy * dy < 26 * 26 ? opaque : 0;
}

// Frames count from 1, rotation is in degrees, and x and y place the frame's centre on the screen.
struct TurnedCase {
  const char* name;
  int frame;
  double rotation;
  double x;
  double y;
  double alpha = 1;
  std::optional<platform::Rect> clip;  // of the group around the sprite
  int tolerance = 4;                   // 0: left to cairo
};
void PrintTo(const TurnedCase& row, std::ostream* out) {
  *out << row.name;
}

class TurnedPictureTest : public RenderTest, public ::testing::WithParamInterface<TurnedCase> {
 protected:
  // The sheet goes through a PNG file because both the renderer and the cairo reference load it
  // from there.
  void SetUp() override {
    platform::render::Canvas sheet(2 * side, side);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < 2 * side; ++x) {
        sheet.pixels[static_cast<std::size_t>(y * 2 * side + x)] = sheetPixel(x, y);
      }
    }
    ASSERT_TRUE(platform::render::writePng(sheet, resource("assets/turned.png")));
  }

  // The same frame drawn by cairo itself onto black, as the stage places it.
  platform::render::Canvas drawnByCairo(const TurnedCase& row) {
    using platform::render::SurfacePtr;
    platform::render::Canvas canvas(640, 1136);
    // The surface paints straight into the canvas's pixels, so it must not outlive them; declared
    // later, it is destroyed first.
    SurfacePtr target(
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(canvas.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, 640, 1136, 640 * 4));
    SurfacePtr sheet(cairo_image_surface_create_from_png(resource("assets/turned.png").c_str()));
    // Limiting the source to one frame makes the padding below repeat that frame's own edge
    // pixels, not its neighbour's.
    SurfacePtr frame(
        cairo_surface_create_for_rectangle(sheet.get(), (row.frame - 1) * side, 0, side, side));
    cairo_t* cr = cairo_create(target.get());
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The group's clip is set before any turning, so it stays upright in screen coordinates.
    if (row.clip) {
      cairo_rectangle(cr, row.clip->x, row.clip->y, row.clip->width, row.clip->height);
      cairo_clip(cr);
    }
    // The last transform applies to a point first: the frame's centre (30, 30) moves to the
    // origin, is turned there, then lands on (x, y).
    cairo_translate(cr, row.x, row.y);
    cairo_rotate(cr, row.rotation * std::numbers::pi / 180);
    cairo_translate(cr, -side / 2.0, -side / 2.0);
    // This clip turns with the frame and narrows the group's clip. Without it the padded source
    // would cover everything the paint reaches.
    cairo_rectangle(cr, 0, 0, side, side);
    cairo_clip(cr);
    cairo_set_source_surface(cr, frame.get(), 0, 0);
    // The extend mode belongs to the current source pattern, so it has to follow the call that
    // sets the source.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, row.alpha);
    cairo_destroy(cr);
    return canvas;
  }
};

TEST_P(TurnedPictureTest, LooksAsCairoDrawsIt) {
  const TurnedCase& row = GetParam();
  auto group = add(std::make_shared<Group>());
  group->clip = row.clip;
  auto sprite = group->insert(std::make_shared<SpriteObject>(
      std::make_shared<const ImageSheet>(ImageSheet::strip("assets/turned.png", side, side, 2))));
  sprite->frame = row.frame;
  // Drawn at the frame's own size, the sprite is turned but not scaled, which matches the
  // reference.
  sprite->width = sprite->height = side;
  sprite->x = row.x;
  sprite->y = row.y;
  sprite->rotation = row.rotation;
  sprite->alpha = row.alpha;
  draw();
  const platform::render::Canvas expected = drawnByCairo(row);
  // The whole canvas is compared, so stray pixels far from the sprite count too. Only the first
  // mismatch is printed in detail; the rest are just counted.
  int off = 0;
  for (int y = 0; y < canvas_.height; ++y) {
    for (int x = 0; x < canvas_.width; ++x) {
      if (within(at(x, y), rgbOf(expected.at(x, y)), row.tolerance)) continue;
      if (++off == 1) {
        ADD_FAILURE() << "at " << x << ", " << y << ": " << at(x, y) << " instead of "
                      << rgbOf(expected.at(x, y));
      }
    }
  }
  EXPECT_EQ(off, 0) << "pixels unlike cairo's";
}

// The two "past" rows push the disc over the canvas edge: centred at x = 630 with radius 26, it
// would reach 656 of 640. The whole-unit clip lies entirely inside the disc, its farthest corner
// about 18 from the centre, so all four cut edges show. Zero tolerance goes to the fractional
// clip, the frame that is opaque to its edges and the faded sprite.
INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedPictureTest,
    ::testing::Values(
        TurnedCase{.name = "turned", .frame = 2, .rotation = 30, .x = 200, .y = 300},
        TurnedCase{.name = "quarter_turn", .frame = 2, .rotation = 90, .x = 200, .y = 300},
        TurnedCase{
            .name = "at_a_fraction", .frame = 2, .rotation = 200.7, .x = 200.37, .y = 300.81},
        TurnedCase{.name = "past_the_screen_corner", .frame = 2, .rotation = 45, .x = 8, .y = 5},
        TurnedCase{
            .name = "past_the_bottom_right", .frame = 2, .rotation = 10, .x = 630, .y = 1130},
        TurnedCase{.name = "clipped_by_its_group",
                   .frame = 2,
                   .rotation = 30,
                   .x = 200,
                   .y = 300,
                   .clip = platform::Rect{190, 290, 20, 25}},
        TurnedCase{.name = "group_clip_at_a_fraction",
                   .frame = 2,
                   .rotation = 30,
                   .x = 200,
                   .y = 300,
                   .clip = platform::Rect{190.5, 290, 20, 25},
                   .tolerance = 0},
        TurnedCase{
            .name = "opaque_edges", .frame = 1, .rotation = 30, .x = 200, .y = 300, .tolerance = 0},
        TurnedCase{.name = "faded",
                   .frame = 2,
                   .rotation = 30,
                   .x = 200,
                   .y = 300,
                   .alpha = 0.5,
                   .tolerance = 0}),
    CaseName{});

}  // namespace
}  // namespace render_test

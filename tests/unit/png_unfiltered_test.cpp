// The asset generator's unfiltered PNG files: the same pixels as cairo's own file, whatever
// the picture holds, and no file from something that is not a PNG.
#include "tools/assetgen/png_unfiltered.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace art {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  cairo_format_t format;
  double alpha;  // of the gradient drawn over a transparent picture
};

class PngUnfiltered : public ::testing::TestWithParam<Case> {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders.
  fs::path folder_ = fs::temp_directory_path() / ("zolbi-png-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(folder_); }
  void TearDown() override { fs::remove_all(folder_); }
};

// A picture whose rows differ in every way a filter would use: a gradient, a stripe pattern
// and, for pictures with alpha, transparent and half-transparent parts.
cairo_surface_t* drawn(const Case& row) {
  // The caller owns the returned surface and has to destroy it.
  cairo_surface_t* surface = cairo_image_surface_create(row.format, 37, 23);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 37, 23);
  cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 0.2, 0.1, row.alpha);
  // This stop has alpha 0, so even the opaque row fades along the diagonal, there into black, as
  // RGB24 keeps no alpha.
  cairo_pattern_add_color_stop_rgba(gradient, 1, 0.1, 0.4, 1, 0);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  // Ten stripes start at 0, 4 and so on to 36, the last cut to one pixel by the width of 37. They
  // cover rows 5 to 13, so the rows just inside and just below them differ sharply from the row
  // above.
  for (int x = 0; x < 37; x += 4) {
    cairo_rectangle(cr, x, 5, 2, 9);
    cairo_set_source_rgba(cr, 0.9, 0.9, 0.1, 0.5);
    cairo_fill(cr);
  }
  cairo_pattern_destroy(gradient);
  cairo_destroy(cr);
  return surface;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int height = cairo_image_surface_get_height(a);
  // Format and size are compared first, because memcmp reads both buffers by the stride and height
  // of `a` and would run past a smaller `b`.
  return cairo_image_surface_get_format(a) == cairo_image_surface_get_format(b) &&
         cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
         height == cairo_image_surface_get_height(b) &&
         std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                     static_cast<std::size_t>(cairo_image_surface_get_stride(a)) * height) == 0;
}

TEST_P(PngUnfiltered, HoldsTheSamePixelsAsCairosOwnFile) {
  const fs::path byCairo = folder_ / "cairo.png";
  const fs::path unfiltered = folder_ / "unfiltered.png";
  cairo_surface_t* picture = drawn(GetParam());
  ASSERT_EQ(cairo_surface_write_to_png(picture, byCairo.c_str()), CAIRO_STATUS_SUCCESS);
  ASSERT_TRUE(writeUnfiltered(byCairo, unfiltered));
  // The reference is cairo's file read back, not `picture`: cairo keeps colours multiplied by
  // alpha and PNG does not, so the conversion rounds. At alpha 0.01 a channel has only about three
  // steps above 0, and a colour may not survive exactly.
  cairo_surface_t* before = cairo_image_surface_create_from_png(byCairo.c_str());
  cairo_surface_t* after = cairo_image_surface_create_from_png(unfiltered.c_str());
  // cairo reports a failed read through the status of the surface, not through a null pointer.
  ASSERT_EQ(cairo_surface_status(after), CAIRO_STATUS_SUCCESS);
  EXPECT_TRUE(samePixels(before, after));
  for (cairo_surface_t* surface : {picture, before, after}) cairo_surface_destroy(surface);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngUnfiltered,
                         ::testing::Values(Case{"opaque", CAIRO_FORMAT_RGB24, 1},
                                           Case{"withAlpha", CAIRO_FORMAT_ARGB32, 0.7},
                                           Case{"nearlyInvisible", CAIRO_FORMAT_ARGB32, 0.01}),
                         [](const auto& test) { return std::string(test.param.name); });

// A plain TEST cannot share the suite name of a fixture class, so this one has its own and makes
// and removes its folder itself.
TEST(PngUnfilteredInput, ThatIsNoPngGivesNoFile) {
  const fs::path folder =
      fs::temp_directory_path() / ("zolbi-png-no-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "text.png") << "not a picture at all";
  EXPECT_FALSE(writeUnfiltered(folder / "text.png", folder / "out.png"));
  EXPECT_FALSE(writeUnfiltered(folder / "missing.png", folder / "out2.png"));
  EXPECT_FALSE(fs::exists(folder / "out2.png"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace art

// Exif orientation: a photo a camera stored sideways, mirrored or upside down is decoded
// upright, at its upright size; a JPEG without the tag, or with a broken one, stays as stored.
#include "platform/render/internal/exif_orientation.h"

#include <gtest/gtest.h>

#include "platform/render/internal/jpeg_codec.h"
#include "platform/render/internal/picture_cache.h"
#include "render_fixture.h"
#include "tests/exif_segment.h"

namespace render_test {
namespace {

// 64 x 32, red in its top-left quarter and white elsewhere.
std::string markedJpeg() {
  platform::render::Canvas canvas(64, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      canvas.pixels[static_cast<std::size_t>(y * 64 + x)] =
          x < 32 && y < 16 ? 0xffff0000u : 0xffffffffu;
    }
  }
  return *platform::render::encodeJpeg(canvas, 95);
}

struct Turn {
  int orientation;
  int width;
  int height;
  bool redRight;  // the red quarter, once upright
  bool redBottom;
};

TEST(ExifOrientation, EachOfTheEightIsShownUpright) {
  const Turn turns[] = {
      {1, 64, 32, false, false}, {2, 64, 32, true, false},  {3, 64, 32, true, true},
      {4, 64, 32, false, true},  {5, 32, 64, false, false}, {6, 32, 64, true, false},
      {7, 32, 64, true, true},   {8, 32, 64, false, true},
  };
  const std::string stored = markedJpeg();
  for (const Turn& t : turns) {
    const std::string jpeg = exif_test::withOrientation(stored, t.orientation);
    EXPECT_EQ(platform::render::exifOrientation(jpeg), t.orientation);
    platform::render::SurfacePtr picture = platform::render::decodePictureBytes(jpeg);
    ASSERT_TRUE(picture) << t.orientation;
    const int w = cairo_image_surface_get_width(picture.get());
    const int h = cairo_image_surface_get_height(picture.get());
    ASSERT_EQ(w, t.width) << t.orientation;
    ASSERT_EQ(h, t.height) << t.orientation;
    const auto* pixels =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture.get()));
    const int stride = cairo_image_surface_get_stride(picture.get()) / 4;
    const auto quarter = [&](bool right, bool bottom) {
      return rgbOf(pixels[(bottom ? h * 3 / 4 : h / 4) * stride + (right ? w * 3 / 4 : w / 4)]);
    };
    EXPECT_PRED2(near, quarter(t.redRight, t.redBottom), (Rgb{255, 0, 0})) << t.orientation;
    EXPECT_PRED2(near, quarter(!t.redRight, t.redBottom), (Rgb{255, 255, 255})) << t.orientation;
  }
}

TEST(ExifOrientation, AMissingOrBrokenTagLeavesThePictureAsStored) {
  const std::string stored = markedJpeg();
  std::string cut = exif_test::withOrientation(stored, 6);
  cut[13] = '\x7f';  // the TIFF header's byte order is no longer one
  std::string outOfRange = exif_test::withOrientation(stored, 9);
  for (const std::string& jpeg : {stored, cut, outOfRange, std::string("\xff\xd8\xff")}) {
    EXPECT_EQ(platform::render::exifOrientation(jpeg), 1);
  }
}

}  // namespace
}  // namespace render_test

// The PNG reader gives exactly the pixels cairo's own reader gives, for every kind of PNG, and
// nothing for a damaged one.
#include "platform/render/internal/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "tests/render/cairo_png.h"

namespace {

using platform::render::SurfacePtr;

// One row of the test table. The depth counts bits per channel, or bits per palette index, and the
// name becomes part of the test's name.
struct Kind {
  const char* name;
  int colourType;
  int depth;
  bool interlaced;
  bool transparentKey;  // a tRNS chunk: palette alphas, or one grey/RGB value made transparent
};

// gtest finds this by argument lookup and prints the name in place of the struct's raw bytes when
// a case fails.
void PrintTo(const Kind& kind, std::ostream* out) {
  *out << kind.name;
}

// A palette pixel stores a single index, so it counts as one channel whatever its colour holds.
// The default covers RGB with alpha.
int channelsOf(int colourType) {
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// The pointer is the string handed to png_set_write_fn in encode, so the file grows in memory;
// with nothing buffered elsewhere, noFlush has no work to do.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

void noFlush(png_structp) {}

// Packed rows of a pattern where every channel varies (alpha through 0, partial and 255).
std::vector<png_byte> patternRows(const Kind& kind, int width, int height, std::size_t rowBytes) {
  // The rows must start as zeros because pixels narrower than a byte are merged in with |= below.
  std::vector<png_byte> rows(rowBytes * height, 0);
  const int channels = channelsOf(kind.colourType);
  const int levels = 1 << std::min(kind.depth, 8);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // In an 8-bit RGBA picture, x = 1, y = 2, c = 3 gives 37 + 22 + 213 = 272, and modulo 256
        // that is 16.
        const unsigned value = static_cast<unsigned>(x * 37 + y * 11 + c * 71) % levels;
        png_byte* row = &rows[y * rowBytes];
        if (kind.depth == 16) {
          // Multiplying by 257 repeats the byte in both halves, and adding x makes the halves
          // differ, so a reader that mixes them up is noticed. With value 16 and x = 1 the sum is
          // 4113, stored as 0x10 then 0x11, high byte first as PNG requires. Sums above 65535
          // wrap.
          const unsigned wide = value * 257 + static_cast<unsigned>(x);
          row[(x * channels + c) * 2] = static_cast<png_byte>(wide >> 8);
          row[(x * channels + c) * 2 + 1] = static_cast<png_byte>(wide);
        } else if (kind.depth == 8) {
          row[x * channels + c] = static_cast<png_byte>(value);
        } else {
          // Depths below 8 occur only with one channel, so c plays no part. The leftmost pixel
          // takes the highest bits: at depth 2, x = 0 is shifted by 6 and x = 3 by 0.
          const int bit = x * kind.depth;
          row[bit / 8] |= static_cast<png_byte>(value << (8 - kind.depth - bit % 8));
        }
      }
    }
  }
  return rows;
}

std::string encode(const Kind& kind, int width, int height) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_byte> rows;
  std::vector<png_bytep> rowStarts(height);
  // libpng's default error handling jumps back here. The structs are then freed and an empty
  // string reports the failure, which PixelsAreCairosOwn checks before it decodes.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &bytes, appendBytes, noFlush);
  png_set_IHDR(png, info, width, height, kind.depth, kind.colourType,
               kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
    std::vector<png_color> palette(1 << kind.depth);
    for (std::size_t i = 0; i < palette.size(); ++i) {
      // The casts keep the low byte, which spreads the colours: entry 5 is 265, 110 and 485,
      // stored as 9, 110 and 229.
      palette[i] = {static_cast<png_byte>(i * 53), static_cast<png_byte>(255 - i * 29),
                    static_cast<png_byte>(i * 97)};
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (kind.transparentKey) {
      const png_byte alphas[] = {0, 128, 255, 7};
      // A tRNS chunk may not have more entries than the palette. Palette entries beyond the four
      // alphas stay opaque, as entries 4 to 15 do at depth 4.
      png_set_tRNS(png, info, alphas, std::min(4, 1 << kind.depth), nullptr);
    }
  } else if (kind.transparentKey) {
    png_color_16 key{};
    // One key serves both grey and RGB because every channel is set to 3. In the 4-bit grey
    // picture the pixel at x = 7, y = 0 has 259 modulo 16 = 3 and so turns transparent.
    key.gray = key.red = key.green = key.blue = 3;
    png_set_tRNS(png, info, nullptr, 0, &key);
  }
  png_write_info(png, info);
  rows = patternRows(kind, width, height, png_get_rowbytes(png, info));
  for (int y = 0; y < height; ++y) rowStarts[y] = &rows[y * png_get_rowbytes(png, info)];
  // Takes all the rows at once because an interlaced picture is written in several passes over
  // them, which this call runs itself.
  png_write_image(png, rowStarts.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

class PngKindTest : public ::testing::TestWithParam<Kind> {};

TEST_P(PngKindTest, PixelsAreCairosOwn) {
  // A width of 23 is no multiple of 8, so the packed rows end in a partly used byte: at depth 1
  // they take 3 bytes with one bit to spare.
  const std::string bytes = encode(GetParam(), 23, 9);
  ASSERT_FALSE(bytes.empty());
  const SurfacePtr expected = cairo_png::cairosOwn(bytes);
  ASSERT_TRUE(expected);
  const SurfacePtr decoded = platform::render::decodePng(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(cairo_image_surface_get_width(decoded.get()), 23);
  EXPECT_EQ(cairo_image_surface_get_height(decoded.get()), 9);
  EXPECT_TRUE(cairo_png::samePixels(decoded.get(), expected.get()));
}

// gtest allows only letters, digits and underscores in these names, and they must be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngKindTest,
    ::testing::Values(Kind{"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
                      Kind{"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
                      Kind{"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
                      Kind{"rgb8_keyed", PNG_COLOR_TYPE_RGB, 8, false, true},
                      Kind{"grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
                      Kind{"grey4_keyed", PNG_COLOR_TYPE_GRAY, 4, false, true},
                      Kind{"grey_alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
                      Kind{"palette2_transparent", PNG_COLOR_TYPE_PALETTE, 2, false, true},
                      Kind{"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
                      Kind{"rgba8_interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false},
                      Kind{"palette4_interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true}),
    [](const ::testing::TestParamInfo<Kind>& row) { return std::string(row.param.name); });

// The offset of the first IDAT chunk's data.
std::size_t firstPixelData(const std::string& bytes) {
  // A chunk is its length, its type, its data and a CRC, so the data begins right after the four
  // letters of the type.
  const std::size_t type = bytes.find("IDAT");
  EXPECT_NE(type, std::string::npos);
  return type + 4;
}

TEST(PngDamageTest, ADamagedOrShortenedPictureGivesNothing) {
  const std::string whole = encode({"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, 40, 40);
  // The undamaged picture has to decode first, or the failures below would prove nothing.
  ASSERT_TRUE(platform::render::decodePng(whole));
  std::string flipped = whole;
  flipped[firstPixelData(whole) + 5] ^= 0x10;  // the chunk's CRC no longer matches
  EXPECT_FALSE(platform::render::decodePng(flipped));
  EXPECT_FALSE(platform::render::decodePng(whole.substr(0, firstPixelData(whole) + 20)));
  // The signature takes 8 bytes and the IHDR chunk 25, so 30 bytes end inside the header's CRC,
  // before there is any pixel data.
  EXPECT_FALSE(platform::render::decodePng(whole.substr(0, 30)));
  EXPECT_FALSE(platform::render::decodePng(""));
}

TEST(PngDamageTest, APictureDamagedOnlyAfterItsPixelsIsShown) {
  // The download check stops reading once the pixels are whole; so does the reader, so that a
  // picture the check passed is never stored only to show nothing.
  std::string damaged = encode({"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false}, 12, 12);
  // Searches from the end, so the match is the closing chunk and not the same letters by chance in
  // the pixel data. Changing its type leaves every IDAT chunk intact.
  damaged[damaged.rfind("IEND")] = '\xb9';
  EXPECT_TRUE(platform::render::decodePng(damaged));
}

}  // namespace

// The size a picture declares, read from its first bytes before anything decodes it.
#include "platform/core/picture_header.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/render/canvas.h"
#include "platform/render/internal/jpeg_codec.h"
#include "tests/net/png_bytes.h"

namespace nettest {
namespace {

using platform::PictureFormat;

std::string jpegBytes(int width, int height) {
  return platform::render::encodeJpeg(platform::render::Canvas(width, height), 80).value_or("");
}

TEST(PictureHeader, ReadsTheDeclaredSizeOfPngAndJpeg) {
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<platform::PictureHeader> header;
  };
  const std::string jpeg = jpegBytes(300, 120);
  const Case cases[] = {
      {"png", pngBytes(520, 260), platform::PictureHeader{PictureFormat::png, 520, 260}},
      {"few kilobytes declaring 30000 x 30000", pngDeclaring(30000, 30000),
       platform::PictureHeader{PictureFormat::png, 30000, 30000}},
      {"jpeg", jpeg, platform::PictureHeader{PictureFormat::jpeg, 300, 120}},
      {"jpeg cut before its frame", jpeg.substr(0, 12), std::nullopt},
      // Stray bytes between segments, which libjpeg passes over to the next marker: a 0xff
      // followed by 0 there is no marker, so the bytes after it are no segment length.
      {"jpeg with stray bytes before its tables",
       jpeg.substr(0, 2) + std::string("\xff\0\x12\x34", 4) + jpeg.substr(2),
       platform::PictureHeader{PictureFormat::jpeg, 300, 120}},
      {"png cut in its header", pngBytes(8, 8).substr(0, 20), std::nullopt},
      {"html", "<html>not a picture</html>", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto header = platform::readPictureHeader(c.bytes);
    ASSERT_EQ(header.has_value(), c.header.has_value()) << c.name;
    if (!header) continue;
    EXPECT_EQ(header->format, c.header->format) << c.name;
    EXPECT_EQ(header->width, c.header->width) << c.name;
    EXPECT_EQ(header->height, c.header->height) << c.name;
  }
  EXPECT_LT(pngDeclaring(30000, 30000).size(), 8u * 1024) << "the fixture stays small";
  EXPECT_FALSE(platform::acceptablePictureSize(30000, 30000));
}

}  // namespace
}  // namespace nettest

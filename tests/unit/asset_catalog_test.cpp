// The asset catalog against the generated build tree: every entry exists with its size,
// sheets' frames fit their pictures, sounds are whole MP3 streams, the masks open where the
// display kit needs them, and the generator gives the same bytes on every run.
#include "app/asset_catalog.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

namespace app::assets {
namespace {

namespace fs = std::filesystem;

// The root comes from the build as a macro, and catalog paths are relative to it, so the tests
// read the generated files and not the sources.
const fs::path buildDir = ZOLBI_BUILD_DIR;

// A file that cannot be opened gives an empty string, not an error, so callers have to treat empty
// as missing.
std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

unsigned byteAt(const std::string& bytes, std::size_t at) {
  // at() throws beyond the end, so a truncated file fails its test instead of being read past its
  // bytes. The cast keeps 0xff as 255; a signed char would make it a huge unsigned number.
  return static_cast<unsigned char>(bytes.at(at));
}

// Puts the most significant byte first, as PNG and JPEG store their numbers: 02 80 gives 2 * 256 +
// 128 = 640. Four bytes are the most that fit a 32-bit result.
unsigned bigEndian(const std::string& bytes, std::size_t at, int count) {
  unsigned value = 0;
  for (int i = 0; i < count; ++i) value = value * 256 + byteAt(bytes, at + i);
  return value;
}

struct PixelSize {
  unsigned width;
  unsigned height;
};

std::optional<PixelSize> pngSize(const std::string& bytes) {
  // A PNG opens with an 8-byte signature, then the first chunk's length and, at byte 12, its type
  // IHDR. Width and height follow at 16 and 20, so 24 bytes are enough to read both.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return std::nullopt;
  }
  return PixelSize{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

// The size in the first start-of-frame segment of a JPEG file.
std::optional<PixelSize> jpegSize(const std::string& bytes) {
  if (bytes.size() < 4 || byteAt(bytes, 0) != 0xff || byteAt(bytes, 1) != 0xd8) return std::nullopt;
  std::size_t at = 2;
  // The last byte read for a size is at + 8, which this bound covers. A segment that does not
  // begin with 0xff ends the walk with no size.
  while (at + 9 < bytes.size() && byteAt(bytes, at) == 0xff) {
    const unsigned marker = byteAt(bytes, at + 1);
    // C4, C8 and CC lie within the range of the frame markers but do not start a frame: they mark
    // Huffman tables, a reserved extension and arithmetic coding settings.
    const bool startOfFrame =
        marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    // After the marker come a 2-byte length and one byte of precision, then the height before the
    // width.
    if (startOfFrame) return PixelSize{bigEndian(bytes, at + 7, 2), bigEndian(bytes, at + 5, 2)};
    // The stored length counts its own two bytes but not the marker's, so a length of 16 moves on
    // by 18.
    at += 2 + bigEndian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

struct Mp3Stream {
  int frames = 0;
  double seconds = 0;
  bool whole = false;  // the frames run from the first byte exactly to the last
};

// Walks MPEG audio layer III frames from the start of the file.
Mp3Stream walkMp3(const std::string& bytes) {
  // Bit rates in kbit/s by the header's 4-bit index. Index 0 (free format) and 15 (invalid) are
  // refused before the lookup, so 15 entries suffice.
  static const int mpeg1Rates[] = {0,   32,  40,  48,  56,  64,  80, 96,
                                   112, 128, 160, 192, 224, 256, 320};
  static const int mpeg2Rates[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int mpeg1Hz[] = {44100, 48000, 32000};
  static const int mpeg2Hz[] = {22050, 24000, 16000};
  Mp3Stream stream;
  std::size_t at = 0;
  while (at + 4 <= bytes.size()) {
    const unsigned b1 = byteAt(bytes, at + 1);
    const unsigned b2 = byteAt(bytes, at + 2);
    // 3 is MPEG-1, 2 is MPEG-2, 0 is MPEG-2.5 and 1 is reserved.
    const unsigned version = (b1 >> 3) & 3;
    const unsigned rateIndex = b2 >> 4;
    const unsigned hzIndex = (b2 >> 2) & 3;
    // A header needs eleven set sync bits and the layer bits 01, which mean layer III. Anything
    // else, such as a tag or stray bytes, ends the walk with whole still false and the frames so
    // far counted.
    if (byteAt(bytes, at) != 0xff || (b1 & 0xe0) != 0xe0 || ((b1 >> 1) & 3) != 1 || version == 1 ||
        rateIndex == 0 || rateIndex == 15 || hzIndex == 3) {
      return stream;
    }
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? mpeg1Rates : mpeg2Rates)[rateIndex];
    // MPEG-2.5 runs at half the MPEG-2 rates, so 22050 becomes 11025.
    const int hz = (mpeg1 ? mpeg1Hz : mpeg2Hz)[hzIndex] / (version == 0 ? 2 : 1);
    const int samples = mpeg1 ? 1152 : 576;
    // The frame length includes the header. At 128 kbit/s and 44100 Hz it is 144 * 128 * 1000 /
    // 44100 = 417 bytes, or 418 with the padding bit. The division has to come last, so that only
    // the final result is rounded down.
    at += static_cast<std::size_t>(samples / 8 * kbps * 1000 / hz + ((b2 >> 1) & 1));
    ++stream.frames;
    stream.seconds += double(samples) / hz;
  }
  // Equality catches both kinds of bad ending: a cut-off last frame carries the position past the
  // end, and one to three leftover bytes stop the loop short of it. An empty file has no frames
  // and is not whole.
  stream.whole = at == bytes.size() && stream.frames > 0;
  return stream;
}

TEST(AssetCatalog, EveryAssetIsInTheBuildTreeAtItsSize) {
  for (const Asset& asset : all()) {
    SCOPED_TRACE(asset.path);
    const std::string bytes = readFile(buildDir / asset.path);
    ASSERT_FALSE(bytes.empty()) << "missing from " << buildDir;
    // A sound has no picture size; its contents are checked by the MP3 test below.
    if (asset.kind == Kind::sound) continue;
    const bool jpeg = asset.path.ends_with(".jpg");
    const auto size = jpeg ? jpegSize(bytes) : pngSize(bytes);
    ASSERT_TRUE(size.has_value()) << "not a readable " << (jpeg ? "JPEG" : "PNG");
    EXPECT_EQ(size->width, static_cast<unsigned>(asset.width));
    EXPECT_EQ(size->height, static_cast<unsigned>(asset.height));
  }
}

// Edges may touch: a frame covering x 0 to 9 and one starting at 10 do not overlap, as 10 < 10 is
// false.
bool overlap(const Frame& a, const Frame& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AssetCatalog, SheetFramesLieInsideTheirPictureApart) {
  for (const Asset& asset : all()) {
    SCOPED_TRACE(asset.path);
    // Checked in both directions: a sheet must have frames, and an asset of another kind must have
    // none.
    EXPECT_EQ(asset.kind == Kind::sheet, !asset.frames.empty());
    for (std::size_t i = 0; i < asset.frames.size(); ++i) {
      const Frame& f = asset.frames[i];
      EXPECT_GT(f.width, 0);
      EXPECT_GT(f.height, 0);
      EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= asset.width &&
                  f.y + f.height <= asset.height)
          << "frame " << i + 1 << " leaves the picture";
      // Compares with earlier frames only, so each pair is tested once. Messages number frames
      // from 1, as the frame table does.
      for (std::size_t j = 0; j < i; ++j) {
        EXPECT_FALSE(overlap(f, asset.frames[j])) << "frames " << j + 1 << " and " << i + 1;
      }
    }
  }
}

TEST(AssetCatalog, StripsAreEqualFramesSideBySide) {
  for (const Asset& asset : all()) {
    if (asset.layout != Layout::strip) continue;
    SCOPED_TRACE(asset.path);
    const Frame& first = asset.frames.front();
    // The frames must use up the width exactly; with the offsets checked below, that leaves no gap
    // and no remainder at the right edge.
    EXPECT_EQ(first.width * static_cast<int>(asset.frames.size()), asset.width);
    for (std::size_t i = 0; i < asset.frames.size(); ++i) {
      const Frame& f = asset.frames[i];
      EXPECT_EQ(f.x, first.width * static_cast<int>(i));
      EXPECT_EQ(f.y, 0);
      EXPECT_EQ(f.width, first.width);
      EXPECT_EQ(f.height, asset.height);
    }
  }
}

TEST(AssetCatalog, SoundsAreWholeMp3StreamsOfTheirLength) {
  for (const Asset& asset : all()) {
    if (asset.kind != Kind::sound) continue;
    SCOPED_TRACE(asset.path);
    const Mp3Stream stream = walkMp3(readFile(buildDir / asset.path));
    EXPECT_TRUE(stream.whole) << "broken frame after " << stream.frames << " frames";
    // The encoder adds its start-up delay and pads the last frame: a little over the length.
    EXPECT_GE(stream.seconds, asset.seconds);
    // At 44100 Hz a frame lasts 1152 / 44100, about 0.026 seconds, so the allowance is between
    // five and six such frames.
    EXPECT_LE(stream.seconds, asset.seconds + 0.15);
  }
}

TEST(AssetCatalog, TunesPlayAtLeastAsLongAsAGame) {
  const char* tunes[] = {
      "assets/sounds/app_background.mp3",   "assets/sounds/game_background.mp3",
      "assets/sounds/game1_background.mp3", "assets/sounds/game2_background.mp3",
      "assets/sounds/game3_background.mp3", "assets/sounds/game4_background.mp3"};
  for (const char* tune : tunes) {
    ASSERT_NE(find(tune), nullptr) << tune;
    // The length is measured from the file's frames and not taken from the catalog's own figure.
    EXPECT_GE(walkMp3(readFile(buildDir / tune)).seconds, 60.0) << tune;
  }
}

struct Opening {
  int width = 0;  // of the white part
  int height = 0;
  int left = 0;
  int top = 0;
  bool blackAndWhite = true;
};

// Where a mask shows: the bounding box of its white pixels.
Opening openingOf(const fs::path& file) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  Opening opening;
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  // The box starts inside out, with left and top at the far edges, so the first white pixel sets
  // all four sides. With no white pixel the width comes out as -1 - width + 1, a negative number
  // that matches no expected opening.
  int right = -1;
  int bottom = -1;
  opening.left = width;
  opening.top = height;
  // Cairo reports an unreadable file through an error surface, whose data is null and whose sizes
  // are 0, so the loop does not run.
  for (int y = 0; data != nullptr && y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Cairo keeps a pixel as one 32-bit number in the machine's byte order, with alpha in the
      // top byte. Rows are found by stride, which may be larger than width * 4.
      const auto pixel = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
      const unsigned alpha = pixel >> 24;
      const unsigned green = (pixel >> 8) & 0xff;
      // A little deviation from pure black or white is allowed, up to 10 levels; a pixel between
      // those, or one not fully opaque, marks the mask as unclean.
      if (alpha != 255 || (green > 10 && green < 245)) opening.blackAndWhite = false;
      if (green < 128) continue;
      opening.left = std::min(opening.left, x);
      opening.top = std::min(opening.top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  cairo_surface_destroy(image);
  opening.width = right - opening.left + 1;
  opening.height = bottom - opening.top + 1;
  return opening;
}

TEST(AssetCatalog, MasksOpenWhereTheDisplaysNeedThem) {
  // For the half mask width and height are not compared and stay 0; its opening is checked against
  // the picture's own size.
  struct Case {
    const char* mask;
    int width;  // of the opening
    int height;
    bool leftHalf;  // the opening ends at the picture's centre line
  };
  const Case cases[] = {
      {"assets/mask_frame_328x328.png", 320, 320, false},
      {"assets/photomask.png", 512, 768, false},
      {"assets/mask_circle.png", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const Asset* asset = find(c.mask);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->kind, Kind::mask);
    const Opening o = openingOf(buildDir / c.mask);
    EXPECT_TRUE(o.blackAndWhite);
    // Centred vertically in every case; horizontally centred or ending at the centre line.
    EXPECT_EQ(o.top * 2 + o.height, asset->height);
    if (c.leftHalf) {
      EXPECT_EQ(o.left + o.width, asset->width / 2);
      EXPECT_EQ(o.width, asset->width / 2 - o.left);
      // The opening must be at least as tall as a circle that keeps the left margin at the top and
      // bottom too.
      EXPECT_GE(o.height, asset->height - 2 * o.left);
    } else {
      EXPECT_EQ(o.width, c.width);
      EXPECT_EQ(o.height, c.height);
      EXPECT_EQ(o.left * 2 + o.width, asset->width);
    }
  }
}

TEST(AssetCatalog, LooksUpAssetsAndNamedFrames) {
  std::set<std::string> paths;
  for (const Asset& asset : all()) {
    // insert reports false for a path already in the set, which reveals a duplicate entry.
    EXPECT_TRUE(paths.insert(asset.path).second) << "listed twice: " << asset.path;
    EXPECT_FALSE(asset.description.empty()) << asset.path;
  }
  EXPECT_EQ(find("assets/no_such_picture.png"), nullptr);
  // An unknown path and a picture without frames both give an empty list, so only find() tells
  // them apart.
  EXPECT_TRUE(frames("assets/no_such_picture.png").empty());
  EXPECT_TRUE(frames("assets/main_bg.png").empty());
}

// The games' frame table `assets.image_sheet`: the progress sheet's size, its named frames
// and their sizes.
TEST(AssetCatalog, TheProgressSheetsFrameTable) {
  const FrameTable& table = image_sheet();
  ASSERT_NE(table.getSheet(), nullptr);
  EXPECT_EQ(table.getSheet()->path, "assets/progress_bar_sheet.png");
  EXPECT_EQ(table.getSheet()->width, 840);
  EXPECT_EQ(table.getSheet()->height, 450);
  // Frame indexes count from 1, so with five frames 6 is the first one outside, and its size is
  // given as 0 by 0 instead of failing.
  const struct {
    const char* name;
    int index;
    std::pair<int, int> size;
  } frames[] = {{"bar_level_empty", 1, {840, 150}},
                {"bar_level_full", 2, {840, 150}},
                {"circle_bar", 3, {132, 132}},
                {"circle_bar_mask", 4, {132, 132}},
                {"circle_bar_background", 5, {150, 150}}};
  for (const auto& frame : frames) {
    EXPECT_EQ(table.getFrameIndex(frame.name), frame.index) << frame.name;
    EXPECT_EQ(table.frameSize(frame.index), frame.size) << frame.name;
  }
  EXPECT_EQ(table.getFrameIndex("bar_level_half"), std::nullopt);
  EXPECT_EQ(table.getFrameIndex(""), std::nullopt);
  EXPECT_EQ(table.frameSize(6), std::make_pair(0, 0));
  EXPECT_EQ(FrameTable("assets/back_btn.png").getFrameIndex(""), std::nullopt);
  // A table can be made for a path that the catalog lacks; it then has no sheet.
  EXPECT_EQ(FrameTable("assets/no_such_picture.png").getSheet(), nullptr);
}

// Runs the generator; its exit status.
int runGenerator(const std::string& arguments) {
  // Leak detection is off so that, in a sanitizer build, a leak report cannot replace the exit
  // status under test. The arguments go to the shell as they are, so callers quote their own
  // paths.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + ZOLBI_ASSETGEN + "' " +
                              arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code. A generator killed by a signal gives -1,
  // which differs from the 0 and 2 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep tests that run at the same time in separate directories. The
    // removal that follows clears what an earlier process with the same id may have left.
    root_ = fs::temp_directory_path() /
            ("assetgen_test_" + std::to_string(getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(Generator, GivesTheSameBytesOnEveryRun) {
  const std::string picture = "assets/game/game2_elements.png";
  const std::string sound = "assets/sounds/game4_wormAppear.mp3";
  // Each run writes to a directory of its own, so the second cannot pass by finding the first
  // one's files.
  for (const char* run : {"a", "b"}) {
    ASSERT_EQ(runGenerator("--out '" + (root_ / run).string() + "' --only " + picture + " --only " +
                           sound),
              0);
  }
  for (const auto& path : {picture, sound}) {
    const std::string first = readFile(root_ / "a" / path);
    // Needed before the comparison, because two missing files would both read as empty and count
    // as equal.
    EXPECT_FALSE(first.empty()) << path;
    EXPECT_EQ(first, readFile(root_ / "b" / path)) << path;
  }
}

TEST_F(Generator, RefusesPathsOutsideTheCatalog) {
  const std::string out = (root_ / "out").string();
  // Status 2 stands for refused arguments, here a path not in the catalog and then a job count
  // that is not a number.
  EXPECT_EQ(runGenerator("--out '" + out + "' --only ../../etc/evil.png"), 2);
  EXPECT_EQ(runGenerator("--out '" + out + "' --jobs none"), 2);
  // The refusal must come before any output, so not even the target directory may have been
  // created.
  EXPECT_FALSE(fs::exists(root_ / "out"));
  EXPECT_FALSE(fs::exists(root_ / "etc"));
}

}  // namespace
}  // namespace app::assets

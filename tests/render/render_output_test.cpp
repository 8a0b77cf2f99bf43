// Pictures out of the renderer: PNG and JPEG files and captures of a screen rectangle.
#include "render_fixture.h"

namespace render_test {
namespace {

// Checks what leaves the renderer: files written from a canvas or from the whole screen, and
// captures of part of the stage. Failures are judged by the return value together with what is on
// disk, successes by size or by colours probed afterwards.
TEST_F(RenderTest, PngWriterRefusesAFolderThatIsNotThereAndLeavesNothing) {
  draw();
  const auto file = root_ / "no_such_folder" / "shot.png";
  EXPECT_FALSE(platform::render::writePng(canvas_, file));
  EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
}

TEST_F(RenderTest, JpegWriterKeepsTheOldFileWhenItCannotWrite) {
  const auto file = root_ / "documents" / "uploadphoto.jpg";
  ASSERT_TRUE(platform::render::writeJpeg(pictureOf(8, 8, [](int, int) { return red; }), file, 90));
  const auto before = std::filesystem::file_size(file);
  // A canvas with no pixels makes the write fail; the unchanged size shows that the earlier photo
  // was not emptied first.
  EXPECT_FALSE(platform::render::writeJpeg(platform::render::Canvas{}, file, 90));
  EXPECT_EQ(std::filesystem::file_size(file), before);
}

TEST_F(RenderTest, RenderToPngWritesTheScreenAsAPictureThatReadsBack) {
  auto backdrop = addRect(0, 0, 640, 1136, {0, 0, 1, 1});
  ASSERT_TRUE(platform::render::renderToPng(engine(), root_ / "documents" / "shot.png"));
  // With the backdrop gone, blue can come only from the file read back.
  backdrop->removeSelf();
  auto shot = add(std::make_shared<platform::ImageObject>("shot.png", 640, 1136,
                                                          platform::ImageFolder::documents));
  shot->anchorX = shot->anchorY = 0;
  draw();
  EXPECT_PRED2(near, at(320, 568), blue);
}

TEST_F(RenderTest, CaptureIsAtDevicePixelSizeAndShowsTheRectangle) {
  useScreen({768, 1024});  // 1024 / 960 pixels to the unit
  addRect(100, 100, 60, 30, {1, 0, 0, 1});
  addRect(160, 100, 60, 30, {0, 1, 0, 1});
  engine().alerts().show("t", "m", {"了解"});
  const auto canvas = renderer_.capture(engine(), {100, 100, 120, 30});
  const double scale = engine().viewport().scale;
  // At 1024 / 960 the 120 by 30 units become 128 by 32 pixels, with red meeting green at 64.
  ASSERT_EQ(canvas.width, static_cast<int>(std::lround(120 * scale)));
  ASSERT_EQ(canvas.height, static_cast<int>(std::lround(30 * scale)));
  EXPECT_PRED2(near, rgbOf(canvas.at(5, 15)), red);
  EXPECT_PRED2(near, rgbOf(canvas.at(canvas.width - 5, 15)), green);  // no alert in a capture
}

TEST_F(RenderTest, CaptureOfAnEmptyOrHugeRectangleIsEmpty) {
  EXPECT_EQ(renderer_.capture(engine(), {0, 0, 0, 10}).width, 0);
  // A side of 1e9 units must be turned down with an empty canvas, not allocated.
  EXPECT_EQ(renderer_.capture(engine(), {0, 0, 1e9, 1e9}).width, 0);
}

}  // namespace
}  // namespace render_test

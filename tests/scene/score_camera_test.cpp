// The photo-frame camera: the photo scaled by its shape and framed, the thumbnails of the
// group, no camera and a cancelled capture, and the save into the photo library and
// "uploadphoto.jpg".
#include <gtest/gtest.h>

#include <fstream>

#include "app/score_camera.h"
#include "camera_fixture.h"
#include "platform/render/renderer.h"

namespace app::testing {
namespace {

// These tests drive the camera scene through CameraFixture, which is told the photo, the screen
// and the Exif orientation before openCamera shows the scene for a frame group. Results are then
// read back from the scene objects, the alerts, the photo library and the documents folder. The
// thumbnails read as a string of one digit per thumbnail, with 2 for the chosen one and 1 for the
// rest. Scene changes take time, so a test waits after one before it reads the current scene. Two
// parameterised suites repeat a check over several photo shapes and screen sizes.
struct PhotoShape {
  // Becomes the last part of the test's name, so it holds only letters, digits and underscores,
  // and must differ from row to row.
  const char* name;
  platform::Size photo;
  // Expected size in content units, before the mask cuts anything off.
  platform::Size shown;
};

class PhotoShapes : public ::testing::TestWithParam<PhotoShape> {};

TEST_P(PhotoShapes, AreShownAtTheirSizeCentredAndFramedWithTheFirstFrame) {
  const PhotoShape& shape = GetParam();
  CameraFixture f({.photo = shape.photo});
  f.openCamera();
  auto photo = f.d().find("camera_photo");
  ASSERT_TRUE(photo);
  const platform::Rect box = photo->contentBox();
  EXPECT_DOUBLE_EQ(box.width, shape.shown.width);
  EXPECT_DOUBLE_EQ(box.height, shape.shown.height);
  // The middle of a content area 640 units wide and 1136 high, whatever the photo's shape.
  EXPECT_DOUBLE_EQ(box.center().x, 320);
  EXPECT_DOUBLE_EQ(box.center().y, 568);
  EXPECT_TRUE(photo->effectivelyVisible());
  EXPECT_TRUE(photo->mask.has_value());
  EXPECT_EQ(f.thumbnails(), "21111");
  EXPECT_EQ(f.overlay(), "assets/pic_frames/ZOLBI_Frames_1-1.png");
}

// Up to a ratio of 2:3 the height is 768 and the width follows: 3000x4000 gives 768 * 3 / 4 = 576.
// A taller photo gets the width 512 instead: 1000x2000 gives 512 * 2 = 1024 high. A landscape one
// also gets the width 512: 4000x3000 gives 512 * 3 / 4 = 384 high, which leaves part of the
// 768-high area uncovered.
INSTANTIATE_TEST_SUITE_P(
    Camera, PhotoShapes,
    ::testing::Values(PhotoShape{"landscape_4000x3000", {4000, 3000}, {512, 384}},
                      PhotoShape{"portrait_3000x4000", {3000, 4000}, {576, 768}},
                      PhotoShape{"tall_1000x2000", {1000, 2000}, {512, 1024}},
                      PhotoShape{"square", {1000, 1000}, {768, 768}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ScoreCamera, ThePhotoIsCutOffOutsideTheFrameArea) {
  CameraFixture f({.photo = platform::Size{1000, 2000}});
  f.openCamera();
  platform::render::Renderer renderer;
  platform::render::Canvas canvas;
  renderer.draw(f.engine(), canvas);
  // The photo reaches 512 units above and below the centre; the mask shows 384 of them.
  const auto isPhoto = [&](int x, int y) {
    // Red sits in bits 16 to 23, green in bits 8 to 15 and blue in the lowest eight.
    const std::uint32_t pixel = canvas.at(x, y);
    // The larger value comes first because the operands are unsigned: a negative difference would
    // wrap to a huge number. Each channel may be off by up to 8.
    const auto near = [](std::uint32_t a, std::uint32_t b) { return (a > b ? a - b : b - a) <= 8; };
    return near(pixel >> 16 & 0xff, 0xcc) && near(pixel >> 8 & 0xff, 0x33) &&
           near(pixel & 0xff, 0x33);
  };
  // Without this hit inside the mask, the two misses below would also pass on an empty canvas.
  EXPECT_TRUE(isPhoto(320, 568 + 200));
  // Between the frame's lower edge and the thumbnails, and above its upper edge.
  EXPECT_FALSE(isPhoto(320, 568 + 410));
  // 410 lies between the mask's 384 and the photo's 512, so an unmasked photo would show its
  // colour at this point.
  EXPECT_FALSE(isPhoto(320, 568 - 410));
}

TEST(ScoreCamera, ThumbnailsChooseTheFrameAndANewPhotoStartsAgainAtTheFirst) {
  CameraFixture f;
  f.openCamera(2);
  // Choosing a frame other than the first gives the second opening something to reset.
  ASSERT_TRUE(f.d().tap("thumb4"));
  EXPECT_EQ(f.thumbnails(), "11121");
  EXPECT_EQ(f.overlay(), "assets/pic_frames/ZOLBI_Frames_2-4.png");
  EXPECT_EQ(f.engine().audio().records().back().sound, "assets/sounds/buttonClick.mp3");
  f.engine().scenes().gotoScene("score_menu");
  f.d().wait(700);
  // The same fixture and group are used again, so a choice kept from the first visit would show
  // here as "11121".
  f.openCamera(2);
  EXPECT_EQ(f.thumbnails(), "21111");
  EXPECT_EQ(f.overlay(), "assets/pic_frames/ZOLBI_Frames_2-1.png");
}

TEST(ScoreCamera, TheThumbnailsAreThoseOfTheGroupOpened) {
  for (int group = 1; group <= 3; ++group) {
    SCOPED_TRACE(group);
    // A new fixture for each group keeps the previous group's scene out of the check.
    CameraFixture f;
    f.openCamera(group);
    auto thumb = f.d().find("thumb5");
    ASSERT_TRUE(thumb);
    EXPECT_EQ(static_cast<platform::SpriteObject&>(*thumb).sheet->path,
              "assets/pic_frames/ZOLBI_Frames_" + std::to_string(group) + "-5_thumb.png");
  }
}

// With no photo to frame, the composition stays hidden, yet choosing a thumbnail must still move
// the mark, here to the third place.
TEST(ScoreCamera, WithoutACameraTheAlertShowsAndTheThumbnailsStillRespond) {
  CameraFixture f({.photo = std::nullopt});
  f.openCamera();
  const platform::Alert* alert = f.engine().alerts().current();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "ZOLBI Dedu");
  EXPECT_EQ(alert->message, "Camera not found.");
  ASSERT_TRUE(f.d().pressAlert("OK"));
  ASSERT_TRUE(f.d().tap("thumb3"));
  EXPECT_EQ(f.thumbnails(), "11211");
  EXPECT_FALSE(f.d().find("camera_composition")->effectivelyVisible());
  EXPECT_EQ(f.d().currentScene(), "score_camera");
}

TEST(ScoreCamera, ACancelledCaptureReturnsToTheRewardBoxGamePage) {
  CameraFixture f;
  // Starts from the other page's value, so "game" at the end can only have been set on the way
  // back from the camera.
  f.parameters().set("score_type", std::string("checkIn"));
  // The choice applies to the next capture, so it has to be set before the camera opens.
  f.d().setNextCameraChoice(platform::CameraChoice::cancel);
  f.openCamera();
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
  EXPECT_EQ(f.parameters().getString("score_type"), "game");
}

TEST(ScoreCamera, EachSaveAddsALibraryPictureAndWritesTheCompositionAtDevicePixels) {
  CameraFixture f({.screen = {768, 1024}});  // 1024 / 960 pixels to the unit
  f.openCamera();
  f.save();
  EXPECT_EQ(f.d().currentScene(), "fb_share");
  EXPECT_FALSE(f.engine().activityIndicatorOn());
  f.openCamera();
  f.save();
  // The library gains a picture with each save, while both saves write to the same file name in
  // Documents.
  EXPECT_EQ(f.engine().media().photoLibrary().pictures().size(), 2u);
  auto jpeg = f.engine().files().read(platform::Folder::Documents, "uploadphoto.jpg");
  ASSERT_TRUE(jpeg);
  auto size = f.engine().media().decodedSize(*jpeg);
  ASSERT_TRUE(size);
  // The file holds the 512x768 composition in device pixels: 512 * 1024 / 960 = 546.13 rounds to
  // 546, and 768 * 1024 / 960 = 819.2 rounds to 819.
  EXPECT_EQ(size->width, std::lround(512 * 1024 / 960.0));
  EXPECT_EQ(size->height, std::lround(768 * 1024 / 960.0));
}

TEST(ScoreCamera, ThePhotoFileThatCannotBeWrittenKeepsTheUserOnTheCamera) {
  CameraFixture f;
  // A folder in the file's place: no write can replace it.
  std::filesystem::create_directories(f.documents() / "uploadphoto.jpg");
  f.openCamera();
  f.save();
  EXPECT_EQ(f.d().currentScene(), "score_camera");
  const platform::Alert* alert = f.engine().alerts().current();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "照片儲存失敗");
  EXPECT_FALSE(f.engine().activityIndicatorOn());
  // The strip is hidden while the photo is written, so a failed save has to bring it back.
  EXPECT_TRUE(f.d().find("thumb1")->effectivelyVisible());
  // A failed file write must leave no picture in the library either.
  EXPECT_TRUE(f.engine().media().photoLibrary().pictures().empty());
}

TEST(ScoreCamera, BackLeadsToTheRewardBox) {
  CameraFixture f;
  f.openCamera();
  EXPECT_EQ(f.app().global_back_sence, "score_menu");
  ASSERT_TRUE(f.d().tap("back_button"));
  f.d().wait(700);
  EXPECT_EQ(f.d().currentScene(), "score_menu");
}

// A phone's portrait photo stored sideways with its Exif orientation is framed upright.
TEST(ScoreCamera, APortraitPhotoStoredSidewaysIsFramedUpright) {
  // Orientation 6 means a quarter turn for display, so the stored 600x400 counts as 400x600 and
  // fills 512x768. Sized by its stored shape it would be 512 wide and about 341 high.
  CameraFixture f({.photo = platform::Size{600, 400}, .exifOrientation = 6});
  f.openCamera();
  auto photo = std::static_pointer_cast<platform::ImageObject>(f.d().find("camera_photo"));
  ASSERT_TRUE(photo);
  EXPECT_DOUBLE_EQ(photo->width, 512);
  EXPECT_DOUBLE_EQ(photo->height, 768);
}

// The save's 300 ms: the strip stays, the indicator turns, the camera stays on screen; then the
// strip goes and the photo is written: exactly the composition, never the strip, on every
// shape (on 960-high screens the strip reaches into the frame's area).
class SaveOnShape : public ::testing::TestWithParam<platform::Size> {};

// The expected bytes come from hiding the strip by hand, capturing the frame's area and encoding
// it. The comparison holds only if the save captures the same area and encodes it the same way.
TEST_P(SaveOnShape, WritesTheCompositionWithoutTheStripAfter300Ms) {
  CameraFixture f({.photo = platform::Size{400, 600}, .screen = GetParam()});
  f.openCamera();
  const double height = f.engine().content().height;
  // 512 units centred in a width of 640 leave 64 on either side. On a content height of 960 the
  // top is 480 - 384 = 96, and on 1136 it is 184.
  const platform::Rect area{64, height / 2 - 384, 512, 768};
  platform::Group* strip = f.d().find("thumb1")->parent();
  ASSERT_NE(strip, nullptr);
  strip->isVisible = false;
  auto composition = f.engine().media().captureScreen(area);
  // The strip must be back before the save starts, because the checks below follow when the save
  // itself hides it.
  strip->isVisible = true;
  ASSERT_TRUE(composition);
  const auto expected = f.engine().media().encodeJpeg(*composition);

  // The save starts on the release, at the app time the engine then reads.
  const platform::Point button = f.d().find("button_save")->contentBox().center();
  f.d().touch(1, platform::TouchPhase::began, button);
  f.d().frame();
  f.d().touch(1, platform::TouchPhase::ended, button);
  const platform::Millis released = f.engine().now();
  // The last frame before the 300 ms have passed, then the one at which they have.
  while (f.engine().now() + 34 < released + 300) f.d().frame();
  EXPECT_TRUE(strip->isVisible);
  EXPECT_TRUE(f.engine().activityIndicatorOn());
  EXPECT_EQ(f.d().currentScene(), "score_camera");
  EXPECT_FALSE(f.engine().files().read(platform::Folder::Documents, "uploadphoto.jpg"));
  f.d().frame();
  // The loop above ends no earlier than 266 ms after the release, so a single frame of 34 ms must
  // cross the 300 ms mark. This assertion catches a shorter frame step before the checks that
  // depend on it.
  ASSERT_GE(f.engine().now(), released + 300);
  EXPECT_FALSE(strip->isVisible);
  const auto saved = f.engine().files().read(platform::Folder::Documents, "uploadphoto.jpg");
  ASSERT_TRUE(saved && expected);
  EXPECT_TRUE(*saved == *expected) << "the saved photo is the composition alone";
}

INSTANTIATE_TEST_SUITE_P(Shapes, SaveOnShape,
                         ::testing::Values(platform::Size{640, 1136}, platform::Size{640, 960},
                                           platform::Size{768, 1024}),
                         [](const ::testing::TestParamInfo<platform::Size>& shape) {
                           // The casts drop the decimals: a dot is not allowed in a test name, and
                           // std::to_string would write 640.000000 for a double.
                           return std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                  std::to_string(static_cast<int>(shape.param.height));
                         });

// Rows sit on and around the 2:3 limit. At 2x3 both rules agree on 512x768; 100x151 is just taller
// and keeps the width 512, growing to 773.12 high; 100x149 is just wider and keeps the height 768,
// growing to about 515.4 wide.
TEST(ScoreCamera, PhotoSizesFollowTheThreeShapes) {
  struct Row {
    platform::Size photo;
    platform::Size shown;
  } rows[] = {{{3, 2}, {512, 512 * 2 / 3.0}},
              {{2, 3}, {512, 768}},
              {{100, 151}, {512, 512 * 1.51}},
              {{100, 149}, {768 * 100 / 149.0, 768}}};
  for (const Row& row : rows) {
    const platform::Size shown = ScoreCamera::photoSize(row.photo.width, row.photo.height);
    EXPECT_DOUBLE_EQ(shown.width, row.shown.width) << row.photo.width << "x" << row.photo.height;
    EXPECT_DOUBLE_EQ(shown.height, row.shown.height) << row.photo.width << "x" << row.photo.height;
  }
}

}  // namespace
}  // namespace app::testing

// The media services on the renderer: the stand-in camera's photos and their sizes, and the
// screen capture that goes into JPEG bytes.
#include "platform/core/stand_in_camera.h"
#include "platform/render/picture_work.h"
#include "render_fixture.h"

#include <fstream>

namespace render_test {
namespace {

using platform::CameraChoice;
using platform::CameraPhoto;

// Each test gets a new fixture, so a fresh owner and the picture work set in the constructor come
// before every test body. A camera is made inside the test and given its source path there, which
// lets one fixture serve folders, single files and missing files.
class MediaTest : public RenderTest {
 protected:
  MediaTest() {
    engine().media().setPictureWork(
        std::make_unique<platform::render::RendererPictureWork>(engine()));
  }

  // Creates the parent folder first, since the tests name folders such as "camera" that nothing
  // else here makes. The ASSERT leaves only this helper when writing fails; the calling test goes
  // on.
  void writePicture(const std::filesystem::path& file, int width, int height, Rgb colour) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(platform::render::writePng(
        pictureOf(width, height, [&](int, int) { return colour; }), file));
  }

  // Captures once and runs the frame that delivers the answer.
  std::optional<CameraPhoto> capture(platform::StandInCamera& camera) {
    std::optional<CameraPhoto> answer;
    // An empty answer is a valid outcome, as after a cancel, so a separate flag tells "answered
    // without a photo" from "not answered yet".
    bool answered = false;
    // The callback writes to this function's locals by reference, so it has to run before the
    // return; the frame below is what runs it.
    camera.capture(
        [&](const std::optional<CameraPhoto>& photo) {
          answer = photo;
          answered = true;
        },
        owner_.token());
    EXPECT_FALSE(answered) << "a camera answers later, not inside the call";
    engine().frame();
    EXPECT_TRUE(answered);
    return answer;
  }

  // Its token ties a capture's answer to this owner: once the owner is closed, a pending answer is
  // no longer delivered.
  platform::Scope owner_;
};

TEST_F(MediaTest, AFolderCameraTakesItsPicturesInTurnAtTheirOwnSize) {
  writePicture(root_ / "camera" / "a_wide.png", 40, 30, red);
  writePicture(root_ / "camera" / "b_tall.png", 30, 40, blue);
  std::ofstream(root_ / "camera" / "notes.txt") << "not a picture";
  platform::StandInCamera camera(engine(), root_ / "camera");
  ASSERT_TRUE(camera.present());
  // Two pictures and three captures: the third size is the first again, so the camera goes back to
  // the start of the folder after b_tall.png, and notes.txt takes no turn.
  const std::pair<int, int> sizes[] = {{40, 30}, {30, 40}, {40, 30}};
  for (const auto& [width, height] : sizes) {
    auto photo = capture(camera);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, width);
    EXPECT_EQ(photo->height, height);
    EXPECT_TRUE(engine().files().exists(platform::Folder::Temporary, photo->fileName));
  }
}

TEST_F(MediaTest, ABrokenPictureInTheFolderIsPassedOverAtTheNextCapture) {
  writePicture(root_ / "camera" / "a.png", 40, 30, red);
  // The bytes begin like a JPEG but hold no picture. The space after the last \xff also ends the
  // hex escape.
  std::ofstream(root_ / "camera" / "b.jpg") << "\xff\xd8\xff not really";
  writePicture(root_ / "camera" / "c.png", 30, 40, blue);
  platform::StandInCamera camera(engine(), root_ / "camera");
  ASSERT_TRUE(capture(camera));
  // The failed capture uses up the turn of b.jpg, so the next one gives c.png, 30 by 40, instead
  // of failing on the same file again.
  EXPECT_FALSE(capture(camera));
  auto photo = capture(camera);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width, 30);
  EXPECT_EQ(photo->height, 40);
}

TEST_F(MediaTest, CaptureEndsWithoutAPhotoWhenCancelledOrThePictureIsBroken) {
  writePicture(root_ / "photo.png", 20, 20, green);
  std::ofstream(root_ / "broken.jpg") << "\xff\xd8\xff not really";
  struct Case {
    const char* name;
    std::filesystem::path source;
    CameraChoice choice;
    bool told;  // the failure is told to the tester beyond the console
  } cases[] = {
      {"the tester cancels", root_ / "photo.png", CameraChoice::cancel, false},
      {"the picture does not decode", root_ / "broken.jpg", CameraChoice::take, true},
      {"the picture is gone", root_ / "missing.png", CameraChoice::take, true},
      {"an empty folder", root_ / "temporary", CameraChoice::take, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new camera and a new list for each row, so the lines counted below belong to that row
    // alone. A cancel must leave the list empty, while each failure adds exactly one line.
    platform::StandInCamera camera(engine(), c.source);
    camera.setChooser([&](const std::string&) { return c.choice; });
    std::vector<std::string> told;
    camera.onFailure([&told](const std::string& line) { told.push_back(line); });
    // The helper also checks that an answer came, so a failed capture must still call back, with
    // no photo, and not stay silent.
    EXPECT_FALSE(capture(camera));
    EXPECT_EQ(told.size(), c.told ? 1u : 0u);
  }
}

TEST_F(MediaTest, AnAnswerForAClosedOwnerIsDropped) {
  writePicture(root_ / "photo.png", 20, 20, green);
  platform::StandInCamera camera(engine(), root_ / "photo.png");
  bool answered = false;
  // Calls the camera directly because the capture helper expects an answer. The owner is closed
  // between the request and the frame that would have delivered it.
  camera.capture([&](const std::optional<CameraPhoto>&) { answered = true; }, owner_.token());
  owner_.close();
  engine().frame();
  EXPECT_FALSE(answered);
}

TEST_F(MediaTest, WithoutASourceThereIsNoCamera) {
  EXPECT_FALSE(engine().media().camera().present());
  EXPECT_FALSE(platform::StandInCamera(engine(), "").present());
}

TEST_F(MediaTest, AScreenCaptureBecomesJpegBytesOfTheDevicePixelSize) {
  useScreen({768, 1024});
  engine().media().setPictureWork(
      std::make_unique<platform::render::RendererPictureWork>(engine()));
  addRect(64, 100, 512, 768, {1, 0, 0, 1});
  auto picture = engine().media().captureScreen({64, 100, 512, 768});
  ASSERT_TRUE(picture);
  auto jpeg = engine().media().encodeJpeg(*picture);
  ASSERT_TRUE(jpeg);
  auto size = engine().media().decodedSize(*jpeg);
  ASSERT_TRUE(size);
  // The captured rectangle is in content units and the JPEG in device pixels, so both sides are
  // multiplied by the viewport's scale and rounded. At a scale of 1.25, 512 by 768 would become
  // 640 by 960.
  const double scale = engine().viewport().scale;
  EXPECT_EQ(size->width, std::lround(512 * scale));
  EXPECT_EQ(size->height, std::lround(768 * scale));
  EXPECT_FALSE(engine().media().captureScreen({0, 0, 0, 0}));
}

}  // namespace
}  // namespace render_test

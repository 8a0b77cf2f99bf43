// The photo-frame camera and the photo share on the headless host: a camera folder of
// pictures written by the test, the photo library beside the documents, and, for the share,
// the content server stand-in in-process.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"
#include "platform/render/canvas.h"
#include "platform/render/internal/jpeg_codec.h"
#include "tests/exif_segment.h"

namespace app::testing {

// A picture of one colour, written as PNG.
inline void writePhoto(const std::filesystem::path& file, int width, int height,
                       std::uint32_t argb = 0xffcc3333u) {
  std::filesystem::create_directories(file.parent_path());
  platform::render::Canvas canvas(width, height);
  for (auto& pixel : canvas.pixels) pixel = argb;
  ASSERT_TRUE(platform::render::writePng(canvas, file));
}

// A picture of one colour as a phone's camera writes it: JPEG, with an Exif orientation.
inline void writeJpeg(const std::filesystem::path& file, platform::Size size, int orientation) {
  std::filesystem::create_directories(file.parent_path());
  platform::render::Canvas canvas(static_cast<int>(size.width), static_cast<int>(size.height));
  for (auto& pixel : canvas.pixels) pixel = 0xff3366ccu;
  const auto jpeg = platform::render::encodeJpeg(canvas, 90);
  ASSERT_TRUE(jpeg);
  std::ofstream(file, std::ios::binary) << exif_test::withOrientation(*jpeg, orientation);
}

struct CameraOptions {
  std::optional<platform::Size> photo = platform::Size{400, 300};  // none: no camera
  int exifOrientation = 0;  // above 0: the photo is a JPEG with this Exif orientation
  platform::Size screen{640, 1136};
  bool withServer = false;
};

class CameraFixture {
 public:
  explicit CameraFixture(const CameraOptions& o = {}) {
    photos_ = scratchFolder("zolbi-camera-");
    if (o.photo && o.exifOrientation > 0) {
      writeJpeg(photos_ / "photo.jpg", *o.photo, o.exifOrientation);
    } else if (o.photo) {
      writePhoto(photos_ / "photo.png", static_cast<int>(o.photo->width),
                 static_cast<int>(o.photo->height));
    }
    if (o.withServer) {
      server_ = std::make_unique<ContentServerFixture>(*platform::readMoment(now, app::taipei));
      server_->start();
    }
    app_ = std::make_unique<AppFixture>(AppOptions{.now = now,
                                                   .screen = o.screen,
                                                   .offline = !o.withServer,
                                                   .camera = o.photo ? photos_ : ""});
    d().wait(100);
  }
  ~CameraFixture() {
    app_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(photos_, ignored);
  }

  static constexpr const char* now = "2014-09-01 10:00:00";

  platform::headless::Driver& d() { return *app_->driver; }
  platform::Engine& engine() { return app_->engine(); }
  App& app() { return appOf(engine()); }
  platform::SceneParameters& parameters() { return engine().scenes().parameters(); }
  ContentServerFixture& server() { return *server_; }
  std::filesystem::path documents() const { return app_->documents(); }

  // Opens the camera from camera button `group` of the reward box; the photo arrives.
  void openCamera(int group = 1) {
    parameters().set("frameGroup", static_cast<double>(group));
    engine().scenes().gotoScene("score_camera");
    d().wait(800);
  }
  // Presses the save button and lets the save run to its end.
  void save() {
    ASSERT_TRUE(d().tap("button_save"));
    d().wait(1000);
  }
  // Opens the camera and saves, arriving on the share.
  void openShare() {
    openCamera();
    save();
    ASSERT_EQ(d().currentScene(), "fb_share");
  }
  int frameOf(const std::string& id) {
    auto object = d().find(id);
    return object ? static_cast<platform::SpriteObject&>(*object).frame : 0;
  }
  // The thumbnails' frames as one digit each, thumb1 first.
  std::string thumbnails() {
    std::string frames;
    for (int i = 1; i <= 5; ++i) frames += std::to_string(frameOf("thumb" + std::to_string(i)));
    return frames;
  }
  std::string overlay() {
    auto frame = d().find("camera_frame");
    return frame ? static_cast<platform::ImageObject&>(*frame).path : "";
  }

 private:
  std::filesystem::path photos_;
  std::unique_ptr<ContentServerFixture> server_;
  std::unique_ptr<AppFixture> app_;
};

}  // namespace app::testing

/*
 * Frames a camera photo and saves the result as a picture. Each show resets the state and rebuilds
 * the thumbnail strip in aboutToShow(), then didShow() asks the camera for a photo. The answer
 * reaches photoArrived(), which either leaves the scene or places the photo between backing and
 * overlay and reveals the composition. save() waits, hides the strip and has the frame's area of
 * the screen captured, so the file holds what was on screen. The save ends in the share scene, or
 * in saveFailed(), which allows another try.
 */
#include "app/score_camera.h"

#include <string>

#include "app/module/mod_banner.h"
#include "app/scene_kit.h"
#include "app/scene_number.h"

namespace app {

namespace {

// Must equal the size of thumbnails_, which is indexed by frame number minus one.
constexpr int frameCount = 5;
constexpr double thumbnailSize = 128;
constexpr platform::Millis stripHideDelay = 300;
constexpr const char* uploadPhoto = "uploadphoto.jpg";

// Leaves the extension off because callers append ".png" or "_thumb.png"; group 2, frame 3 ends in
// "2-3".
std::string frameImage(int group, int frame) {
  return "assets/pic_frames/ZOLBI_Frames_" + std::to_string(group) + "-" + std::to_string(frame);
}

}  // namespace

// Keeps the photo's proportions. A 1600 × 1200 photo becomes 512 × 384 and leaves backing above
// and below. A 1200 × 1600 one has the ratio 1.33, under 1.5, and becomes 576 × 768, 32 units past
// the frame on either side.
platform::Size ScoreCamera::photoSize(double w, double h) {
  // Wide photos and photos taller than 2:3 fill the frame's width; the others its height.
  if (w > h || h / w > frameHeight / frameWidth) return {frameWidth, frameWidth * h / w};
  return {frameHeight * w / h, frameHeight};
}

platform::Point ScoreCamera::centre() const {
  const platform::Size content = app_.engine.content();
  return {content.width / 2, content.height / 2};
}

void ScoreCamera::create() {
  addFullScreenBackground(view(), app_, "assets/main_bg.png");
  view().insert(mod_banner::createbanner(
      app_, "選擇像框",
      mod_banner::rightButton(app_, "button_save", "assets/save_photo_btn.png",
                              [this] { save(); })));

  composition_ = view().insert(std::make_shared<platform::Group>());
  composition_->id = "camera_composition";
  auto backing =
      composition_->insert(std::make_shared<platform::RectShape>(frameWidth, frameHeight));
  backing->x = centre().x;
  backing->y = centre().y;
  overlay_ = composition_->insert(
      std::make_shared<platform::ImageObject>(frameImage(1, 1) + ".png", frameWidth, frameHeight));
  overlay_->id = "camera_frame";
  overlay_->x = centre().x;
  overlay_->y = centre().y;
}

void ScoreCamera::aboutToShow() {
  app_.engine.activityIndicator(false);
  // A successful save leaves this set when it changes scene, so each show has to clear it.
  saving_ = false;
  // Must come before buildThumbnails(), which builds the image names from the group. A value of 7
  // becomes 3, and 2.9 becomes 2.
  group_ = wholeParameter(app_.parameters(), "frameGroup", {.low = 1, .high = 3, .fallback = 1});
  buildThumbnails();
  // Backing and overlay stay hidden until photoArrived() has a photo to put between them.
  composition_->isVisible = false;
  if (photo_) {
    photo_->removeSelf();
    photo_.reset();
  }
}

// The group can differ from one show to the next, so the strip is replaced as a whole. This also
// discards the strip that a finished save left hidden.
void ScoreCamera::buildThumbnails() {
  if (strip_) strip_->removeSelf();
  strip_ = view().insert(std::make_shared<platform::Group>());
  const double y = app_.engine.content().height - thumbnailSize / 2;
  for (int i = 1; i <= frameCount; ++i) {
    auto thumbnail = strip_->insert(std::make_shared<platform::SpriteObject>(
        std::make_shared<const platform::ImageSheet>(platform::ImageSheet::strip(
            frameImage(group_, i) + "_thumb.png", thumbnailSize, thumbnailSize, 2))));
    thumbnail->id = "thumb" + std::to_string(i);
    // Centres fall at 64, 192, 320, 448 and 576, so the five thumbnails span 0 to 640.
    thumbnail->x = thumbnailSize / 2 + thumbnailSize * (i - 1);
    thumbnail->y = y;
    thumbnail->touch = [this, i](const platform::TouchEvent& event) {
      if (event.phase == platform::TouchPhase::began) {
        app_.sounds.play("buttonClick");
        select(i);
      }
      return true;
    };
    thumbnails_[static_cast<std::size_t>(i - 1)] = thumbnail;
  }
}

// Expects a frame from 1 to frameCount and a strip already built. Sheet frame 2 marks the chosen
// thumbnail, frame 1 the rest.
void ScoreCamera::select(int frame) {
  for (int i = 1; i <= frameCount; ++i)
    thumbnails_[static_cast<std::size_t>(i - 1)]->frame = i == frame ? 2 : 1;
  overlay_->path = frameImage(group_, frame) + ".png";
}

void ScoreCamera::didShow() {
  platform::Camera& camera = app_.engine.media().camera();
  if (camera.present()) {
    camera.capture(
        [this](const std::optional<platform::CameraPhoto>& photo) { photoArrived(photo); },
        scope().token());
  } else {
    const std::uint64_t alert = app_.engine.alerts().show("ZOLBI Dedu", "Camera not found.", {});
    platform::Alerts& alerts = app_.engine.alerts();
    // Closes the alert along with the scope, so it doesn't linger over the next scene.
    scope().onClose([&alerts, alert] { alerts.cancel(alert); });
  }
  if (app_.adBanner) app_.adBanner->reHide();
  app_.sounds.stopAppBackground();
}

void ScoreCamera::didHide() {
  app_.engine.activityIndicator(false);
}

void ScoreCamera::photoArrived(const std::optional<platform::CameraPhoto>& photo) {
  // No photo means there is nothing to frame. The score type is set before the scene change so
  // that the reward box opens on its game page.
  if (!photo) {
    app_.parameters().set("score_type", std::string("game"));
    app_.gotoScene(app_.global_back_sence);
    return;
  }
  placePhoto(*photo);
  select(1);
  composition_->isVisible = true;
}

void ScoreCamera::placePhoto(const platform::CameraPhoto& photo) {
  if (photo_) photo_->removeSelf();
  const platform::Size size = photoSize(photo.width, photo.height);
  photo_ = std::make_shared<platform::ImageObject>(photo.fileName, size.width, size.height,
                                                   platform::ImageFolder::temporary);
  photo_->id = "camera_photo";
  photo_->x = centre().x;
  photo_->y = centre().y;
  photo_->mask = platform::Mask{.path = "assets/photomask.png"};
  composition_->insert(photo_);
  // Above the white backing, below the frame overlay.
  overlay_->toFront();
}

void ScoreCamera::save() {
  // The capture runs only after a delay, and a second touch in that time would start a second
  // save.
  if (saving_) return;
  saving_ = true;
  app_.sounds.play("buttonClick");
  app_.engine.activityIndicator(true);
  app_.engine.after(
      stripHideDelay,
      [this] {
        // The strip can overlap the captured area: with a content height of 960 it begins at 832,
        // while the area reaches down to 864.
        strip_->isVisible = false;
        captureComposition();
      },
      scope());
}

void ScoreCamera::captureComposition() {
  platform::Media& media = app_.engine.media();
  // Exactly the frame's rectangle, so the parts of a photo that extend past it are left out.
  const platform::Rect area{centre().x - frameWidth / 2, centre().y - frameHeight / 2, frameWidth,
                            frameHeight};
  auto picture = media.captureScreen(area);
  auto jpeg = picture ? media.encodeJpeg(*picture) : std::nullopt;
  // The share posts this file: an older photo left in its place must never go out instead,
  // so a failed write stops the save here (and the library gets no copy either).
  if (!jpeg || !app_.engine.files().write(platform::Folder::Documents, uploadPhoto, *jpeg)) {
    return saveFailed();
  }
  // A library failure is only logged, since the share needs just the file written above.
  if (!media.photoLibrary().add(*jpeg)) {
    app_.engine.system().log("The framed photo could not be added to the photo library");
  }
  app_.engine.activityIndicator(false);
  app_.gotoScene("fb_share");
}

// Undoes what save() changed, in particular saving_, without which the save button would stay dead
// until the next show.
void ScoreCamera::saveFailed() {
  app_.engine.activityIndicator(false);
  strip_->isVisible = true;
  saving_ = false;
  const std::uint64_t alert =
      app_.engine.alerts().show("照片儲存失敗", "無法儲存照片，請再試一次。", {"了解"});
  platform::Alerts& alerts = app_.engine.alerts();
  scope().onClose([&alerts, alert] { alerts.cancel(alert); });
}

}  // namespace app

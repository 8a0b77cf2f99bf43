// The photo-frame camera (score_camera): a photo from the device camera inside one of the
// five frames of the airing's group, a strip of thumbnails to pick the frame, and the save
// that keeps the framed picture in the photo library and in "uploadphoto.jpg" for the share.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/app_scene.h"
#include "platform/core/display.h"
#include "platform/core/media.h"

namespace app {

class ScoreCamera : public AppScene {
 public:
  static constexpr double frameWidth = 512;
  static constexpr double frameHeight = 768;

  using AppScene::AppScene;

  void create() override;
  void didShow() override;
  void didHide() override;

  // The size a photo of w × h pixels is shown at, in content units.
  static platform::Size photoSize(double w, double h);

 protected:
  void aboutToShow() override;

 private:
  void buildThumbnails();
  void select(int frame);
  void photoArrived(const std::optional<platform::CameraPhoto>& photo);
  void placePhoto(const platform::CameraPhoto& photo);
  void save();
  void captureComposition();
  void saveFailed();
  platform::Point centre() const;

  int group_ = 1;
  std::shared_ptr<platform::Group> composition_;
  std::shared_ptr<platform::ImageObject> photo_;
  std::shared_ptr<platform::ImageObject> overlay_;
  std::shared_ptr<platform::Group> strip_;
  std::array<std::shared_ptr<platform::SpriteObject>, 5> thumbnails_;
  bool saving_ = false;
};

}  // namespace app

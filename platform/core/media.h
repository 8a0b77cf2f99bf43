// The media services: the device camera, the photo library, and screen capture with JPEG
// writing. The backend supplies the camera and the picture work of its renderer; a device
// that was given no camera has none.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/geometry.h"
#include "platform/core/native_controls.h"
#include "platform/core/photo_library.h"
#include "platform/core/scope.h"

namespace platform {

// A photo the camera took: a picture file of the temporary folder and its size in pixels.
struct CameraPhoto {
  std::string fileName;
  int width = 0;
  int height = 0;
};

class Camera {
 public:
  using CaptureDone = std::function<void(const std::optional<CameraPhoto>&)>;

  virtual ~Camera() = default;
  virtual bool present() const = 0;
  // Takes one photo (only asked of a camera that is present). `done` runs later on the event
  // thread, while `owner` is open, with the photo or with nothing when the user cancelled or
  // no photo could be taken.
  virtual void capture(CaptureDone done, Scope::Token owner) = 0;
};

// What the backend's renderer does with pictures.
class PictureWork {
 public:
  virtual ~PictureWork() = default;
  // The stage inside `contentRect` (content units) at device pixel size, without the native
  // controls and alerts above it; nothing when the rectangle is empty or too large.
  virtual std::optional<Bitmap> captureScreen(Rect contentRect) = 0;
  // Quality 1..100; nothing when the picture is empty.
  virtual std::optional<std::string> encodeJpeg(const Bitmap& picture, int quality) const = 0;
  // The size in pixels of a PNG or JPEG picture that decodes whole; nothing otherwise.
  virtual std::optional<Size> decodedSize(const std::string& bytes) const = 0;
};

class Media {
 public:
  static constexpr int kJpegQuality = 90;

  // Without a camera set by the backend the device has none.
  explicit Media(PhotoLibrary library);

  Camera& camera() { return *camera_; }
  // Backends: the device's camera (before the app starts).
  void setCamera(std::unique_ptr<Camera> camera) { camera_ = std::move(camera); }
  PhotoLibrary& photoLibrary() { return photoLibrary_; }
  const PhotoLibrary& photoLibrary() const { return photoLibrary_; }
  // Backends: the renderer's picture work (before the app starts).
  void setPictureWork(std::unique_ptr<PictureWork> work) { pictures_ = std::move(work); }

  // See PictureWork. Nothing when the backend gave no picture work.
  std::optional<Bitmap> captureScreen(Rect contentRect);
  std::optional<std::string> encodeJpeg(const Bitmap& picture, int quality = kJpegQuality) const;
  std::optional<Size> decodedSize(const std::string& bytes) const;

 private:
  std::unique_ptr<Camera> camera_;
  std::unique_ptr<PictureWork> pictures_;
  PhotoLibrary photoLibrary_;
};

}  // namespace platform

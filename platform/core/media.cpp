/*
 * Passes picture work to the object the backend installs and answers with nothing while there is
 * none. The camera starts as one that reports itself absent, so camera() has an object to refer to
 * from construction on.
 */
#include "platform/core/media.h"

namespace platform {

namespace {

class NoCamera : public Camera {
 public:
  bool present() const override { return false; }
  // The callback is dropped uncalled, so callers must ask present() first.
  void capture(CaptureDone, Scope::Token) override {}
};

}  // namespace

Media::Media(PhotoLibrary library)
    : camera_(std::make_unique<NoCamera>()), photoLibrary_(std::move(library)) {}

std::optional<Bitmap> Media::captureScreen(Rect contentRect) {
  if (!pictures_) return std::nullopt;
  return pictures_->captureScreen(contentRect);
}

std::optional<std::string> Media::encodeJpeg(const Bitmap& picture, int quality) const {
  if (!pictures_) return std::nullopt;
  return pictures_->encodeJpeg(picture, quality);
}

std::optional<Size> Media::decodedSize(const std::string& bytes) const {
  if (!pictures_) return std::nullopt;
  return pictures_->decodedSize(bytes);
}

}  // namespace platform

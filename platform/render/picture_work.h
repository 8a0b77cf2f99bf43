// The renderer's picture work for the media services: screen captures drawn by the same code
// as the screen, JPEG encoding with libjpeg-turbo, and the size of a picture file. Both
// backends install it.
#pragma once

#include "platform/core/engine.h"

namespace platform::render {

class RendererPictureWork : public PictureWork {
 public:
  explicit RendererPictureWork(Engine& engine) : engine_(engine) {}

  std::optional<Bitmap> captureScreen(Rect contentRect) override;
  std::optional<std::string> encodeJpeg(const Bitmap& picture, int quality) const override;
  std::optional<Size> decodedSize(const std::string& bytes) const override;

 private:
  Engine& engine_;
};

}  // namespace platform::render

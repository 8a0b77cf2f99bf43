/*
 * Answers picture requests by passing them to a renderer or a codec, converting between Bitmap and
 * Canvas on the way and turning an empty result into nullopt.
 */
#include "platform/render/picture_work.h"

#include "platform/render/internal/jpeg_codec.h"
#include "platform/render/internal/picture_cache.h"
#include "platform/render/renderer.h"

namespace platform::render {

std::optional<Bitmap> RendererPictureWork::captureScreen(Rect contentRect) {
  // A renderer of its own: the capture's pictures go with it instead of staying cached.
  Renderer renderer;
  Canvas canvas = renderer.capture(engine_, contentRect);
  // A capture that could not be made comes back as a Canvas without size, which becomes nullopt
  // here.
  if (canvas.width == 0 || canvas.height == 0) return std::nullopt;
  return Bitmap{canvas.width, canvas.height, std::move(canvas.pixels)};
}

std::optional<std::string> RendererPictureWork::encodeJpeg(const Bitmap& picture,
                                                           int quality) const {
  Canvas canvas;
  canvas.width = picture.width;
  canvas.height = picture.height;
  canvas.pixels = picture.pixels;
  return render::encodeJpeg(canvas, quality);
}

std::optional<Size> RendererPictureWork::decodedSize(const std::string& bytes) const {
  // Decodes the pixels too, so a file with a sound header but broken contents gets no size.
  SurfacePtr picture = decodePictureBytes(bytes);
  if (!picture) return std::nullopt;
  return Size{static_cast<double>(cairo_image_surface_get_width(picture.get())),
              static_cast<double>(cairo_image_surface_get_height(picture.get()))};
}

}  // namespace platform::render

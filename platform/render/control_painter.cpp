/*
 * Draws each shown native control by asking it for a bitmap at the viewport's scale and painting
 * that over its frame, later controls above earlier ones.
 */
#include "platform/render/internal/control_painter.h"

#include "platform/render/cairo_handles.h"

namespace platform::render {

namespace {

void paintBitmap(cairo_t* cr, const Bitmap& bitmap, const Rect& frame, const Viewport& viewport) {
  // A buffer shorter than its stated size would have cairo read past its end.
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height) {
    return;
  }
  // cairo only reads the pixels; its interface is not const.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
  SurfacePtr surface = checked(cairo_image_surface_create_for_data(
      data, CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4));
  // The negated comparisons refuse NaN too; a zero scale would put the context into an error
  // state.
  if (!surface || !(frame.width > 0) || !(frame.height > 0)) return;
  cairo_save(cr);
  // With scale 2 and offset 10, x 30 lands on pixel 70; a 50-wide frame shrinks a 101-pixel bitmap
  // by 100/101.
  cairo_translate(cr, viewport.offset.x + frame.x * viewport.scale,
                  viewport.offset.y + frame.y * viewport.scale);
  // The bitmap was painted at the viewport's scale; this only absorbs rounding.
  cairo_scale(cr, frame.width * viewport.scale / bitmap.width,
              frame.height * viewport.scale / bitmap.height);
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_paint(cr);
  // Also drops the context's reference to the surface, which only borrows the bitmap's pixels.
  cairo_restore(cr);
}

}  // namespace

void paintControls(cairo_t* cr, const NativeControls& controls, const Viewport& viewport) {
  for (const auto& control : controls.all()) {
    if (!controls.shows(*control)) continue;
    if (const Bitmap* bitmap = control->paint(viewport.scale)) {
      paintBitmap(cr, *bitmap, control->frame, viewport);
    }
  }
}

}  // namespace platform::render

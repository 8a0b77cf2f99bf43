// Owning handles for cairo and pango objects, so every early return releases them.
#pragma once

#include <cairo.h>
#include <glib-object.h>
#include <pango/pangocairo.h>

#include <memory>

namespace platform::render {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct GObjectRelease {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontRelease {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextPtr = std::unique_ptr<cairo_t, ContextRelease>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectRelease>;
using PangoContextPtr = std::unique_ptr<PangoContext, GObjectRelease>;
using FontPtr = std::unique_ptr<PangoFontDescription, FontRelease>;

// A surface that cairo could not make (out of memory, bad size) counts as none.
inline SurfacePtr checked(cairo_surface_t* surface) {
  SurfacePtr owned(surface);
  if (owned && cairo_surface_status(owned.get()) != CAIRO_STATUS_SUCCESS) owned.reset();
  return owned;
}

}  // namespace platform::render

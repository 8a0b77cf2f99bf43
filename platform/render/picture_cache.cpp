#include "platform/render/internal/picture_cache.h"

#include <cstdint>
#include <vector>

namespace platform::render {

namespace {

// Rec. 601 luma of premultiplied pixels: a transparent part of a mask hides, like black.
SurfacePtr luminanceOf(cairo_surface_t* picture) {
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const bool opaque = cairo_image_surface_get_format(picture) == CAIRO_FORMAT_RGB24;
  SurfacePtr mask = checked(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  if (!mask) return nullptr;
  const unsigned char* from = cairo_image_surface_get_data(picture);
  const int fromStride = cairo_image_surface_get_stride(picture);
  unsigned char* to = cairo_image_surface_get_data(mask.get());
  const int toStride = cairo_image_surface_get_stride(mask.get());
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(from + y * fromStride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      const std::uint32_t alpha = opaque ? 255 : p >> 24;
      const std::uint32_t luma =
          (299 * ((p >> 16) & 0xff) + 587 * ((p >> 8) & 0xff) + 114 * (p & 0xff)) / 1000;
      to[y * toStride + x] = static_cast<unsigned char>(alpha == 0 ? 0 : luma);
    }
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

}  // namespace

PictureCache::Entry& PictureCache::fresh(const std::filesystem::path& file) {
  Entry& entry = entries_[file];
  entry.usedIn = generation_;
  if (entry.checkedIn == generation_) return entry;
  entry.checkedIn = generation_;
  Stamp now;
  std::error_code error;
  now.time = std::filesystem::last_write_time(file, error);
  if (!error) now.bytes = std::filesystem::file_size(file, error);
  now.exists = !error;
  if (error) now = Stamp{};
  if (entry.loaded && now == entry.stamp) return entry;
  entry.loaded = true;
  entry.stamp = now;
  entry.picture = now.exists ? decodePicture(file) : nullptr;
  entry.luminance.reset();
  entry.luminanceMade = false;
  return entry;
}

cairo_surface_t* PictureCache::picture(const std::filesystem::path& file) {
  if (file.empty()) return nullptr;
  return fresh(file).picture.get();
}

cairo_surface_t* PictureCache::luminance(const std::filesystem::path& file) {
  if (file.empty()) return nullptr;
  Entry& entry = fresh(file);
  if (!entry.luminanceMade && entry.picture) entry.luminance = luminanceOf(entry.picture.get());
  entry.luminanceMade = true;
  return entry.luminance.get();
}

void PictureCache::keep(const std::filesystem::path& file) {
  if (auto found = entries_.find(file); found != entries_.end()) found->second.usedIn = generation_;
}

void PictureCache::sweep() {
  std::erase_if(entries_, [&](const auto& entry) { return entry.second.usedIn != generation_; });
  ++generation_;
  copies_.sweep();
}

}  // namespace platform::render

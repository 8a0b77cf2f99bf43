#include "platform/render/internal/picture_cache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/internal/side_by_side.h"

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

PictureCache::~PictureCache() {
  if (decodingAhead_.joinable()) decodingAhead_.join();
}

PictureCache::Stamp PictureCache::stampOf(const std::filesystem::path& file) {
  Stamp now;
  std::error_code error;
  now.time = std::filesystem::last_write_time(file, error);
  if (!error) now.bytes = std::filesystem::file_size(file, error);
  now.exists = !error;
  return error ? Stamp{} : now;
}

void PictureCache::store(Entry& entry, Stamp stamp, SurfacePtr picture) {
  entry.loaded = true;
  entry.stamp = stamp;
  entry.picture = std::move(picture);
  entry.luminance.reset();
  entry.luminanceMade = false;
}

PictureCache::Entry* PictureCache::stale(const std::filesystem::path& file, Stamp& now) {
  Entry& entry = entries_[file];
  if (entry.checkedIn == generation_) return nullptr;
  entry.checkedIn = generation_;
  now = stampOf(file);
  return entry.loaded && now == entry.stamp ? nullptr : &entry;
}

PictureCache::Entry& PictureCache::fresh(const std::filesystem::path& file) {
  takeAhead();
  Stamp now;
  if (Entry* entry = stale(file, now)) {
    store(*entry, now, now.exists ? decodePicture(file) : nullptr);
  }
  Entry& entry = entries_[file];
  entry.usedIn = generation_;
  return entry;
}

void PictureCache::prepare(const std::vector<std::filesystem::path>& files) {
  takeAhead();
  struct Decoding {
    Entry* entry;
    const std::filesystem::path* file;
    Stamp stamp;
    SurfacePtr picture;
  };
  std::vector<Decoding> work;
  for (const auto& file : files) {
    Stamp now;
    Entry* entry = file.empty() ? nullptr : stale(file, now);
    if (entry == nullptr) continue;
    if (now.exists) {
      work.push_back({entry, &file, now, nullptr});
    } else {
      store(*entry, now, nullptr);
    }
  }
  sideBySide(work.size(), [&](std::size_t i) { work[i].picture = decodePicture(*work[i].file); });
  for (auto& done : work) store(*done.entry, done.stamp, std::move(done.picture));
}

void PictureCache::prepareAhead(const std::vector<std::filesystem::path>& files) {
  takeAhead();
  for (const auto& file : files) {
    // A sheet that many sprites share is on the list once per sprite: it decodes once.
    if (file.empty() || entries_.contains(file) ||
        std::ranges::any_of(ahead_, [&](const Decoded& d) { return d.file == file; })) {
      continue;
    }
    const Stamp stamp = stampOf(file);
    if (stamp.exists) ahead_.push_back({file, stamp, nullptr});
  }
  if (ahead_.empty()) return;
  decodingAhead_ = std::thread([this] {
    sideBySide(ahead_.size(),
               [this](std::size_t i) { ahead_[i].picture = decodePicture(ahead_[i].file); });
  });
}

void PictureCache::takeAhead() {
  if (!decodingAhead_.joinable()) return;
  decodingAhead_.join();
  for (auto& decoded : ahead_) {
    store(entries_[decoded.file], decoded.stamp, std::move(decoded.picture));
  }
  ahead_.clear();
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
  takeAhead();
  if (auto found = entries_.find(file); found != entries_.end()) found->second.usedIn = generation_;
}

void PictureCache::sweep() {
  takeAhead();
  std::erase_if(entries_, [&](const auto& entry) { return entry.second.usedIn != generation_; });
  ++generation_;
  copies_.sweep();
}

void PictureCache::release(const std::vector<std::filesystem::path>& files) {
  takeAhead();
  for (const auto& file : files) {
    auto found = entries_.find(file);
    if (found == entries_.end()) continue;
    copies_.dropFrom(found->second.picture.get());
    copies_.dropFrom(found->second.luminance.get());
    entries_.erase(found);
  }
}

}  // namespace platform::render

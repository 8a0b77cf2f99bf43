/*
 * Keeps decoded pictures by file, either whole or as the shrunken frames they are drawn with, and
 * decodes a file again when its stamp changes. Lookups pass through fresh(), which checks the disk
 * at most once per generation and marks the entry used; sweep() drops the unmarked entries and
 * starts the next generation. prepare() decodes a batch before it is needed, while prepareAhead()
 * does so on a thread that writes only to ahead_. takeAhead() joins that thread and moves its
 * results into entries_, so it has to run before either is changed.
 */
#include "platform/render/internal/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/internal/side_by_side.h"

namespace platform::render {

namespace {

// Rec. 601 luma of premultiplied pixels: a transparent part of a mask hides, like black.
SurfacePtr luminanceOf(cairo_surface_t* picture) {
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  // The top byte of an RGB24 pixel is undefined, so it must not be read as alpha.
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
      // The weights add up to 1000, so the result fits a byte: white gives 255, and
      // half-transparent white, stored premultiplied as 128, gives 128.
      const std::uint32_t luma =
          (299 * ((p >> 16) & 0xff) + 587 * ((p >> 8) & 0xff) + 114 * (p & 0xff)) / 1000;
      to[y * toStride + x] = static_cast<unsigned char>(alpha == 0 ? 0 : luma);
    }
  }
  cairo_surface_mark_dirty(mask.get());
  return mask;
}

// Exact on purpose: a frame's rectangle serves as its key, and is compared as given, not
// recomputed.
bool sameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The tolerance absorbs floating-point error: 100 * 0.29 comes out just below 29 and still counts
// as whole.
bool wholePixels(double length) {
  return std::fabs(length - std::round(length)) < 1e-6;
}

// The part of a picture that a sheet's frame names, cut to the picture's bounds.
Rect withinPicture(Rect part, cairo_surface_t* picture) {
  // A part at x 90, 20 wide, in a picture 100 wide keeps 10 columns; at x -5 it keeps 15. A part
  // wholly outside ends with a zero width or height, which resampled() refuses.
  const double right =
      std::min(part.x + part.width, static_cast<double>(cairo_image_surface_get_width(picture)));
  const double bottom =
      std::min(part.y + part.height, static_cast<double>(cairo_image_surface_get_height(picture)));
  const double left = std::max(part.x, 0.0);
  const double top = std::max(part.y, 0.0);
  return {left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0)};
}

// A frame of the picture drawn `scale` large on its own, its edges padded outwards, as the
// stage draws a frame: no pixel of a neighbouring frame blends into it.
SurfacePtr resampled(cairo_surface_t* picture, Rect part, double scale) {
  const auto width = static_cast<int>(std::lround(part.width * scale));
  const auto height = static_cast<int>(std::lround(part.height * scale));
  if (width < 1 || height < 1) return nullptr;
  SurfacePtr frame =
      checked(cairo_surface_create_for_rectangle(picture, part.x, part.y, part.width, part.height));
  SurfacePtr small = checked(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (!frame || !small) return nullptr;
  ContextPtr cr(cairo_create(small.get()));
  cairo_scale(cr.get(), scale, scale);
  cairo_set_source_surface(cr.get(), frame.get(), 0, 0);
  // Extend belongs to the source pattern, so it is set after the source. With the sub-surface it
  // makes the filter repeat the frame's own edge.
  cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
  cairo_paint(cr.get());
  cairo_surface_flush(small.get());
  return small;
}

std::size_t bytesOf(cairo_surface_t* surface) {
  return surface == nullptr ? 0
                            : static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) *
                                  static_cast<std::size_t>(cairo_image_surface_get_height(surface));
}

}  // namespace

// Destroying a thread that is still joinable ends the program, and this one also works on the
// cache's members.
PictureCache::~PictureCache() {
  if (decodingAhead_.joinable()) decodingAhead_.join();
}

// Any failure gives the same default stamp, so a file that stays missing keeps matching its entry
// and is not tried again.
PictureCache::Stamp PictureCache::stampOf(const std::filesystem::path& file) {
  Stamp now;
  std::error_code error;
  now.time = std::filesystem::last_write_time(file, error);
  if (!error) now.bytes = std::filesystem::file_size(file, error);
  now.exists = !error;
  return error ? Stamp{} : now;
}

// Replaces the picture and clears all that was made from the old one. A null picture is stored as
// loaded too, so a file that fails to decode waits for a new stamp before the next try.
void PictureCache::store(Entry& entry, Stamp stamp, SurfacePtr picture) {
  entry.loaded = true;
  entry.stamp = stamp;
  entry.picture = std::move(picture);
  entry.scale = 1;
  entry.frames.clear();
  entry.luminance.reset();
  entry.luminanceMade = false;
}

// The plain store comes first because it resets scale and frames. Without frames the entry stays
// whole, at scale 1.
void PictureCache::store(Entry& entry, Decoded&& decoded) {
  store(entry, decoded.stamp, std::move(decoded.picture));
  if (decoded.frames.empty()) return;
  entry.scale = decoded.holding.scale;
  entry.frames = std::move(decoded.frames);
}

// Whether the file can be held as small frames alone. Each frame must come out in whole pixels:
// 200 wide at 0.5 gives 100, but 201 gives 100.5 and the picture stays whole. A Holding without
// frames never shrinks, which prepare() relies on.
bool PictureCache::Holding::shrinks() const {
  return framesOnly && !frames.empty() && scale > 0 && scale <= mostHeldScale &&
         std::ranges::all_of(frames, [&](const Rect& r) {
           return wholePixels(r.width * scale) && wholePixels(r.height * scale);
         });
}

// Merges all uses of a file into one need: the largest scale, the union of the frames, and the
// whole picture as soon as one use names no frames. Uses at 0.3 and 0.5 are held at 0.5.
std::map<std::filesystem::path, PictureCache::Holding> PictureCache::holdings(
    const std::vector<PictureUse>& uses) {
  std::map<std::filesystem::path, Holding> held;
  for (const PictureUse& use : uses) {
    if (use.file.empty()) continue;
    Holding& holding = held.try_emplace(use.file, Holding{.scale = use.scale}).first->second;
    holding.scale = std::max(holding.scale, use.scale);
    if (use.frames == nullptr) {
      holding.framesOnly = false;
      continue;
    }
    // Uses often share a table, so a known pointer saves comparing its frames; different tables
    // can still name equal frames, which the loop below filters.
    if (std::ranges::find(holding.tables, use.frames) != holding.tables.end()) continue;
    holding.tables.push_back(use.frames);
    for (const Rect& frame : *use.frames) {
      if (std::ranges::none_of(holding.frames, [&](const Rect& r) { return sameRect(r, frame); })) {
        holding.frames.push_back(frame);
      }
    }
  }
  return held;
}

bool PictureCache::serves(const Entry& entry, const Holding& holding) {
  // A whole picture serves every frame; it is not made smaller once held.
  if (entry.scale >= 1) return true;
  // Growth of up to 5% is let through without decoding again: frames held at 0.5 serve up to
  // 0.525.
  if (!holding.framesOnly || holding.scale > entry.scale * 1.05) return false;
  return std::ranges::all_of(holding.frames, [&](const Rect& frame) {
    return std::ranges::any_of(entry.frames,
                               [&](const auto& held) { return sameRect(held.first, frame); });
  });
}

// Works on `decoded` alone, never on entries_, so it can run on another thread. Either all frames
// are made and the whole picture is let go, or one fails and the whole picture is kept instead.
void PictureCache::decodeInto(Decoded& decoded) {
  decoded.picture = decodePicture(decoded.file);
  if (!decoded.picture || !decoded.holding.shrinks()) return;
  for (const Rect& frame : decoded.holding.frames) {
    SurfacePtr small = resampled(decoded.picture.get(), withinPicture(frame, decoded.picture.get()),
                                 decoded.holding.scale);
    if (!small) {
      decoded.frames.clear();
      return;
    }
    // Stored under the uncut rectangle, because that is what frame() is asked for.
    decoded.frames.emplace_back(frame, std::move(small));
  }
  decoded.picture.reset();
}

// Gives the entry if it must be decoded, null if it is current or was already checked in this
// generation. `now` is filled only when the disk was checked. The entry is created if it is new.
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

// Turns an entry held as frames into a whole one. Its small surfaces are dropped, so pointers to
// them from frame() must not be used after this.
PictureCache::Entry& PictureCache::whole(const std::filesystem::path& file) {
  Entry& entry = fresh(file);
  // Held as frames until now, the picture is needed whole from now on.
  if (entry.scale < 1) store(entry, entry.stamp, decodePicture(file));
  return entry;
}

void PictureCache::prepare(const std::vector<PictureUse>& uses) {
  takeAhead();
  // Entry pointers are held here while later files add entries, so entries_ must not move its
  // elements.
  std::vector<std::pair<Entry*, Decoded>> work;
  for (auto& [file, holding] : holdings(uses)) {
    Stamp now;
    Entry* entry = stale(file, now);
    if (entry == nullptr) {
      Entry& kept = entries_[file];
      if (!kept.loaded || serves(kept, holding)) continue;
      // Held smaller than it is drawn now: whole from now on.
      entry = &kept;
      now = kept.stamp;
      // An empty Holding has no frames to shrink to, so the file is decoded whole.
      holding = Holding{};
    }
    if (!now.exists) {
      store(*entry, now, nullptr);
      continue;
    }
    work.push_back({entry, Decoded{file, now, std::move(holding), nullptr, {}}});
  }
  // Each task writes only its own item; the entries are filled afterwards, on the calling thread.
  sideBySide(work.size(), [&](std::size_t i) { decodeInto(work[i].second); });
  for (auto& [entry, decoded] : work) store(*entry, std::move(decoded));
}

void PictureCache::prepareAhead(const std::vector<PictureUse>& uses) {
  takeAhead();
  for (auto& [file, holding] : holdings(uses)) {
    if (entries_.contains(file)) continue;
    // Taken before decoding: if the file changes meanwhile, the stamp no longer matches at the
    // first lookup and the file is decoded again.
    const Stamp stamp = stampOf(file);
    if (stamp.exists) ahead_.push_back({file, stamp, std::move(holding), nullptr, {}});
  }
  if (ahead_.empty()) return;
  decodingAhead_ = std::thread(
      [this] { sideBySide(ahead_.size(), [this](std::size_t i) { decodeInto(ahead_[i]); }); });
}

void PictureCache::takeAhead() {
  if (!decodingAhead_.joinable()) return;
  decodingAhead_.join();
  for (auto& decoded : ahead_) store(entries_[decoded.file], std::move(decoded));
  ahead_.clear();
}

// The pointer is borrowed: it holds until the entry is stored anew, swept or released.
cairo_surface_t* PictureCache::picture(const std::filesystem::path& file) {
  if (file.empty()) return nullptr;
  return whole(file).picture.get();
}

// The returned rectangle is in the returned surface's pixels: a 200 × 100 frame held at 0.5 comes
// back as (0, 0, 100, 50). A part that is not among the held frames makes the entry whole.
HeldPicture PictureCache::frame(const std::filesystem::path& file, Rect part) {
  if (file.empty()) return {};
  Entry& entry = fresh(file);
  for (const auto& [rect, small] : entry.frames) {
    if (!sameRect(rect, part)) continue;
    return {small.get(),
            {0, 0, static_cast<double>(cairo_image_surface_get_width(small.get())),
             static_cast<double>(cairo_image_surface_get_height(small.get()))}};
  }
  cairo_surface_t* picture = whole(file).picture.get();
  if (picture == nullptr) return {};
  return {picture, withinPicture(part, picture)};
}

std::size_t PictureCache::heldBytes() const {
  std::size_t bytes = 0;
  for (const auto& [file, entry] : entries_) {
    bytes += bytesOf(entry.picture.get());
    for (const auto& [rect, small] : entry.frames) bytes += bytesOf(small.get());
  }
  return bytes;
}

cairo_surface_t* PictureCache::luminance(const std::filesystem::path& file) {
  if (file.empty()) return nullptr;
  Entry& entry = whole(file);
  if (!entry.luminanceMade && entry.picture) entry.luminance = luminanceOf(entry.picture.get());
  // Set even when no mask could be made, so a failure is not repeated until store() resets it.
  entry.luminanceMade = true;
  return entry.luminance.get();
}

// Saves an entry from the next sweep without checking the disk or decoding; an unknown file is
// ignored.
void PictureCache::keep(const std::filesystem::path& file) {
  takeAhead();
  if (auto found = entries_.find(file); found != entries_.end()) found->second.usedIn = generation_;
}

// The marks carry the generation now ending, so entries are compared before it advances.
// Afterwards each file is checked on disk again at its next lookup.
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
    // Copies are found by the surface's address and hold a reference to it, so they go first,
    // while the entry still knows its surfaces.
    copies_.dropFrom(found->second.picture.get());
    copies_.dropFrom(found->second.luminance.get());
    for (const auto& [rect, small] : found->second.frames) copies_.dropFrom(small.get());
    entries_.erase(found);
  }
}

}  // namespace platform::render

// Decoded pictures by file, kept while objects use them, and their copies placed on the pixel
// grid. A draw marks what it uses; sweep() after the draw drops the rest. A file that changes
// on disk (a new download under the same name) is decoded again; a file that does not decode
// is remembered as no picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/picture_header.h"
#include "platform/render/cairo_handles.h"
#include "platform/render/internal/placed_copies.h"
#include "platform/render/picture_decoding.h"

namespace platform::render {

class PictureCache {
 public:
  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture of the file, or null when it is missing or does not decode.
  cairo_surface_t* picture(const std::filesystem::path& file);
  // Decodes side by side, on worker threads, those of the files that are not decoded yet or
  // have changed on disk, so that a draw that needs several new pictures (the first frame of a
  // scene) waits for the slowest of them rather than for all in turn.
  void prepare(const std::vector<std::filesystem::path>& files);
  // Starts decoding, on worker threads, the files not decoded yet and returns at once; the
  // next call that needs a picture waits for them and takes what they decoded (the simulator's
  // first pictures decode while the engine runs its first frame).
  void prepareAhead(const std::vector<std::filesystem::path>& files);
  // The picture's luminance as an A8 surface (white shows, black hides), for masks.
  cairo_surface_t* luminance(const std::filesystem::path& file);
  // Keeps the file's picture through the next sweep without decoding it.
  void keep(const std::filesystem::path& file);
  // The pictures' copies on the pixel grid, swept with them.
  PlacedCopies& copies() { return copies_; }
  // Drops every picture and copy not used since the last sweep.
  void sweep();
  // Drops the files' pictures and their copies now.
  void release(const std::vector<std::filesystem::path>& files);
  std::size_t size() const { return entries_.size() + ahead_.size(); }

 private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t bytes = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    Stamp stamp;
    SurfacePtr picture;
    SurfacePtr luminance;
    bool luminanceMade = false;
    bool loaded = false;
    std::uint64_t usedIn = 0;     // the last draw that used the picture
    std::uint64_t checkedIn = 0;  // the last draw that looked at the file on disk
  };
  struct Decoded {
    std::filesystem::path file;
    Stamp stamp;
    SurfacePtr picture;
  };
  Entry& fresh(const std::filesystem::path& file);
  // Waits for the decoding started ahead, if any, and keeps what it decoded.
  void takeAhead();
  // The entry of the file, looked at on disk once a draw; null when it holds the file as it is.
  Entry* stale(const std::filesystem::path& file, Stamp& now);
  static Stamp stampOf(const std::filesystem::path& file);
  static void store(Entry& entry, Stamp stamp, SurfacePtr picture);

  std::map<std::filesystem::path, Entry> entries_;
  PlacedCopies copies_;
  std::uint64_t generation_ = 1;
  std::vector<Decoded> ahead_;
  std::thread decodingAhead_;
};

}  // namespace platform::render

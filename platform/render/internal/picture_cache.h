// Decoded pictures by file, kept while objects use them, and their copies placed on the pixel
// grid. A draw marks what it uses; sweep() after the draw drops the rest. A file that changes
// on disk (a new download under the same name) is decoded again; a file that does not decode
// is remembered as no picture. A sheet that is only ever drawn smaller than itself (its frames
// by sprites) is kept at the size it is drawn: each of its frames resampled once, on its own so
// that no frame takes the colour of its neighbour, and the whole sheet let go.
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

// A picture as the next draw uses it: how large one of its pixels is drawn at most, in device
// pixels, and the frames it is drawn by when only sprites draw it.
struct PictureUse {
  std::filesystem::path file;
  double scale = 1;
  const std::vector<Rect>* frames = nullptr;  // none: drawn whole, or as a mask
};

// A picture held for drawing, and the part of it to draw.
struct HeldPicture {
  cairo_surface_t* picture = nullptr;
  Rect part;
};

class PictureCache {
 public:
  // The most a sheet is shrunk when held at the size it is drawn: one drawn nearly at its own
  // size keeps all its pixels.
  static constexpr double mostHeldScale = 0.75;

  PictureCache() = default;
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture of the file, or null when it is missing or does not decode.
  cairo_surface_t* picture(const std::filesystem::path& file);
  // A frame of the file (`part`, in the file's own pixels): the frame held at the size it is
  // drawn, or the whole picture with the part cut to its bounds.
  HeldPicture frame(const std::filesystem::path& file, Rect part);
  // Decodes side by side, on worker threads, those of the files that are not decoded yet or
  // have changed on disk, so that a draw that needs several new pictures (the first frame of a
  // scene) waits for the slowest of them rather than for all in turn.
  void prepare(const std::vector<PictureUse>& uses);
  // Starts decoding, on worker threads, the files not decoded yet and returns at once; the
  // next call that needs a picture waits for them and takes what they decoded (the simulator's
  // first pictures decode while the engine runs its first frame).
  void prepareAhead(const std::vector<PictureUse>& uses);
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
  // The bytes of the pictures and frames held.
  std::size_t heldBytes() const;

 private:
  struct Stamp {
    std::filesystem::file_time_type time{};
    std::uintmax_t bytes = 0;
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  // How the next draw uses a file: the largest share of its size it is drawn at, and the
  // frames it is drawn by when only sprites draw it.
  struct Holding {
    double scale = 1;
    bool framesOnly = true;
    std::vector<Rect> frames;
    // The frame tables merged into `frames` while the uses are read: a sheet many sprites
    // share is merged once.
    std::vector<const std::vector<Rect>*> tables;
    // Whether a fresh decode keeps only its frames, resampled.
    bool shrinks() const;
  };
  struct Entry {
    Stamp stamp;
    SurfacePtr picture;  // null while the frames are held alone
    double scale = 1;    // the share of its size the frames are held at
    std::vector<std::pair<Rect, SurfacePtr>> frames;
    SurfacePtr luminance;
    bool luminanceMade = false;
    bool loaded = false;
    std::uint64_t usedIn = 0;     // the last draw that used the picture
    std::uint64_t checkedIn = 0;  // the last draw that looked at the file on disk
  };
  struct Decoded {
    std::filesystem::path file;
    Stamp stamp;
    Holding holding;
    SurfacePtr picture;
    std::vector<std::pair<Rect, SurfacePtr>> frames;
  };
  // How the uses ask each file to be held.
  static std::map<std::filesystem::path, Holding> holdings(const std::vector<PictureUse>& uses);
  // Decodes the file and, when it is to be held smaller, resamples its frames and lets it go.
  static void decodeInto(Decoded& decoded);
  static void store(Entry& entry, Decoded&& decoded);
  Entry& fresh(const std::filesystem::path& file);
  // The entry with its picture whole.
  Entry& whole(const std::filesystem::path& file);
  // Waits for the decoding started ahead, if any, and keeps what it decoded.
  void takeAhead();
  // The entry of the file, looked at on disk once a draw; null when it holds the file as it is.
  Entry* stale(const std::filesystem::path& file, Stamp& now);
  static Stamp stampOf(const std::filesystem::path& file);
  static void store(Entry& entry, Stamp stamp, SurfacePtr picture);
  // Whether the entry, held as it is, serves the holding asked for.
  static bool serves(const Entry& entry, const Holding& holding);

  std::map<std::filesystem::path, Entry> entries_;
  PlacedCopies copies_;
  std::uint64_t generation_ = 1;
  std::vector<Decoded> ahead_;
  std::thread decodingAhead_;
};

}  // namespace platform::render

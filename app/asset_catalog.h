// The catalog of every picture and sound the app loads from its resource folder: path, kind,
// pixel size, frame layout and what it depicts. The app cuts its image sheets from this table
// and the asset generator draws from it, so the two always agree. Standard library only: both
// the app and the generator use it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace app::assets {

enum class Kind {
  picture,  // shown whole
  sheet,    // cut into numbered frames
  mask,     // white shows, black hides; nothing shows outside the picture
  sound,    // MP3, mono
};

enum class Layout {
  single,  // no frames (pictures, masks, sounds)
  strip,   // equal frames side by side, left to right
  table,   // frames at their own rectangles
};

// A rectangle of a sheet in pixels; `name` is set where the frame table names its frames.
struct Frame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string_view name;
};

struct Asset {
  std::string path;  // relative to the resource folder, e.g. "assets/back_btn.png"
  Kind kind = Kind::picture;
  int width = 0;  // pixels; 0 for sounds
  int height = 0;
  Layout layout = Layout::single;
  std::vector<Frame> frames;  // sheets: frame 1 first; empty otherwise
  double seconds = 0;         // sounds: length
  std::string description;
};

// The ruled lines of the share's text box picture, "assets/text_box_for_FB.png", in units
// from the top of its 560 x 240 writing area (centred in the picture): the text box lays its
// lines on them.
struct RuledLines {
  double firstBaseline = 0;
  double pitch = 0;
  int count = 0;
};
constexpr RuledLines shareTextLines{40, 48, 5};

// Every asset, in a fixed order.
const std::vector<Asset>& all();

// The asset at `path`, or nullptr when the catalog has none.
const Asset* find(std::string_view path);

// The frames of a sheet, frame 1 first; empty for an unknown path or an asset without frames.
std::vector<Frame> frames(std::string_view path);

// The frame table of one image sheet, as the scenes read it: the frames with the sheet's size,
// and the number of a frame by its name.
class FrameTable {
 public:
  explicit FrameTable(std::string_view path) : asset_(find(path)) {}

  // The sheet with its size and frames; nullptr for a path the catalog does not hold.
  const Asset* getSheet() const { return asset_; }
  // The 1-based number of the frame called `name`.
  std::optional<int> getFrameIndex(std::string_view name) const;
  // The size of frame `index` (1-based); 0 × 0 for a number the table does not hold.
  std::pair<int, int> frameSize(int index) const;

 private:
  const Asset* asset_;
};

// `assets.image_sheet`: the frame table of the games' progress sheet
// "assets/progress_bar_sheet.png" (bars, circle, mask and dial).
const FrameTable& image_sheet();

}  // namespace app::assets

/*
 * Keeps a window of cells around the scroll position: refresh drops cells that are too far away,
 * makes those nearby and then hands out free transfer slots. A picture goes from none to loading
 * and then to stored or failed; a cancelled or unseen one returns to none, so that a later refresh
 * can ask again. When a thumbnail arrives on screen, its button is added and another refresh fills
 * the freed slot. loading_ equals the number of cells in the loading state, each of which holds a
 * transfer scope.
 */
#include "app/show_menu_cells.h"

#include <algorithm>
#include <cmath>

#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "app/thumbnail_budget.h"
#include "platform/core/scroll_button.h"

namespace app {

namespace {

// The grid, in the scroll view's content: two columns, a row every 352 units.
constexpr double columnX[] = {170, 470};
constexpr double firstRowY = 170;
constexpr double rowHeight = 352;
constexpr double labelBelow = 152;
constexpr double labelSize = 28;
constexpr double thumbnailSize = 260;
constexpr double rowBottom = 170;

// Cells count from 1 and rows from 0: cell 5 lies in row 2, left column, at (170, 874).
platform::Point cellOf(int cell) {
  const int row = (cell - 1) / 2;
  return {columnX[(cell - 1) % 2], firstRowY + rowHeight * row};
}

}  // namespace

// cells_ is sized from items_, not from the moved-from parameter, which relies on items_ being
// declared before cells_.
ShowMenuCells::ShowMenuCells(Wiring wiring, std::vector<server_link::VideoItem> items)
    : wiring_(std::move(wiring)), items_(std::move(items)), cells_(items_.size()) {}

ShowMenuCells::~ShowMenuCells() {
  // The download callbacks capture this object, so running transfers are cancelled before it goes.
  pause();
}

double ShowMenuCells::bottomOf(std::size_t items) {
  return items == 0 ? 0 : cellOf(static_cast<int>(items)).y + rowBottom;
}

ShowMenuCells::Range ShowMenuCells::between(double top, double bottom) const {
  const int rows = static_cast<int>((items_.size() + 1) / 2);
  // Rows are bands of 352 centred on their cells, so row 0 starts at -6. Rounding down matters
  // above the grid: a bottom of -100 gives row -1 and no cells, where truncation would give row 0.
  // With 5 items, the band from 0 to 1000 meets rows 0 to 2 and gives cells 1 to 5.
  const double gridTop = firstRowY - rowHeight / 2;
  const int firstRow = std::max(0, static_cast<int>(std::floor((top - gridTop) / rowHeight)));
  const int lastRow =
      std::min(rows - 1, static_cast<int>(std::floor((bottom - gridTop) / rowHeight)));
  if (firstRow > lastRow) return {};
  return {2 * firstRow + 1, std::min(static_cast<int>(items_.size()), 2 * lastRow + 2)};
}

void ShowMenuCells::refresh() {
  const double top = wiring_.scroll.scrollOffset();
  const double screen = wiring_.scroll.height();
  // The kept band is wider than the wanted one, so small moves back and forth do not drop and
  // remake the same rows. Dropping comes first, because it frees transfer slots for the last step.
  const Range kept = between(top - 2 * screen, top + 3 * screen);
  const Range wanted = between(top - screen, top + 2 * screen);
  for (auto cell = made_.begin(); cell != made_.end();) {
    if (kept.contains(*cell)) {
      ++cell;
    } else {
      letGo(*cell);
      cell = made_.erase(cell);
    }
  }
  for (int cell = wanted.first; cell <= wanted.last; ++cell) make(cell);
  startTransfers(between(top, top + screen), wanted);
}

void ShowMenuCells::pause() {
  for (Cell& cell : cells_) {
    if (cell.picture == Picture::loading) cancel(cell);
  }
}

void ShowMenuCells::make(int cell) {
  Cell& c = at(cell);
  if (!c.label) {
    const platform::Point place = cellOf(cell);
    c.label = wiring_.scroll.content().insert(label(items_[cell - 1].name, labelSize, place.x,
                                                    place.y + labelBelow,
                                                    mod_colors::getRGB("zbc_darkbrown")));
    c.label->id = "item" + std::to_string(cell) + "_label";
    made_.insert(cell);
  }
  // A picture let go with its row may have gone from the temporary folder since.
  if (c.picture == Picture::stored && !c.button &&
      !wiring_.app.engine.files().exists(platform::Folder::Temporary,
                                         items_[cell - 1].thumbnailFile)) {
    // startTransfers picks only cells in this state, so the file is downloaded again.
    c.picture = Picture::none;
  }
  // A failed picture is not asked for again; its cell gets the built-in one whenever it is remade.
  if (!c.button && (c.picture == Picture::stored || c.picture == Picture::failed)) addButton(cell);
}

void ShowMenuCells::letGo(int cell) {
  // Removing the cell from made_ is left to refresh, which erases while it iterates.
  Cell& c = at(cell);
  if (c.picture == Picture::loading) cancel(c);
  for (auto* object : {&c.label, &c.button}) {
    if (*object) (*object)->removeSelf();
    object->reset();
  }
}

void ShowMenuCells::cancel(Cell& cell) {
  wiring_.link.cancelDownloads(cell.transfer->token());
  cell.transfer.reset();
  cell.picture = Picture::none;
  --loading_;
}

void ShowMenuCells::addButton(int cell) {
  Cell& c = at(cell);
  const server_link::VideoItem& item = items_[cell - 1];
  auto sheet = c.picture == Picture::stored
                   ? std::make_shared<const platform::ImageSheet>(platform::ImageSheet::strip(
                         item.thumbnailFile, thumbnailSize, thumbnailSize, 2,
                         platform::ImageFolder::temporary))
                   : sheetFor("assets/tvshow_default.png");
  auto button = std::make_shared<platform::ScrollButton>(
      wiring_.app.engine.input(), std::move(sheet), platform::ScrollButton::OnCancel::tap,
      [tapped = wiring_.tapped, item] { tapped(item); });
  button->id = "item" + std::to_string(cell);
  const platform::Point place = cellOf(cell);
  button->x = place.x;
  button->y = place.y;
  c.button = wiring_.scroll.content().insert(button);
}

// The rows on screen first, then those ahead either way, nearest first.
void ShowMenuCells::startTransfers(Range screen, Range wanted) {
  // With cells 3 to 6 on screen and 1 to 10 wanted, the order is 3, 4, 5, 6, 7, 2, 8, 1, 9, 10.
  std::vector<int> order;
  for (int cell = screen.first; cell <= screen.last; ++cell) order.push_back(cell);
  for (int away = 1; wanted.contains(screen.last + away) || wanted.contains(screen.first - away);
       ++away) {
    if (wanted.contains(screen.last + away)) order.push_back(screen.last + away);
    if (wanted.contains(screen.first - away)) order.push_back(screen.first - away);
  }
  for (int cell : order) {
    if (loading_ >= kMostTransfers) return;
    if (at(cell).picture == Picture::none) start(cell);
  }
}

void ShowMenuCells::start(int cell) {
  Cell& c = at(cell);
  c.picture = Picture::loading;
  c.transfer = std::make_unique<platform::Scope>();
  ++loading_;
  wiring_.link.downloadThumbnail(
      items_[cell - 1], c.transfer->token(),
      [this, cell](const platform::DownloadResult& thumbnail) { arrived(cell, thumbnail); });
}

void ShowMenuCells::arrived(int cell, const platform::DownloadResult& thumbnail) {
  Cell& c = at(cell);
  c.transfer.reset();
  --loading_;
  // Off screen the result is dropped without a refresh, so no further transfer starts.
  if (!wiring_.onScreen()) {
    c.picture = Picture::none;
    return;
  }
  c.picture = thumbnail.ok ? Picture::stored : Picture::failed;
  if (thumbnail.ok) {
    keepThumbnailsWithin(wiring_.app.engine.files(), kThumbnailBudget, thumbnail.fileName);
  }
  // The refresh below adds buttons only in the wanted rows; a cell in the wider kept band gets its
  // button here.
  if (made_.contains(cell)) addButton(cell);
  refresh();
}

}  // namespace app

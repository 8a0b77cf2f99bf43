// The cells of one video list in its scroll view: each item's name, and its thumbnail button
// once the picture has arrived (the built-in one when it failed), made only for the rows near
// the screen. The rows on screen and one screen ahead either way ask for their thumbnails,
// those on screen first, at most four transfers at once; rows more than two screens away give
// up their objects and their transfers. A list of any length so costs what a few screens show,
// and asks only for the pictures of the rows it shows. A thumbnail that came stays in the
// temporary folder (within the thumbnails' budget) for its row's return.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "app/app.h"
#include "app/server_link.h"
#include "platform/core/scroll_view.h"

namespace app {

class ShowMenuCells {
 public:
  static constexpr int kMostTransfers = 4;

  struct Wiring {
    App& app;
    server_link::ServerLink& link;
    platform::ScrollView& scroll;
    std::function<void(const server_link::VideoItem&)> tapped;
    // Thumbnails count only while the list's level is the current scene.
    std::function<bool()> onScreen;
  };

  ShowMenuCells(Wiring wiring, std::vector<server_link::VideoItem> items);
  ~ShowMenuCells();
  ShowMenuCells(const ShowMenuCells&) = delete;
  ShowMenuCells& operator=(const ShowMenuCells&) = delete;

  // Where the last row's names end, in the scroll view's content.
  static double bottomOf(std::size_t items);

  // Brings the cells in step with where the list stands: when it appears, after it moved,
  // when it is shown again.
  void refresh();
  // Cancels every transfer (the list is left); the next refresh asks again.
  void pause();

 private:
  enum class Picture { none, loading, stored, failed };
  struct Cell {
    Picture picture = Picture::none;
    std::unique_ptr<platform::Scope> transfer;  // while loading
    std::shared_ptr<platform::DisplayObject> label;
    std::shared_ptr<platform::DisplayObject> button;
  };
  // Cells 1..n whose rows meet the content's band from `top` to `bottom`; first > last if none.
  struct Range {
    int first = 1;
    int last = 0;
    bool contains(int cell) const { return cell >= first && cell <= last; }
  };

  Range between(double top, double bottom) const;
  Cell& at(int cell) { return cells_[static_cast<std::size_t>(cell - 1)]; }
  void make(int cell);
  void letGo(int cell);
  void cancel(Cell& cell);
  void addButton(int cell);
  void startTransfers(Range screen, Range wanted);
  void start(int cell);
  void arrived(int cell, const platform::DownloadResult& thumbnail);

  Wiring wiring_;
  std::vector<server_link::VideoItem> items_;
  std::vector<Cell> cells_;
  std::set<int> made_;  // the cells whose objects are in the content
  int loading_ = 0;
};

}  // namespace app

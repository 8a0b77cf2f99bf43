// The picker wheel: a native control of columns that turn like drums. A finger drags a column;
// let go while moving fast and the column runs on, slowing down (a fling); a tap above or
// below the middle turns to that row. A column always comes to rest on a row, whose value is
// the column's value. The phone systems show their own wheel; the desktop and headless builds
// draw this one with the renderer, through the painter it installs (`setPickerPainter`).
//
//   auto wheel = platform::PickerWheel::create(engine, {40, 600}, columns, {"Helvetica-Bold", 28});
//   wheel->value(0);  // "2014"
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/native_controls.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {

class Engine;

struct PickerColumn {
  std::vector<std::string> values;
  std::size_t startRow = 0;  // the row shown at first, 0-based
  double width = 100;
  TextAlign align = TextAlign::center;
};

struct PickerStyle {
  std::string font = "Helvetica-Bold";  // the phones' font; the desktop draws the app's bold font
  double fontSize = 28;
};

class PickerWheel final : public NativeControl {
 public:
  static constexpr double rowHeight = 44;
  static constexpr int visibleRows = 5;
  static constexpr double height = rowHeight * visibleRows;
  // A release faster than this (rows a second) flings the column on.
  static constexpr double flingSpeed = 4;
  // A touch that ends within this many units of where it began is a tap.
  static constexpr double tapSlop = 10;

  // A wheel with its top-left corner at `topLeft`, as wide as its columns, added to the
  // engine's native controls.
  static std::shared_ptr<PickerWheel> create(Engine& engine, Point topLeft,
                                             std::vector<PickerColumn> columns, PickerStyle style);
  ~PickerWheel() override;
  PickerWheel(const PickerWheel&) = delete;
  PickerWheel& operator=(const PickerWheel&) = delete;

  std::size_t columnCount() const { return columns_.size(); }
  const PickerColumn& column(std::size_t index) const { return columns_[index].spec; }
  const PickerStyle& style() const { return style_; }
  // The row in the middle of the column (the nearest one while it turns), 0-based.
  std::size_t selectedRow(std::size_t column) const;
  const std::string& value(std::size_t column) const;
  // Where the column stands, in rows: a whole number at rest.
  double position(std::size_t column) const { return columns_[column].position; }
  bool turning() const;
  // The column's strip of the wheel, in content units.
  Rect columnFrame(std::size_t column) const;
  // Moves the whole wheel (the scene's scroll view carries it); the size stays.
  void moveTo(Point topLeft);
  // Takes the wheel out of the engine's native controls.
  void removeSelf();

  const Bitmap* paint(double scale) override;
  bool touch(const TouchEvent& event) override;
  Json describe() const override;

 private:
  struct Sample {
    Millis at;
    double y;
  };
  struct Column {
    PickerColumn spec;
    double position = 0;
    double velocity = 0;  // rows a second, while it runs on after a fling
    bool settling = false;
    double target = 0;  // the row it settles on
  };

  explicit PickerWheel(Engine& engine) : engine_(engine) {}
  std::size_t columnAt(double x) const;
  double clamped(const Column& column, double position) const;
  void release(const TouchEvent& event);
  void settle(Column& column, double row);
  void startMotion();
  void step();
  bool stepColumn(Column& column, double seconds);

  Engine& engine_;
  std::vector<Column> columns_;
  PickerStyle style_;
  // The finger on the wheel: its column, where it began and its recent places.
  std::size_t dragged_ = 0;
  bool dragging_ = false;
  double dragStartY_ = 0;
  double positionAtStart_ = 0;
  std::vector<Sample> samples_;
  // Owns the frame listener, which runs only while a column moves.
  Scope motion_;
  bool moving_ = false;
  Millis lastStep_ = 0;
  Bitmap bitmap_;
  double paintedScale_ = 0;
  bool dirty_ = true;
};

// Draws a wheel into its bitmap at `scale` pixels per content unit; the renderer installs one.
class PickerPainter {
 public:
  virtual ~PickerPainter() = default;
  virtual void paint(const PickerWheel& wheel, double scale, Bitmap& into) const = 0;
};
void setPickerPainter(const PickerPainter* painter);

}  // namespace platform

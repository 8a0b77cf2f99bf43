/*
 * Turns touches into the movement of columns that come to rest on a row. touch() follows one
 * dragged column, and release() either settles it or lets it run on. One frame listener serves the
 * whole wheel: it calls step(), which advances the columns by the time passed and closes the
 * listener when none moves. Positions are fractional rows kept within the value list, so a value
 * can be read while its column turns. A change of position sets dirty_, which makes paint() draw
 * the bitmap again.
 */
#include "platform/core/picker_wheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace platform {

namespace {

// Not owned: the painter must live as long as wheels may be painted with it.
const PickerPainter* installedPainter = nullptr;

// How fast a flung column slows down: its speed falls by e every this many seconds.
constexpr double flingTimeConstant = 0.3;
// Below this speed (rows a second) a flung column stops running and settles on a row.
constexpr double settleSpeed = 1.5;
// A settling column covers this share of the way left to its row every second.
constexpr double settleRate = 12;
// The finger's speed at release is measured over this last stretch of its way.
constexpr Millis releaseWindow = 100;

}  // namespace

void setPickerPainter(const PickerPainter* painter) {
  installedPainter = painter;
}

std::shared_ptr<PickerWheel> PickerWheel::create(Engine& engine, Point topLeft,
                                                 std::vector<PickerColumn> columns,
                                                 PickerStyle style) {
  std::shared_ptr<PickerWheel> wheel(new PickerWheel(engine));
  double width = 0;
  for (PickerColumn& spec : columns) {
    width += spec.width;
    Column column{.spec = std::move(spec)};
    // With no values, size() - 1 would wrap round to a huge number. Otherwise a start row of 9
    // among 5 values becomes 4.
    if (!column.spec.values.empty()) {
      column.spec.startRow = std::min(column.spec.startRow, column.spec.values.size() - 1);
    }
    column.position = column.target = static_cast<double>(column.spec.startRow);
    wheel->columns_.push_back(std::move(column));
  }
  wheel->style_ = std::move(style);
  wheel->frame = {topLeft.x, topLeft.y, width, height};
  engine.nativeControls().add(wheel);
  return wheel;
}

PickerWheel::~PickerWheel() = default;

// At position 2.6 this is row 3; an empty column gives 0. The index must be below columnCount().
std::size_t PickerWheel::selectedRow(std::size_t column) const {
  const Column& c = columns_[column];
  return static_cast<std::size_t>(std::lround(clamped(c, c.position)));
}

const std::string& PickerWheel::value(std::size_t column) const {
  // The method returns a reference, so the empty text has to outlive the call.
  static const std::string none;
  const Column& c = columns_[column];
  return c.spec.values.empty() ? none : c.spec.values[selectedRow(column)];
}

bool PickerWheel::turning() const {
  return dragging_ || std::any_of(columns_.begin(), columns_.end(),
                                  [](const Column& c) { return c.velocity != 0 || c.settling; });
}

Rect PickerWheel::columnFrame(std::size_t column) const {
  double left = frame.x;
  for (std::size_t i = 0; i < column; ++i) left += columns_[i].spec.width;
  return {left, frame.y, columns_[column].spec.width, frame.height};
}

void PickerWheel::moveTo(Point topLeft) {
  frame.x = topLeft.x;
  frame.y = topLeft.y;
}

void PickerWheel::removeSelf() {
  motion_.close();
  // The list may hold the last reference to this wheel, so no member may be used after this call.
  engine_.nativeControls().remove(*this);
}

// A point left of the wheel gives the first column and one past the right edge the last, so
// touch() gets a valid index.
std::size_t PickerWheel::columnAt(double x) const {
  double right = frame.x;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    right += columns_[i].spec.width;
    if (x < right) return i;
  }
  return columns_.empty() ? 0 : columns_.size() - 1;
}

double PickerWheel::clamped(const Column& column, double position) const {
  const double last = column.spec.values.empty() ? 0 : column.spec.values.size() - 1.0;
  return std::clamp(position, 0.0, last);
}

bool PickerWheel::touch(const TouchEvent& event) {
  if (columns_.empty()) return true;
  switch (event.phase) {
    case TouchPhase::began: {
      dragged_ = columnAt(event.x);
      Column& column = columns_[dragged_];
      // A touch catches a running column where it stands; release() later brings it to a row.
      column.velocity = 0;
      column.settling = false;
      dragging_ = true;
      dragStartY_ = event.y;
      positionAtStart_ = column.position;
      samples_ = {{engine_.now(), event.y}};
      break;
    }
    case TouchPhase::moved:
      if (!dragging_) break;
      // Measured from where the drag began, so rounding does not add up. From row 3, a finger
      // moved 88 units up gives 3 + 88 / 44 = 5.
      columns_[dragged_].position =
          clamped(columns_[dragged_], positionAtStart_ - (event.y - dragStartY_) / rowHeight);
      samples_.push_back({engine_.now(), event.y});
      dirty_ = true;
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      if (dragging_) release(event);
      break;
  }
  return true;
}

void PickerWheel::release(const TouchEvent& event) {
  dragging_ = false;
  Column& column = columns_[dragged_];
  const Millis now = engine_.now();
  if (std::abs(event.y - dragStartY_) < tapSlop) {
    // A tap turns the tapped row to the middle.
    const double middle = frame.y + frame.height / 2;
    // A tap 50 units below the middle gives round(50 / 44) = 1, the next row. settle() clamps taps
    // beyond either end of the list.
    settle(column, std::round(column.position) + std::round((event.y - middle) / rowHeight));
    return;
  }
  // This sample carries the present time and so survives the trimming below, which keeps front()
  // valid. If the finger rested before letting go, it may be the only one left, and the speed is
  // then 0.
  samples_.push_back({now, event.y});
  std::erase_if(samples_, [now](const Sample& s) { return s.at < now - releaseWindow; });
  const Sample& first = samples_.front();
  const double seconds = static_cast<double>(now - first.at) / 1000;
  // Moving up raises the row, hence the minus: 44 units up in 0.1 s is 10 rows a second, enough
  // for a fling.
  const double speed = seconds > 0 ? -(event.y - first.y) / rowHeight / seconds : 0;
  if (std::abs(speed) > flingSpeed) {
    column.velocity = speed;
    startMotion();
  } else {
    settle(column, std::round(column.position));
  }
}

void PickerWheel::settle(Column& column, double row) {
  column.velocity = 0;
  column.target = clamped(column, row);
  column.settling = true;
  startMotion();
}

void PickerWheel::startMotion() {
  // Resetting lastStep_ while another column moves would lose the time passed since its last step.
  if (moving_) return;
  moving_ = true;
  lastStep_ = engine_.now();
  engine_.onFrame([this] { step(); }, motion_.token());
}

void PickerWheel::step() {
  const double seconds = static_cast<double>(engine_.now() - lastStep_) / 1000;
  lastStep_ = engine_.now();
  bool anyMoving = false;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    // The finger places this column. If no other moves, the listener closes and release() starts
    // it again.
    if (dragging_ && i == dragged_) continue;
    // stepColumn() stands first so that || cannot skip it once an earlier column has moved.
    anyMoving = stepColumn(columns_[i], seconds) || anyMoving;
  }
  dirty_ = true;
  if (!anyMoving) {
    moving_ = false;
    motion_.close();
  }
}

bool PickerWheel::stepColumn(Column& column, double seconds) {
  if (column.velocity != 0) {
    const double next = column.position + column.velocity * seconds;
    column.position = clamped(column, next);
    column.velocity *= std::exp(-seconds / flingTimeConstant);
    // A `next` that differs from the position was clamped, so the column has hit an end of its
    // list and stops there. settle() sets the velocity to 0, and the next step goes on with the
    // settling below.
    if (next != column.position || std::abs(column.velocity) < settleSpeed) {
      settle(column, std::round(column.position));
    }
    return true;
  }
  if (!column.settling) return false;
  const double left = column.target - column.position;
  // Covering a share of the way each time only nears the target, so the last bit is jumped to end
  // on a whole row.
  if (std::abs(left) < 0.002) {
    column.position = column.target;
    column.settling = false;
    return false;
  }
  // A frame of 1/60 s covers 0.2 of the way left. The cap keeps a long frame from overshooting:
  // 0.2 s would otherwise give 2.4 times the distance.
  column.position += left * std::min(1.0, seconds * settleRate);
  return true;
}

const Bitmap* PickerWheel::paint(double scale) {
  if (installedPainter == nullptr) return nullptr;
  if (dirty_ || scale != paintedScale_) {
    installedPainter->paint(*this, scale, bitmap_);
    paintedScale_ = scale;
    dirty_ = false;
  }
  return &bitmap_;
}

Json PickerWheel::describe() const {
  Json values = Json::array();
  Json rows = Json::array();
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    values.push_back(value(i));
    rows.push_back(selectedRow(i));
  }
  return Json{{"kind", "picker"}, {"id", id},     {"visible", visible},
              {"values", values}, {"rows", rows}, {"turning", turning()}};
}

}  // namespace platform

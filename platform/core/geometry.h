// Small value types shared by the whole engine: points, rectangles and colours in content units.
#pragma once

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  double width = 0;
  double height = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool contains(Point p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Point center() const { return {x + width / 2, y + height / 2}; }
};

// A colour with components 0..1, as the display takes them.
struct Color {
  double r = 0;
  double g = 0;
  double b = 0;
  double a = 1;
};

}  // namespace platform

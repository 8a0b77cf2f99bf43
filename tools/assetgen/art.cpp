// Colours, boxes, the canvas and the basic shapes of the drawing kit.
#include "tools/assetgen/art.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <system_error>
#include <vector>

#include "tools/assetgen/png_unfiltered.h"

namespace art {

// Holds the drawing kit's colour helpers, a cairo canvas that saves itself as PNG or JPEG, and the
// shapes drawn on it. The path functions only replace the context's current path; a caller then
// paints it, mostly through fillOutlined, which uses the path up. panel and buttonFace build on
// these to draw finished pieces and return the face left for content. Both writers put the picture
// into a temporary file beside the target and hand it to replaceFile, so a picture takes its final
// name only once it has been written.
Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// White is given the alpha of c first, because mix blends alpha too; without that, lightening a
// see-through colour would also make it more solid.
Rgb lighter(Rgb c, double t) {
  return mix(c, withAlpha(palette::white, c.a), t);
}
Rgb darker(Rgb c, double t) {
  return mix(c, withAlpha(palette::black, c.a), t);
}

Rgb greyed(Rgb c) {
  const double luma = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
  // Pulled towards a middle grey, so light colours still read as grey rather than white.
  const double v = std::min(1.0, luma * 0.75 + 0.1);
  // White, with a luma of 1, becomes 0.85 and black becomes 0.1; alpha stays as it was.
  return {v, v, v, c.a};
}

Rgb withAlpha(Rgb c, double alpha) {
  return {c.r, c.g, c.b, alpha};
}

Rgb rainbow(int index) {
  static const Rgb colours[] = {rgb(236, 84, 84),  rgb(255, 152, 56), rgb(255, 204, 51),
                                rgb(120, 200, 90), rgb(80, 170, 230), rgb(110, 110, 220),
                                rgb(176, 110, 210)};
  const int n = static_cast<int>(std::size(colours));
  // The second remainder handles negative indexes, for which % gives a negative result: -1 becomes
  // -1 + 7 = 6, the last colour, and 7 wraps round to the first.
  return colours[((index % n) + n) % n];
}

Spot scatter(int index) {
  // The R2 low-discrepancy sequence: steps of the inverse plastic number in x and its square
  // in y fill the square evenly without lining up.
  constexpr double a1 = 0.7548776662466927;
  constexpr double a2 = 0.5698402909980532;
  // The same index gives the same spot each time: index 1 gives about (0.255, 0.070). The index
  // must not be negative, since fmod keeps the sign and the spot would leave the unit square.
  return {std::fmod(0.5 + a1 * index, 1.0), std::fmod(0.5 + a2 * index, 1.0)};
}

// Keeps the centre and takes the shorter side: a box of 100 by 60 gives a square of 60, moved 20
// in from the left.
Box Box::square() const {
  const double side = std::min(w, h);
  return {cx() - side / 2, cy() - side / 2, side, side};
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

// The canvas owns one reference to each cairo object and gives both back here.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool replaceFile(const std::string& temporary, const std::string& path) {
  std::error_code error;
  // The temporary file lies in the same folder as the target, so the rename swaps it in as one
  // step and a reader does not meet a half-written picture.
  std::filesystem::rename(temporary, path, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

namespace {

// Closes the file on whichever way the block is left, early returns included. The pointer is null
// when the file could not be opened.
struct JpegFile {
  explicit JpegFile(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {}
  ~JpegFile() {
    if (file != nullptr) std::fclose(file);
  }
  std::FILE* file;
};

}  // namespace

bool Canvas::writePng(const std::string& path) const {
  // cairo may hold back drawing; flushing makes the surface's memory complete before it is read.
  cairo_surface_flush(surface_);
  const std::string drawn = path + ".cairo";
  const std::string temporary = path + ".part";
  // cairo writes the picture; its rows are then stored unfiltered, the same pixels.
  const bool written =
      cairo_surface_write_to_png(surface_, drawn.c_str()) == CAIRO_STATUS_SUCCESS &&
      writeUnfiltered(drawn, temporary);
  // The intermediate file goes whether or not the writing worked, and a failure to remove it does
  // not change the result.
  std::error_code error;
  std::filesystem::remove(drawn, error);
  if (!written) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return replaceFile(temporary, path);
}

bool Canvas::writeJpeg(const std::string& path, int quality) const {
  cairo_surface_flush(surface_);
  const std::string temporary = path + ".part";
  {
    // The inner block ends before replaceFile runs, so the file is flushed and closed by the time
    // it is renamed.
    JpegFile out(temporary);
    if (out.file == nullptr) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg reports through this handler even while the compressor is being created, so it has
    // to be set first.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, which must be set before this call; they also
    // reset the quality, which must therefore come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<unsigned char> line(static_cast<std::size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
      // The stride is counted in bytes and may be larger than four bytes per pixel, so the row is
      // found on the byte pointer before the cast.
      const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + y * stride);
      for (int x = 0; x < width_; ++x) {
        // JPEG has no transparency: what is see-through is laid on white.
        const std::uint32_t p = pixel[x];
        const unsigned alpha = p >> 24;
        for (int c = 0; c < 3; ++c) {
          const unsigned value = (p >> (16 - 8 * c)) & 0xff;
          // cairo stores colours already multiplied by alpha, so adding the missing part of white
          // is enough. Half-transparent red has alpha 128 and red 128: red becomes 128 + 127 =
          // 255, green and blue 0 + 127 = 127. A stored value does not exceed its alpha, so the
          // sum stays within 255.
          line[x * 3 + c] = static_cast<unsigned char>(value + (255 - alpha));
        }
      }
      JSAMPROW rows[] = {line.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::ferror(out.file) != 0) return false;
  }
  return replaceFile(temporary, path);
}

void roundedRectPath(cairo_t* cr, Box b, double radius) {
  // Beyond half the shorter side the corner arcs would overlap: a box of 100 by 40 with a radius
  // of 50 gets 20, which makes its ends half circles.
  const double r = std::clamp(radius, 0.0, std::min(b.w, b.h) / 2);
  const double pi = std::numbers::pi;
  cairo_new_path(cr);
  // cairo_arc draws a straight line from the current point to the start of its arc, so the four
  // corners, taken clockwise from the top right, bring the sides with them.
  cairo_arc(cr, b.x + b.w - r, b.y + r, r, -pi / 2, 0);
  cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, pi / 2);
  cairo_arc(cr, b.x + r, b.y + b.h - r, r, pi / 2, pi);
  cairo_arc(cr, b.x + r, b.y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  Saved saved(cr);
  cairo_translate(cr, cx, cy);
  // cairo cannot invert a scale of zero and puts the context into an error state, so a flat
  // ellipse gets a tiny radius instead.
  cairo_scale(cr, std::max(rx, 1e-6), std::max(ry, 1e-6));
  cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turnDegrees) {
  cairo_new_path(cr);
  // Angle 0 points right in cairo, so a quarter turn back puts the first point at the top. A star
  // of 5 points has 10 corners, 36 degrees apart, with the outer ones at even steps.
  const double start = -std::numbers::pi / 2 + turnDegrees * std::numbers::pi / 180;
  for (int i = 0; i < points * 2; ++i) {
    const double angle = start + i * std::numbers::pi / points;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, Box b) {
  const double x = b.x;
  const double y = b.y;
  const double w = b.w;
  const double h = b.h;
  cairo_new_path(cr);
  cairo_move_to(cr, x + w / 2, y + h);
  // This curve climbs the left half from the bottom tip to the notch, and the next one mirrors it
  // back down. Some control points lie outside the box, but the curve only bends towards them and
  // stays inside.
  cairo_curve_to(cr, x - w * 0.1, y + h * 0.55, x + w * 0.02, y - h * 0.12, x + w / 2,
                 y + h * 0.24);
  cairo_curve_to(cr, x + w * 0.98, y - h * 0.12, x + w * 1.1, y + h * 0.55, x + w / 2, y + h);
  cairo_close_path(cr);
}

void cloudPath(cairo_t* cr, Box b) {
  const double pi = std::numbers::pi;
  cairo_new_path(cr);
  cairo_move_to(cr, b.x + b.w * 0.15, b.y + b.h);
  // Centre and radius add up to the full height here (0.68 + 0.32) and in the last arc (0.66 +
  // 0.34), so both end on the bottom edge and closing the path draws a flat base.
  cairo_arc(cr, b.x + b.w * 0.17, b.y + b.h * 0.68, b.h * 0.32, pi / 2, 3 * pi / 2);
  cairo_arc(cr, b.x + b.w * 0.38, b.y + b.h * 0.38, b.h * 0.34, pi, 1.75 * pi);
  cairo_arc(cr, b.x + b.w * 0.62, b.y + b.h * 0.36, b.h * 0.36, 1.2 * pi, 2 * pi);
  cairo_arc(cr, b.x + b.w * 0.83, b.y + b.h * 0.66, b.h * 0.34, 1.5 * pi, 2.5 * pi);
  cairo_close_path(cr);
}

void setColor(cairo_t* cr, Rgb c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline, Rgb outlineColour) {
  setColor(cr, fill);
  if (outline <= 0) {
    cairo_fill(cr);
    return;
  }
  // A plain fill would use up the path, which the stroke still needs. The stroke is centred on the
  // path, so half of the outline lies outside the shape.
  cairo_fill_preserve(cr);
  setColor(cr, outlineColour);
  cairo_set_line_width(cr, outline);
  cairo_stroke(cr);
}

void setVerticalGradient(cairo_t* cr, Box box, Rgb top, Rgb bottom) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, box.y, 0, box.y + box.h);
  cairo_pattern_add_color_stop_rgba(gradient, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, gradient);
  // The context holds its own reference to the gradient, so only the one made here is dropped.
  cairo_pattern_destroy(gradient);
}

double outlineFor(double size) {
  // The line grows with the size between two limits: up to 52 it stays at 2, 260 gives 10, and
  // from 364 on it stays at 14.
  return std::clamp(size / 26, 2.0, 14.0);
}

Box panel(cairo_t* cr, Box box, Rgb fill, double radius) {
  const double line = outlineFor(std::min(box.w, box.h) * 1.6);
  const double depth = std::max(line, box.h * 0.05);
  // Half a line is left free on each side and the depth below, so face, underside and outlines
  // together fill the box exactly. For a box of 200 by 100 the line and the depth are both about
  // 6.2, and the face is about 87.7 high.
  const Box face = {box.x + line / 2, box.y + line / 2, box.w - line, box.h - line - depth};
  // The panel's darker underside makes it look like a thick, soft toy block.
  roundedRectPath(cr, {face.x, face.y + depth, face.w, face.h}, radius);
  fillOutlined(cr, darker(fill, 0.22), line);
  roundedRectPath(cr, face, radius);
  fillOutlined(cr, fill, line);
  Saved saved(cr);
  roundedRectPath(cr, face, radius);
  // The clip keeps the light band within the face's rounded corners, however large the radius.
  cairo_clip(cr);
  const double band = std::min(face.h * 0.2, face.w * 0.2);
  roundedRectPath(cr, {face.x + line * 1.5, face.y + line * 1.3, face.w - line * 3, band},
                  band / 2);
  setColor(cr, withAlpha(palette::white, 0.35));
  cairo_fill(cr);
  return face;
}

Box buttonFace(cairo_t* cr, Box frame, Rgb fill, ButtonState state, double radius) {
  if (state == ButtonState::locked) return panel(cr, frame, greyed(fill), radius);
  if (state == ButtonState::rest) return panel(cr, frame, fill, radius);
  // Pressed: the face sinks into its underside and darkens a little.
  const double sink = std::max(outlineFor(std::min(frame.w, frame.h) * 1.6), frame.h * 0.05) * 0.7;
  // The frame loses at the top what it is moved down, so its bottom edge stays put while the face
  // drops. A frame of 200 by 100 sinks by about 4.3, which is 0.7 of the depth that panel gives it
  // at rest.
  return panel(cr, {frame.x, frame.y + sink, frame.w, frame.h - sink}, darker(fill, 0.12), radius);
}

}  // namespace art

#include "platform/render/internal/exif_orientation.h"

#include <cstdint>
#include <optional>

namespace platform::render {

namespace {

constexpr std::uint16_t orientationTag = 0x0112;

// Reads the TIFF block of an Exif segment in the byte order its header names.
class Tiff {
 public:
  explicit Tiff(std::string_view bytes) : bytes_(bytes) {}

  bool readOrder() {
    if (bytes_.size() < 8) return false;
    if (bytes_.substr(0, 4) == std::string_view("II*\0", 4)) {
      little_ = true;
    } else if (bytes_.substr(0, 4) != std::string_view("MM\0*", 4)) {
      return false;
    }
    return true;
  }
  std::optional<std::uint32_t> at(std::size_t offset, int length) const {
    if (offset > bytes_.size() || bytes_.size() - offset < static_cast<std::size_t>(length))
      return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(bytes_[offset + (little_ ? length - 1 - i : i)]);
      value = (value << 8) | byte;
    }
    return value;
  }

 private:
  std::string_view bytes_;
  bool little_ = false;
};

// The orientation entry of the first image directory, or 1.
int orientationIn(std::string_view tiffBytes) {
  Tiff tiff(tiffBytes);
  if (!tiff.readOrder()) return 1;
  const auto directory = tiff.at(4, 4);
  const auto entries = directory ? tiff.at(*directory, 2) : std::nullopt;
  if (!entries) return 1;
  for (std::uint32_t i = 0; i < *entries; ++i) {
    const std::size_t entry = *directory + 2 + 12 * static_cast<std::size_t>(i);
    const auto tag = tiff.at(entry, 2);
    if (!tag) return 1;
    if (*tag != orientationTag) continue;
    const auto value = tiff.at(entry + 8, 2);
    return value && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : 1;
  }
  return 1;
}

// Where source point (x, y) of a w x h picture lands: x' = xx x + xy y + x0, y' = yx x + yy y + y0.
cairo_matrix_t placement(int orientation, double w, double h) {
  cairo_matrix_t m;
  switch (orientation) {
    case 2:
      cairo_matrix_init(&m, -1, 0, 0, 1, w, 0);
      break;  // mirrored
    case 3:
      cairo_matrix_init(&m, -1, 0, 0, -1, w, h);
      break;  // upside down
    case 4:
      cairo_matrix_init(&m, 1, 0, 0, -1, 0, h);
      break;  // mirrored upside down
    case 5:
      cairo_matrix_init(&m, 0, 1, 1, 0, 0, 0);
      break;  // mirrored, on its side
    case 6:
      cairo_matrix_init(&m, 0, 1, -1, 0, h, 0);
      break;  // a quarter turn clockwise
    case 7:
      cairo_matrix_init(&m, 0, -1, -1, 0, h, w);
      break;  // mirrored, on its other side
    case 8:
      cairo_matrix_init(&m, 0, -1, 1, 0, 0, w);
      break;  // a quarter turn anticlockwise
    default:
      cairo_matrix_init_identity(&m);
      break;
  }
  return m;
}

}  // namespace

int exifOrientation(std::string_view jpeg) {
  if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xff ||
      static_cast<unsigned char>(jpeg[1]) != 0xd8)
    return 1;
  // The markers before the image data, each with its length; Exif lives in an APP1 segment.
  for (std::size_t at = 2; at + 4 <= jpeg.size();) {
    if (static_cast<unsigned char>(jpeg[at]) != 0xff) return 1;
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    if (marker == 0xda || marker == 0xd9) return 1;  // the image data or its end
    const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2]))
                                   << 8 |
                               static_cast<unsigned char>(jpeg[at + 3]);
    if (length < 2 || at + 2 + length > jpeg.size()) return 1;
    const std::string_view segment = jpeg.substr(at + 4, length - 2);
    if (marker == 0xe1 && segment.starts_with(std::string_view("Exif\0\0", 6))) {
      return orientationIn(segment.substr(6));
    }
    at += 2 + length;
  }
  return 1;
}

SurfacePtr upright(SurfacePtr picture, int orientation) {
  if (!picture || orientation < 2 || orientation > 8) return picture;
  const int w = cairo_image_surface_get_width(picture.get());
  const int h = cairo_image_surface_get_height(picture.get());
  const bool sideways = orientation >= 5;
  SurfacePtr turned = checked(cairo_image_surface_create(
      cairo_image_surface_get_format(picture.get()), sideways ? h : w, sideways ? w : h));
  if (!turned) return picture;
  ContextPtr cr(cairo_create(turned.get()));
  const cairo_matrix_t m = placement(orientation, w, h);
  cairo_set_matrix(cr.get(), &m);
  cairo_set_source_surface(cr.get(), picture.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr.get());
  cr.reset();
  cairo_surface_flush(turned.get());
  return turned;
}

}  // namespace platform::render

/*
 * Lays pictures out in a grid on one canvas and saves it as a PNG. Each picture is painted afresh
 * in memory through draw(), so the sheet doesn't depend on image files written earlier. Sounds are
 * dropped first, because the number of pictures left fixes the canvas height; after that one
 * picture at a time is painted and fitted into its cell.
 */
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/generate.h"

namespace assetgen {

namespace {

using app::assets::Asset;
namespace palette = art::palette;

constexpr int columns = 6;
constexpr double cellWidth = 320;
constexpr double cellHeight = 330;
constexpr double pictureHeight = 270;

void checkerboard(cairo_t* cr, art::Box b) {
  // The clip trims the last row and column of squares when the area isn't a multiple of 10.
  art::Saved saved(cr);
  cairo_rectangle(cr, b.x, b.y, b.w, b.h);
  cairo_clip(cr);
  constexpr double square = 10;
  for (double y = b.y; y < b.y + b.h; y += square) {
    for (double x = b.x; x < b.x + b.w; x += square) {
      const bool dark =
          (static_cast<int>((x - b.x) / square) + static_cast<int>((y - b.y) / square)) % 2;
      cairo_rectangle(cr, x, y, square, square);
      art::setColor(cr, dark ? art::rgb(200, 200, 200) : art::rgb(240, 240, 240));
      cairo_fill(cr);
    }
  }
}

void cell(cairo_t* cr, const Asset& asset, const art::Canvas& picture, double x, double y) {
  // The cap of 1.0 keeps small pictures at their own size. One of 1200 x 540 gets min(0.25, 0.5,
  // 1) = 0.25 and is centred as 300 x 135.
  const double scale =
      std::min({(cellWidth - 20) / asset.width, pictureHeight / asset.height, 1.0});
  const art::Box area = {x + (cellWidth - asset.width * scale) / 2,
                         y + (pictureHeight - asset.height * scale) / 2, asset.width * scale,
                         asset.height * scale};
  checkerboard(cr, area);
  {
    art::Saved saved(cr);
    cairo_translate(cr, area.x, area.y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture.surface(), 0, 0);
    cairo_paint(cr);
  }
  cairo_set_line_width(cr, 1.5);
  for (const auto& f : asset.frames) {
    cairo_rectangle(cr, area.x + f.x * scale, area.y + f.y * scale, f.width * scale,
                    f.height * scale);
    art::setColor(cr, art::rgb(255, 0, 160, 0.9));
    cairo_stroke(cr);
  }
  // Drops the first directory. Without a slash, find gives npos, and npos + 1 wraps to 0, which
  // keeps the whole path.
  std::string name = asset.path.substr(asset.path.find('/') + 1);
  art::caption(cr, name, x + cellWidth / 2, y + pictureHeight + 18, cellWidth - 10,
               {15, palette::black, 0, palette::white, false});
  const std::string size =
      std::to_string(asset.width) + " x " + std::to_string(asset.height) +
      (asset.frames.empty() ? "" : ", " + std::to_string(asset.frames.size()) + " frames");
  art::caption(cr, size, x + cellWidth / 2, y + pictureHeight + 40, cellWidth - 10,
               {13, art::rgb(90, 90, 90), 0, palette::white, false});
}

}  // namespace

bool writeContactSheet(const std::vector<const Asset*>& selection, const std::string& path) {
  std::vector<const Asset*> pictures;
  for (const Asset* a : selection) {
    if (a->kind != app::assets::Kind::sound) pictures.push_back(a);
  }
  if (pictures.empty()) return false;
  // Rounds up: 13 pictures give (13 + 5) / 6 = 3 rows.
  const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
  art::Canvas sheet(static_cast<int>(columns * cellWidth), static_cast<int>(rows * cellHeight));
  cairo_t* cr = sheet.cr();
  art::setColor(cr, palette::white);
  cairo_paint(cr);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto picture = draw(*pictures[i]);
    // A picture without a painter leaves its cell blank, and the others keep their places.
    if (!picture) continue;
    cell(cr, *pictures[i], *picture, (i % columns) * cellWidth, (i / columns) * cellHeight);
  }
  return sheet.writePng(path);
}

}  // namespace assetgen

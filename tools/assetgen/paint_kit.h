// What the asset painters share: the table from asset path to painter, frame iteration over
// the catalog's frame rectangles, and the button looks used across many sheets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "app/asset_catalog.h"
#include "tools/assetgen/art.h"

namespace assetgen {

// The painters speak the drawing kit's vocabulary.
using art::Box;
using art::ButtonState;
using art::Character;
using art::Mood;
using art::Motif;
using art::Rgb;
namespace palette = art::palette;

// Draws one picture of the catalog onto a canvas of the asset's size.
using Paint = std::function<void(art::Canvas&, const app::assets::Asset&)>;

class PainterTable {
 public:
  void add(std::string path, Paint paint) { painters_[std::move(path)] = std::move(paint); }
  const Paint* find(std::string_view path) const;

 private:
  std::map<std::string, Paint, std::less<>> painters_;
};

// Every picture painter of the generator.
const PainterTable& painters();

void addButtonPainters(PainterTable& table);
void addScenePainters(PainterTable& table);
void addCheckInPainters(PainterTable& table);
void addGamePainters(PainterTable& table);
void addElementPainters(PainterTable& table);
void addDisplayKitPainters(PainterTable& table);
void addRewardPainters(PainterTable& table);
void addFramePainters(PainterTable& table);

// Calls `draw` for every frame of a sheet with its 1-based number and its rectangle, drawing
// clipped to that rectangle.
void eachFrame(art::Canvas& canvas, const app::assets::Asset& asset,
               const std::function<void(int frame, art::Box box)>& draw);

art::Box boxOf(const app::assets::Frame& frame);

// Frame 1 at rest, 2 pressed, 3 locked or off.
art::ButtonState stateOfFrame(int frame);

// A button face with a caption in white with a brown outline.
void labelledButton(cairo_t* cr, art::Box frame, art::Rgb fill, art::ButtonState state,
                    std::string_view label);

// A tile of the home screen or the game menu: a rounded square with an icon; locked tiles
// are grey and carry a padlock.
void tile(cairo_t* cr, art::Box frame, art::Rgb fill, art::ButtonState state,
          const std::function<void(art::Box)>& icon);

void padlock(cairo_t* cr, art::Box box);

// A sheet of equal frames drawn by one function of the frame's state.
Paint buttonSheet(const std::function<void(cairo_t*, art::Box, art::ButtonState)>& draw);

}  // namespace assetgen

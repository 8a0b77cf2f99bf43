// The reward box's game page: one row per airing, premiere first, each with its date and either
// the four game stickers or, once all four games of that airing were passed, the camera button
// that opens the photo-frame camera with the airing's frame group.
#pragma once

#include <array>
#include <memory>

#include "app/module/mod_schedule.h"
#include "platform/core/button.h"
#include "platform/core/display.h"

namespace app {

class App;

class ScoreGamePage : public platform::Group {
 public:
  // Laid out from `top` down.
  ScoreGamePage(App& app, double top);

  // Reads the store and the Taipei clock and shows the rows of the airing stage.
  void refresh();

 private:
  struct Row {
    std::shared_ptr<platform::Group> group;
    std::shared_ptr<platform::TextObject> date;
    std::shared_ptr<platform::Button> camera;
    std::shared_ptr<platform::Group> stickers;
    std::array<std::shared_ptr<platform::SpriteObject>, mod_schedule::gameCount> sticker;
  };

  void buildRow(Row& row, int airing, double top);
  void buildStickers(Row& row, int airing, double centreY);
  void openCamera(int group);

  App& app_;
  std::array<Row, mod_schedule::airingCount> rows_;
};

}  // namespace app

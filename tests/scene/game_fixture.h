// The app on the headless host, offline, for scene tests of the broadcast games: opening the
// game menu, starting Rainbow Rain, shaking at a rhythm, and reading `game_table`, sprites,
// sounds and the stage bar.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/event_game_rain.h"
#include "app/game_table.h"
#include "app/module/mod_circle_progressbar.h"
#include "app/module/mod_progressbar.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"

namespace app::testing {

using Row = std::array<int, 4>;

class GameFixture {
 public:
  explicit GameFixture(const char* now = "2014-08-30 18:12:00",
                       platform::PlatformName platform = platform::PlatformName::ios)
      : app_({.platform = platform, .now = now, .offline = true}) {
    d().wait(100);
  }

  platform::headless::Driver& d() { return *app_.driver; }
  platform::Engine& engine() { return app_.engine(); }
  App& app() { return appOf(engine()); }
  platform::SceneParameters& parameters() { return engine().scenes().parameters(); }

  void setNow(const char* taipei) { d().setNow(*platform::readMoment(taipei, app::taipei)); }
  void testMode(bool testGame = true) {
    app().preference.save({{"testMode", true}, {"test_game", testGame}});
  }

  void go(const char* scene) {
    engine().scenes().gotoScene(scene);
    d().wait(700);
  }
  void openMenu() { go("event_game_menu"); }
  // From the game menu into Rainbow Rain's intro.
  void enterRain() {
    openMenu();
    ASSERT_TRUE(d().tap("game1_btn"));
    d().wait(700);
    ASSERT_EQ(d().currentScene(), "event_game_rain");
  }
  // Presses the start button; returns the app time at which the game started.
  // A helper's failed check ends only the helper: what follows looks before it touches, so one
  // failure stays a failure of its test and never ends the whole binary.
  platform::Millis start() {
    const platform::DisplayPtr button = d().find("button_start");
    if (!button) {
      ADD_FAILURE() << "no start button: " << d().currentScene();
      return engine().now();
    }
    const platform::Point at = button->contentBox().center();
    d().touch(1, platform::TouchPhase::began, at);
    d().frame();
    const platform::Millis started = engine().now();
    d().touch(1, platform::TouchPhase::ended, at);
    d().frame();
    return started;
  }
  platform::Millis startRain() {
    enterRain();
    return start();
  }
  // From the game menu, with every game open, into game `number`'s intro.
  void enterGame(int number) {
    testMode();
    openMenu();
    const games::Game& game = games::all()[static_cast<std::size_t>(number - 1)];
    ASSERT_TRUE(d().tap(std::string(game.buttonId)));
    d().wait(700);
    ASSERT_EQ(d().currentScene(), game.scene);
  }
  platform::Millis startGame(int number) {
    enterGame(number);
    return start();
  }
  // The current scene as the game it is.
  template <typename GameScene>
  GameScene& game() {
    return dynamic_cast<GameScene&>(*engine().scenes().current());
  }
  // The game's part of the state dump.
  platform::Json playState() {
    return engine().automation().section("game").value_or(platform::Json())["play"];
  }
  // `count` shake samples, one every `every` ms.
  void shakes(int count, platform::Millis every = 350) {
    for (int i = 0; i < count; ++i) {
      d().shake();
      d().wait(every - 34);
    }
  }
  void waitUntil(platform::Millis appTime) {
    while (engine().now() < appTime) d().frame();
  }

  EventGameRain& rain() { return dynamic_cast<EventGameRain&>(*engine().scenes().current()); }

  int frameOf(const std::string& id) {
    auto object = d().find(id);
    return object ? static_cast<platform::SpriteObject&>(*object).frame : -1;
  }
  bool shown(const std::string& id) {
    auto object = d().find(id);
    return object && object->effectivelyVisible();
  }
  double bar() {
    const auto* shown = dynamic_cast<mod_progressbar::ProgressBar*>(d().find("stage_bar").get());
    if (shown == nullptr) ADD_FAILURE() << "no stage bar";
    return shown != nullptr ? shown->value() : -1;
  }
  double clockDegrees() {
    const auto* shown =
        dynamic_cast<mod_circle_progressbar::CircleProgressBar*>(d().find("game_clock").get());
    if (shown == nullptr) ADD_FAILURE() << "no game clock";
    return shown != nullptr ? shown->degrees() : -1;
  }
  int countIds(const std::string& id) {
    int count = 0;
    engine().stage().forEach([&](platform::DisplayObject& o) { count += o.id == id; });
    return count;
  }

  void setRow(int airing, Row row) {
    StoredTable grid = app().preference.getTable("game_table").value_or(StoredTable{});
    std::vector<StoredValue> cells(row.begin(), row.end());
    grid[TableKey(static_cast<double>(airing))] = StoredValue::list(cells);
    app().preference.save("game_table", StoredValue(grid));
  }
  Row row(int airing) {
    const GameTable table = GameTable::read(app().preference);
    Row cells{};
    for (int game = 1; game <= 4; ++game) {
      cells[static_cast<std::size_t>(game - 1)] = static_cast<int>(table.at(airing, game));
    }
    return cells;
  }

  // How often a sound file had `action` done to it ("play", "pause", "stop", ...).
  int sound(const std::string& file, const std::string& action = "play") {
    const auto& records = engine().audio().records();
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
      return r.sound.ends_with("/" + file) && r.action == action;
    }));
  }
  int event(const std::string& name) {
    const auto& events = engine().analytics().events();
    return static_cast<int>(std::count(events.begin(), events.end(), name));
  }

 private:
  AppFixture app_;
};

// Names the rows of a parameterised table by their `name` field.
struct ByName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    std::string text = row.param.name;
    std::replace_if(
        text.begin(), text.end(), [](char c) { return !std::isalnum(c); }, '_');
    return text;
  }
};

}  // namespace app::testing

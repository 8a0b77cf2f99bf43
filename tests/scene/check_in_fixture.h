// The app against the content server stand-in with a running quiz event whose answer is 3:
// four picture sheets of 520 × 260, served at /pictures/a.png .. d.png. For the quiz and the
// lottery forms.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/app.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"
#include "home_server_fixture.h"

namespace app::testing {

class CheckInFixture : public ::testing::Test {
 protected:
  static constexpr const char* now = "2014-08-30 18:12:00";
  static constexpr const char* pictureNames[] = {"a.png", "b.png", "c.png", "d.png"};

  void SetUp() override {
    server.write("checkin.json", R"({"name": "猜一猜", "description": "哪一個是花？",
      "image_1": "/pictures/a.png", "image_2": "/pictures/b.png", "image_3": "/pictures/c.png",
      "image_4": "/pictures/d.png", "answer": "3",
      "start_time": "2014-08-29T10:00:00", "end_time": "2014-09-05T10:00:00"})");
    for (const char* name : pictureNames) server.writePicture(name, 520, 260);
    server.start();
  }

  // Starts the app, lets the home screen fetch the event, and opens the quiz.
  void openQuiz() {
    startApp();
    d().tap("button_checkIn");
    d().wait(700);
    ASSERT_EQ(d().currentScene(), "checkIn_scene");
  }
  void startApp(platform::Size screen = {640, 1136}) {
    app = std::make_unique<AppFixture>(AppOptions{.now = now, .screen = screen});
    d().wait(500);
  }
  // Opens a lottery form straight from the home screen (score_lottery for `lotteryNum`).
  void openForm(const std::string& scene, int lotteryNum = 0) {
    if (!app) startApp();
    if (lotteryNum != 0) {
      appOf(engine()).parameters().set("lottery_Num", static_cast<double>(lotteryNum));
    }
    appOf(engine()).gotoScene(scene);
    d().wait(700);
    ASSERT_EQ(d().currentScene(), scene);
  }

  platform::headless::Driver& d() { return *app->driver; }
  platform::Engine& engine() { return app->engine(); }
  Preference& store() { return appOf(engine()).preference; }
  int frameOf(const std::string& id) {
    auto object = d().find(id);
    return object ? static_cast<platform::SpriteObject&>(*object).frame : -1;
  }
  bool logged(const std::string& event) {
    const auto& events = engine().analytics().events();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
  std::string alertTitle() {
    const platform::Alert* alert = engine().alerts().current();
    return alert ? alert->title : "";
  }

  ContentServerFixture server{*platform::readMoment(now, app::taipei)};
  std::unique_ptr<AppFixture> app;
};

}  // namespace app::testing

// What the home scene's buttons do: the features that need the network, the reward box, and
// the play action, routed by the check-in calendar and the test switches.
#include "app/main_menu.h"

#include "app/module/mod_netWorkStatus.h"
#include "app/module/mod_schedule.h"

namespace app {

namespace {

// The test check-in cycle: shake, tap, rotate, shake, ...
constexpr const char* testCheckInScenes[] = {"event_checkin_shake", "event_checkin_tap",
                                             "event_checkin_rotate"};

// Leaves the button group untouched: the callers test the network before they disable anything, so
// the player can simply tap again after the alert.
void offlineAlert(App& app, const std::string& message) {
  app.engine.alerts().show("網路無連線", message, {"了解"});
}

}  // namespace

// Disabling the group first keeps a second tap during the change from starting another one. The
// next didShow() enables it again.
void MainMenu::leaveFor(const std::string& scene) {
  setGroupEnabled(false);
  app_.gotoScene(scene);
}

void MainMenu::onNews() {
  app_.sounds.play("buttonClick");
  if (!mod_netWorkStatus::networksConection(app_.engine)) {
    offlineAlert(app_, "網路無連線，無法獲取好消息！");
    return;
  }
  leaveFor("news_web");
}

void MainMenu::onCheckIn() {
  app_.sounds.play("buttonClick");
  if (!mod_netWorkStatus::networksConection(app_.engine)) {
    offlineAlert(app_, "網路無連線，無法進入打卡點點名！");
    return;
  }
  leaveFor("checkIn_scene");
}

void MainMenu::onRewards() {
  app_.sounds.play("buttonClick");
  // Set before the scene change so that the value is in place when the score menu opens. No
  // network test here, unlike the news, check-in and video buttons.
  app_.parameters().set("score_type", std::string("checkIn"));
  leaveFor("score_menu");
}

void MainMenu::onVideo() {
  app_.sounds.play("buttonClick");
  if (!mod_netWorkStatus::networksConection(app_.engine)) {
    offlineAlert(app_, "網路無連線，無法進入 ZOLBI TV！");
    return;
  }
  // Turned on only after the network test, so the offline alert never appears with the indicator
  // running.
  app_.engine.activityIndicator(true);
  leaveFor("first_show_menu");
}

void MainMenu::onActivity() {
  const std::string name = app_.preference.getText("activity_name");
  // Logged before the network test, so taps made offline are counted too. The name is the one the
  // last theme activity sync stored.
  app_.engine.analytics().logEvent("【主題活動】" + name + "【點擊】");
  app_.sounds.play("buttonClick");
  if (!mod_netWorkStatus::networksConection(app_.engine)) {
    offlineAlert(app_, "網路無連線，無法進入" + name + "！");
    return;
  }
  leaveFor("activity_web");
}

void MainMenu::onPlay() {
  setGroupEnabled(false);
  app_.sounds.play("buttonClick");
  app_.sounds.stopAppBackground();
  const bool testMode = app_.preference.getBool("testMode").value_or(false);
  // Both test switches count only while testMode is on, and test_game wins when both are set.
  if (testMode && app_.preference.getBool("test_game").value_or(false)) {
    app_.gotoScene("event_game_menu");
  } else if (testMode && app_.preference.getBool("test_checkIn").value_or(false)) {
    std::optional<int>& cycle = app_.testCheckInCycle;
    // The position is kept on App and so outlives this scene. With no value yet it starts at 0,
    // then goes to 1 and 2, and (2 + 1) % 3 brings it back to 0.
    cycle = cycle ? (*cycle + 1) % 3 : 0;
    app_.parameters().set("checkIn_table_index", 1.0);
    app_.gotoScene(testCheckInScenes[*cycle]);
  } else {
    playByCalendar();
  }
}

void MainMenu::onPlayAlong() {
  app_.sounds.play("buttonClick");
  app_.playAlong->begin();
}

void MainMenu::playByCalendar() {
  const mod_schedule::Schedule schedule = app_.schedule();
  const mod_schedule::CheckInDay day = schedule.checkInDay(schedule.taipeiNow());
  switch (day.state) {
    case mod_schedule::CheckInDay::State::over:
      app_.gotoScene("event_game_menu");
      break;
    case mod_schedule::CheckInDay::State::notYet:
      app_.engine.alerts().show("活動尚未開始",
                                "打卡活動還有 " + std::to_string(day.daysToWait) + " 天開放",
                                {"了解"}, [this](int) { setGroupEnabled(true); });
      break;
    case mod_schedule::CheckInDay::State::day:
      app_.parameters().set("checkIn_table_index", static_cast<double>(day.day));
      app_.gotoScene(std::string(mod_schedule::sceneName(day.task)));
      break;
  }
}

}  // namespace app

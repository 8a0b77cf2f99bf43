// Play along with what is on the screen: with a parent's consent the app listens to the TV
// through the microphone, hears the show's time code and knows the airing and the second the
// child is watching, live, late or recorded. The game menu then opens the games of the ad
// breaks on the screen, and results go to the heard airing's row. Without a lock the clock
// rules as before. No sound is kept: the microphone feeds the detector and forgets.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/module/mod_schedule.h"
#include "platform/core/display.h"
#include "platform/core/json.h"
#include "platform/core/scope.h"
#include "platform/core/time_code_detector.h"
#include "platform/core/timers.h"

namespace app {
class App;
}

namespace app::mod_playAlong {

class PlayAlong {
 public:
  explicit PlayAlong(App& app);

  // The home screen's "一起看": past the parental gate, then the system's permission for the
  // microphone (asked once; a denial is respected), then listening.
  void begin();
  // The heard position carried on with the app clock; nothing without a lock.
  std::optional<platform::time_code::Heard> position() const;
  bool listening() const;
  // {"permission", "listening", "locked", "airing", "second"} for the state dump.
  platform::Json state() const;

 private:
  // What was heard, and when on the app clock.
  struct Lock {
    platform::time_code::Heard heard;
    platform::Millis heardAt = 0;
  };
  void start();
  void listenWindow(std::int64_t millis);
  void onHeard(const platform::time_code::Heard& heard);
  void closeWindow();
  void end();
  void showEar(bool shown);

  App& app_;
  std::shared_ptr<platform::ImageObject> ear_;
  platform::Scope session_;  // the session's timers and the app-event listener
  platform::Scope window_;   // the microphone's owner for one listening window
  std::optional<Lock> lock_;
  platform::TimerHandle showEnd_;
  bool heardInWindow_ = false;
  int silentWindows_ = 0;
};

// The game window the game menu opens by: the heard position while play-along has a lock,
// else the clock.
mod_schedule::GameWindow gameWindowNow(App& app);

}  // namespace app::mod_playAlong

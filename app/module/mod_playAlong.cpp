/*
 * Follows the airing on the TV by listening in short windows and carrying the last heard position
 * on with the app clock. `begin` passes the gate and the permission request, then `start` opens a
 * session whose repeating timer calls `listenWindow`. A time code heard there goes to `onHeard`,
 * which stores the lock and times the show's end; a silent window drops the lock. `session_` holds
 * what lasts until `end`, `window_` what belongs to one listening.
 */
#include "app/module/mod_playAlong.h"

#include <cmath>

#include "app/app.h"

namespace app::mod_playAlong {

namespace {

// The first listening lasts long enough for a child to turn the TV's sound up; later ones
// are short checks every few minutes that the show still plays where it was heard.
constexpr std::int64_t firstListen = 20000;
constexpr std::int64_t checkListen = 8000;
constexpr std::int64_t checkEvery = 180000;
// Checks in a row that hear nothing before the app stops listening for good.
constexpr int silentWindowsToEnd = 2;
constexpr double earSize = 64;

const platform::PermissionPrompt prompt{
    "ZOLBI DEDU 想使用麥克風",
    "聽電視節目的聲音，找出演到哪裡，打開那一段的遊戲。聲音不會被錄下、儲存或傳送。"};

}  // namespace

// The ear floats over every scene, hidden until the microphone opens.
PlayAlong::PlayAlong(App& app)
    : app_(app),
      ear_(app.engine.overlayLayer().insert(
          std::make_shared<platform::ImageObject>("assets/playAlong_ear.png", earSize, earSize))) {
  ear_->id = "playAlong_ear";
  ear_->x = app.engine.content().width - earSize / 2 - 12;
  ear_->y = 232;
  ear_->isVisible = false;
}

void PlayAlong::begin() {
  platform::Permissions& permissions = app_.engine.permissions();
  // A denial is met before the gate, so a parent does not solve a question for nothing.
  if (permissions.state(platform::Microphone::permissionKind) ==
      platform::PermissionState::denied) {
    app_.engine.alerts().show("無法一起看", "請到手機的「設定」允許 ZOLBI DEDU 使用麥克風。",
                              {"了解"});
    return;
  }
  app_.parentalGate->ask("playAlong", [this] {
    app_.engine.permissions().request(
        platform::Microphone::permissionKind, prompt,
        [this](bool granted) {
          if (granted) start();
        },
        app_.runScope.token());
  });
}

void PlayAlong::start() {
  // Drops any earlier session first; otherwise a second `begin` would leave two repeating timers
  // and two listeners.
  end();
  app_.engine.onSystemEvent(
      [this](platform::SystemEvent event) {
        if (event == platform::SystemEvent::applicationSuspend ||
            event == platform::SystemEvent::applicationExit)
          end();
      },
      session_.token());
  app_.engine.every(
      checkEvery, platform::Timers::forever, [this](int) { listenWindow(checkListen); }, session_);
  listenWindow(firstListen);
}

void PlayAlong::listenWindow(std::int64_t millis) {
  closeWindow();
  heardInWindow_ = false;
  const bool open = app_.engine.microphone().listen(
      [this](const platform::time_code::Heard& heard) { onHeard(heard); }, window_.token());
  // A microphone that does not open counts neither as silence nor against the lock; the next check
  // tries again.
  if (!open) return;
  showEar(true);
  app_.engine.after(
      millis,
      [this] {
        closeWindow();
        if (heardInWindow_) return;
        // Nothing heard: the TV is off or showing something else; the clock rules again.
        lock_.reset();
        // One silent window drops the lock, a second in a row ends the session. With nothing heard
        // from the start, the first window closes at 20 s and the check begun at 180 s ends it at
        // 188 s.
        if (++silentWindows_ >= silentWindowsToEnd) end();
      },
      window_);
}

void PlayAlong::onHeard(const platform::time_code::Heard& heard) {
  const mod_schedule::Schedule schedule = app_.schedule();
  const double length = static_cast<double>(schedule.showLength());
  heardInWindow_ = true;
  silentWindows_ = 0;
  closeWindow();
  // At or past the show's length there is nothing left to follow, and the delay below would not be
  // positive.
  if (heard.second >= length) {
    end();
    return;
  }
  lock_ = Lock{heard, app_.engine.now()};
  // The show's end ends playing along.
  const auto untilEnd = static_cast<platform::Millis>(std::ceil((length - heard.second) * 1000));
  // Each check that hears the show times its end anew; the older timer would end the session by an
  // outdated position. Heard at 1200.5 s of a 3600 s show, the end comes 2,399,500 ms later.
  app_.engine.cancel(showEnd_);
  showEnd_ = app_.engine.after(
      untilEnd, [this] { end(); }, session_);
}

void PlayAlong::closeWindow() {
  window_.close();
  app_.engine.microphone().stop();
  showEar(false);
}

void PlayAlong::end() {
  session_.close();
  closeWindow();
  lock_.reset();
  silentWindows_ = 0;
}

void PlayAlong::showEar(bool shown) {
  ear_->isVisible = shown;
}

std::optional<platform::time_code::Heard> PlayAlong::position() const {
  if (!lock_) return std::nullopt;
  // Heard at 600 s and asked 90,000 ms later, the position is 690 s.
  const double elapsed = static_cast<double>(app_.engine.now() - lock_->heardAt) / 1000;
  return platform::time_code::Heard{lock_->heard.airing, lock_->heard.second + elapsed};
}

bool PlayAlong::listening() const {
  return app_.engine.microphone().listening();
}

platform::Json PlayAlong::state() const {
  const auto heard = position();
  return {{"permission", platform::permissionName(app_.engine.permissions().state(
                             platform::Microphone::permissionKind))},
          {"listening", listening()},
          {"locked", heard.has_value()},
          {"airing", heard ? platform::Json(heard->airing) : platform::Json()},
          {"second",
           heard ? platform::Json(static_cast<std::int64_t>(heard->second)) : platform::Json()}};
}

mod_schedule::GameWindow gameWindowNow(App& app) {
  const mod_schedule::Schedule schedule = app.schedule();
  // The cast drops the fraction: at 299.9 s an ad break at 300 s is not reached yet.
  if (const auto heard = app.playAlong->position()) {
    return schedule.heardWindow(heard->airing,
                                static_cast<mod_schedule::WallSeconds>(heard->second));
  }
  return schedule.gameWindow(schedule.taipeiNow());
}

}  // namespace app::mod_playAlong

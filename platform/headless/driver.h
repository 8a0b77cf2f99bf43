// The test driver: runs the real app on the headless host and drives it the way a user
// would, on virtual time. Scene tests and flow files both use it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/stand_in_camera.h"
#include "platform/headless/headless_host.h"
#include "platform/launcher/launch.h"

namespace platform::headless {

class Driver {
 public:
  // Starts the app: creates the engine, calls the app's start, and runs the first frame. Flows
  // run on the driver may use the app's own steps beside the engine's.
  Driver(const LaunchOptions& options, AppEntry app);
  ~Driver();

  Engine& engine() { return *engine_; }
  HeadlessHost& host() { return host_; }
  const AppFlowSteps& appSteps() const { return app_.flowSteps; }

  // Moves virtual time on by `ms`, frame by frame (30 frames a second).
  void wait(Millis ms);
  void frame();
  // Quits the app and starts it again on the same folders; the clocks run on.
  void restart();
  // Sets the world's time (UTC seconds), the phone's clock moving with it; it then runs on with
  // virtual time.
  void setNow(std::int64_t utc) { host_.setWallClock(utc); }
  // Sets the phone's clock alone, as its owner would.
  void setPhoneClock(std::int64_t utc) { host_.setPhoneClock(utc); }

  // Each returns false with a reason in `error()` when it cannot be done.
  bool tap(const std::string& id);
  void tapAt(Point point);
  // Taps the topmost shown object that listens to touches and whose id begins with `prefix`
  // (a ghost, a worm: whichever is there); false when there is none, which taps nothing.
  bool tapAny(const std::string& prefix);
  void drag(Point from, Point to, Millis duration);
  // One finger going round `centre` at `radius`, starting on its right: `turns` clockwise
  // turns on screen (negative: anticlockwise), one move a frame, over `duration` ms.
  void circle(Point centre, double radius, double turns, Millis duration);
  void touch(int touchId, TouchPhase phase, Point point);
  void shake();
  // Presses and releases a hardware key; true when the app consumed it.
  bool key(const std::string& name);
  bool pressAlert(const std::string& label);
  // Taps the text field `id` when it lacks the focus, then types `text` into it one
  // character (one edit) at a time, a frame after each.
  bool type(const std::string& id, const std::string& text);
  // A key of the on-screen keyboard: "done" (the return key), "backspace", "delete", "left",
  // "right", "home", "end", or "hide" (closes the keyboard).
  bool keyboardKey(const std::string& name);
  // How the camera's next capture ends (later ones take their photo again).
  void setNextCameraChoice(CameraChoice choice) { nextCameraChoice_ = choice; }

  std::string currentScene() { return engine_->scenes().currentSceneName(); }
  // The shown screen's object of that id (never one of a scene kept alive under it).
  DisplayPtr find(const std::string& id);
  // Why find(id) found nothing, naming a scene under the screen that has such an object.
  std::string notOnScreen(const std::string& id);
  bool screenshot(const std::filesystem::path& file);
  const std::string& error() const { return error_; }

 private:
  void installMedia(const std::filesystem::path& cameraSource);
  // The WAV file of --microphone, played from when the microphone first opens.
  void installMicrophone();
  // One finger along a path: down at at(0), a move each frame, up at at(1) after `duration`.
  void stroke(const std::function<Point(double)>& at, Millis duration);

  void startApp();

  LaunchOptions options_;
  AppEntry app_;
  HeadlessHost host_;
  std::unique_ptr<Engine> engine_;
  CameraChoice nextCameraChoice_ = CameraChoice::take;
  std::int64_t frames_ = 0;
  std::string error_;
};

}  // namespace platform::headless

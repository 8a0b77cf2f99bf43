// The simulator's input: the mouse as one finger (and, switched on with F, two more fingers
// held still beside it, for three-finger gestures), keys for the phone's back and volume
// buttons, S to shake the phone (held, again and again), the arrow keys to tilt it, and N to
// switch the network.
#pragma once

#include <SDL.h>

#include "platform/core/engine.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/phone_window.h"

namespace platform::desktop {

class SimulatorInput {
 public:
  SimulatorInput(Engine& engine, DesktopHost& host, const PhoneWindow& window)
      : engine_(engine), host_(host), window_(window) {}

  // Handles a mouse or key event; true when it was input that may change the screen.
  bool handle(const SDL_Event& event);
  // Ends a touch in progress as cancelled (the window lost the mouse).
  void cancelTouches();
  // Delivers the accelerometer's samples at the rate the app asked for, and a shake at once
  // when S goes down and every 350 ms while it is held; true when a sample brought news (a
  // shake, a changed tilt).
  bool sampleAccelerometer(Millis now);

  bool extraFingers() const { return extraFingers_; }

 private:
  bool handleMouse(const SDL_Event& event);
  bool handleKey(const SDL_KeyboardEvent& key);
  void handleSimulatorKey(SDL_Keycode key);
  // Finger 1 at the mouse, and the still fingers beside the press when they are down.
  void touchAll(TouchPhase phase);
  Point contentPoint(int windowX, int windowY) const;
  void deliver(int touchId, TouchPhase phase, Point content);

  Engine& engine_;
  DesktopHost& host_;
  const PhoneWindow& window_;
  bool pressed_ = false;
  bool extraFingers_ = false;
  bool extrasDown_ = false;
  Point pressedAt_;
  Point lastPoint_;
  double tiltX_ = 0;
  double tiltY_ = 0;
  bool shakePending_ = false;
  bool shakeHeld_ = false;
  double shakeSwing_ = 1;  // the side of the next jolt
  Millis nextShake_ = 0;   // of a held S
  double sentTiltX_ = 0;
  double sentTiltY_ = 0;
  Millis nextSample_ = 0;
};

}  // namespace platform::desktop

// The simulator's input: the mouse as one finger (and, switched on with F, two more fingers
// held still beside it, for three-finger gestures), the wheel scrolling what is under it, keys
// for the phone's back (Android) and volume buttons, S to shake the phone (held, again and
// again), the arrow keys to tilt it, N to switch the network, and the tester's own keys: the
// help, the clock moved on or back or typed in, and screenshots (simulatorKeys() lists them).
// While a text field has the focus the keyboard types into it instead: SDL's text input with
// an input method's composition, the editing keys, Ctrl+V to paste, and Escape to close the
// keyboard.
#pragma once

#include <SDL.h>

#include <set>
#include <utility>

#include "platform/core/engine.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/phone_window.h"
#include "platform/desktop/simulator_overlay.h"
#include "platform/desktop/system_banner.h"

namespace platform::desktop {

class SimulatorInput {
 public:
  SimulatorInput(Engine& engine, DesktopHost& host, const PhoneWindow& window,
                 SimulatorOverlay& overlay, SystemBanner& banner)
      : engine_(engine), host_(host), window_(window), overlay_(overlay), banner_(banner) {}

  // Handles a mouse or key event; true when it was input that may change the screen.
  bool handle(const SDL_Event& event);
  // Ends a touch in progress as cancelled (the window lost the mouse).
  void cancelTouches();
  // Delivers the accelerometer's samples at the rate the app asked for, and a shake at once
  // when S goes down and every 350 ms while it is held; true when a sample brought news (a
  // shake, a changed tilt).
  bool sampleAccelerometer(Millis now);
  // Starts SDL's text input while a field has the focus (placing an input method's window
  // under the field) and stops it when the focus goes.
  void followKeyboard();

  bool extraFingers() const { return extraFingers_; }
  // A screenshot key was pressed since the last call.
  bool takeScreenshotRequest() { return std::exchange(screenshotRequested_, false); }

 private:
  bool handleMouse(const SDL_Event& event);
  bool handleWheel(const SDL_MouseWheelEvent& wheel);
  bool handleKey(const SDL_KeyboardEvent& key);
  bool handleEditingKey(const SDL_KeyboardEvent& key);
  // True when the key changed what the simulator shows.
  bool handleSimulatorKey(const SDL_Keysym& key);
  bool handlePromptKey(const SDL_Keysym& key);
  void shiftClock(const SDL_Keysym& key, int direction);
  void showFingers();
  // Finger 1 at the mouse, and the still fingers beside the press when they are down.
  void touchAll(TouchPhase phase);
  Point contentPoint(int windowX, int windowY) const;
  void deliver(int touchId, TouchPhase phase, Point content);

  Engine& engine_;
  DesktopHost& host_;
  const PhoneWindow& window_;
  SimulatorOverlay& overlay_;
  SystemBanner& banner_;
  bool screenshotRequested_ = false;
  Point hover_;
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
  // Keys pressed while typing: their release is the keyboard's too, never the phone's.
  std::set<SDL_Keycode> editingKeysDown_;
  bool textInput_ = true;  // SDL starts with text input on
  Rect textInputRect_;
};

}  // namespace platform::desktop

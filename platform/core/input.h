// Touch, hardware keys and the accelerometer. Touches go to the native overlay first, then
// to the display tree from the top down; an object that takes a touch may keep its focus.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/scope.h"

namespace platform {

enum class TouchPhase { began, moved, ended, cancelled };

struct TouchEvent {
  int touchId = 0;
  TouchPhase phase = TouchPhase::began;
  double x = 0;
  double y = 0;
  double xStart = 0;
  double yStart = 0;
  DisplayObject* target = nullptr;
};

enum class KeyPhase { down, up };

struct KeyEvent {
  std::string keyName;  // "back", "volumeUp", "volumeDown", ...
  KeyPhase phase = KeyPhase::down;
};

struct AccelerometerEvent {
  double xGravity = 0;
  double yGravity = 0;
  double zGravity = 0;
  bool isShake = false;
};

class Input {
 public:
  // Returns true when it consumed the key; keys not consumed go on to the system.
  using KeyHandler = std::function<bool(const KeyEvent&)>;
  using AccelerometerListener = std::function<void(const AccelerometerEvent&)>;
  // The overlay of native controls sees a touch first and returns true to take it.
  using OverlayHandler = std::function<bool(const TouchEvent&)>;

  explicit Input(Group& root) : root_(root) {}

  void deliverTouch(TouchEvent event);
  void setFocus(DisplayObject* object, int touchId);
  void setMultitouch(bool on) { multitouch_ = on; }
  bool multitouch() const { return multitouch_; }
  // While blocked (a scene change) the display tree gets no touches.
  void setBlocked(bool blocked) { blocked_ = blocked; }
  void setOverlay(OverlayHandler overlay) { overlay_ = std::move(overlay); }

  void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
  // Returns true when the app consumed the key.
  bool deliverKey(const KeyEvent& event);

  void addAccelerometerListener(AccelerometerListener listener, Scope::Token owner);
  void deliverAccelerometer(const AccelerometerEvent& event);
  void setAccelerometerInterval(double hertz) { accelerometerHertz_ = hertz; }
  double accelerometerInterval() const { return accelerometerHertz_; }

  // A mouse wheel or touchpad turn at `point`: the topmost scroll view there scrolls by `dy`
  // content units, as a drag would move it. True when one did.
  bool deliverScroll(Point point, double dy);

  // Every object under `point` that listens to touches, topmost first.
  std::vector<DisplayPtr> hitTest(Point point) const;
  // Whether `point` falls on `object` as the hit test sees it: inside its box in content
  // units and inside the clip of every group above it.
  static bool covers(const DisplayObject& object, Point point);

 private:
  struct Tracked {
    std::weak_ptr<DisplayObject> focus;
    double xStart = 0;
    double yStart = 0;
    bool overlay = false;
  };
  bool admits(const TouchEvent& event);
  void dispatch(TouchEvent& event, Tracked& tracked);

  Group& root_;
  bool multitouch_ = false;
  bool blocked_ = false;
  OverlayHandler overlay_;
  std::map<int, Tracked> touches_;
  KeyHandler keyHandler_;
  std::vector<std::pair<AccelerometerListener, Scope::Token>> accelerometer_;
  double accelerometerHertz_ = 10;
};

}  // namespace platform

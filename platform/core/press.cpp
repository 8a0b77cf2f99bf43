/*
 * Follows one finger at a time through a touch handler set on the object, and tells the caller's
 * handlers how to look and when to act.
 */
#include "platform/core/press.h"

namespace platform {

void makePressable(Input& input, const DisplayPtr& object, PressHandlers handlers) {
  struct Press {
    int touchId = 0;  // the finger that pressed, 0 while none does
  };
  auto press = std::make_shared<Press>();
  // The object stores the handler, so a shared pointer captured in it would keep the object alive
  // for ever.
  std::weak_ptr<DisplayObject> held = object;
  object->touch = [&input, held, press, handlers](const TouchEvent& event) {
    auto self = held.lock();
    if (!self) return true;
    const auto look = [&handlers](bool pressed) {
      if (handlers.look) handlers.look(pressed);
    };
    if (event.phase == TouchPhase::began) {
      press->touchId = event.touchId;
      input.setFocus(self.get(), event.touchId);
      look(true);
      return true;
    }
    if (event.touchId != press->touchId) return true;
    const bool on = input.covers(*self, {event.x, event.y});
    if (event.phase == TouchPhase::moved) {
      look(on);
      return true;
    }
    press->touchId = 0;
    input.setFocus(nullptr, event.touchId);
    look(false);
    // Runs last, with the press already cleared; `self` keeps the object alive meanwhile.
    if (event.phase == TouchPhase::ended && on && handlers.act) handlers.act();
    return true;
  };
}

}  // namespace platform

// The tap task (event_checkin_tap): three taps on the fist open it, step by step, into a
// rock-and-roll hand. A tap is a touch lifted on the hand, wherever it began.
#pragma once

#include <memory>

#include "app/checkin_task_frame.h"

namespace app {

class EventCheckinTap : public CheckInTaskFrame {
 public:
  explicit EventCheckinTap(App& app);

 protected:
  void buildTask(platform::Group& layer) override;
  void resetTask() override;

 private:
  bool onHandTouch(const platform::TouchEvent& event);

  std::shared_ptr<platform::SpriteObject> hand_;
};

}  // namespace app

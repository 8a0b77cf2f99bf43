// The rotate task (event_checkin_rotate): three clockwise turns of the fruit planet. A finger
// moving over the planet turns it by the growth of its angle about the planet's centre, when
// that growth is between 0 and 200 degrees; anything else (anticlockwise moves, the step that
// crosses the 0° direction, big jumps) counts nothing.
#pragma once

#include <memory>
#include <optional>

#include "app/checkin_task_frame.h"

namespace app {

// The direction from `centre` to `point`, in degrees from 0 (right) to under 360, growing
// clockwise on screen (towards the bottom, as screen y grows downwards).
double touchAngle(platform::Point centre, platform::Point point);

class EventCheckinRotate : public CheckInTaskFrame {
 public:
  explicit EventCheckinRotate(App& app);

 protected:
  void buildTask(platform::Group& layer) override;
  void resetTask() override;

 private:
  bool onPlanetTouch(const platform::TouchEvent& event);
  void turnBy(double delta);

  std::shared_ptr<platform::SpriteObject> planet_;
  double accumulated_ = 0;
  std::optional<double> lastAngle_;
  int turns_ = 0;
};

}  // namespace app

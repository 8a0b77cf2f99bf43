/*
 * Turns finger movement over a planet into counted clockwise turns. onPlanetTouch measures each
 * touch's angle about the planet's centre and passes acceptable growth to turnBy, which adds it up
 * and reports a turn through gestureMade at 360 degrees.
 */
#include "app/event_checkin_rotate.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr int planetFrame = 3;
constexpr double fullTurn = 360;
// Growth of this much or more in one move is an anticlockwise step across the 0° direction.
constexpr double jumpLimit = 200;

}  // namespace

double touchAngle(platform::Point centre, platform::Point point) {
  const double degrees =
      std::atan2(point.y - centre.y, point.x - centre.x) * 180 / std::numbers::pi;
  // atan2 gives negative angles above the centre: straight up is -90 and becomes 270.
  return degrees < 0 ? degrees + fullTurn : degrees;
}

EventCheckinRotate::EventCheckinRotate(App& app)
    : CheckInTaskFrame(app, TaskLook{.sheet = "assets/checkin_mode2.png",
                                     .sponsor = "assets/Mirel_Ad2.png",
                                     .instruction = "順時針旋轉水果星球 3 圈"}) {}

void EventCheckinRotate::buildTask(platform::Group& layer) {
  planet_ = layer.insert(taskSprite(planetFrame, 320, cy()));
  planet_->id = "planet";
  planet_->touch = [this](const platform::TouchEvent& event) { return onPlanetTouch(event); };
}

void EventCheckinRotate::resetTask() {
  accumulated_ = 0;
  turns_ = 0;
  lastAngle_.reset();
  planet_->rotation = 0;
}

// The planet never takes the touch's focus: moves count only while the finger is over it.
bool EventCheckinRotate::onPlanetTouch(const platform::TouchEvent& event) {
  if (!armed()) return false;
  const double angle = touchAngle(planet_->contentBox().center(), {event.x, event.y});
  if (event.phase == platform::TouchPhase::moved && lastAngle_) {
    const double delta = angle - *lastAngle_;
    // Moving from 350 to 10 gives -340 and from 10 to 350 gives 340; both are dropped.
    if (delta > 0 && delta < jumpLimit) turnBy(delta);
  }
  if (event.phase == platform::TouchPhase::began || event.phase == platform::TouchPhase::moved) {
    // Kept even after a dropped step, so the next move is measured from where the finger is now.
    lastAngle_ = angle;
  }
  return true;
}

void EventCheckinRotate::turnBy(double delta) {
  accumulated_ += delta;
  planet_->rotation += delta;
  if (accumulated_ < fullTurn) return;
  // The excess is dropped: 350 plus a step of 20 starts the next turn at 0, not at 10.
  accumulated_ = 0;
  ++turns_;
  app_.sounds.play("game3_rotate");
  if (turns_ == gesturesPerDay) disarm();
  gestureMade(turns_);
}

}  // namespace app

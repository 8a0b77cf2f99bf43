/*
 * Steps a hand picture through its frames, one for each touch lifted on it, and reports each step
 * to gestureMade. The frame on show is itself the tap count, so resetting the frame resets the
 * task.
 */
#include "app/event_checkin_tap.h"

namespace app {

namespace {

// The hand's four pictures are frames 3 to 6 of the sheet: the closed fist first.
constexpr int fistFrame = 3;

}  // namespace

EventCheckinTap::EventCheckinTap(App& app)
    : CheckInTaskFrame(app, TaskLook{.sheet = "assets/checkin_mode1.png",
                                     .sponsor = "assets/Mirel_Ad1.png",
                                     .instruction = "點擊拳頭 3 次做出搖滾手勢"}) {}

void EventCheckinTap::buildTask(platform::Group& layer) {
  hand_ = layer.insert(taskSprite(fistFrame, 320, cy()));
  hand_->id = "handImage";
  hand_->touch = [this](const platform::TouchEvent& event) { return onHandTouch(event); };
}

void EventCheckinTap::resetTask() {
  hand_->frame = fistFrame;
}

bool EventCheckinTap::onHandTouch(const platform::TouchEvent& event) {
  if (!armed()) return false;
  if (event.phase != platform::TouchPhase::ended) return true;
  app_.sounds.play("game2_boneClick");
  // Worked out before the frame moves on: frame 3 gives tap 1 and frame 5 gives tap 3.
  const int taps = hand_->frame - fistFrame + 1;
  hand_->frame += 1;
  // Without this, taps during the pause before success would run past frame 6.
  if (taps == gesturesPerDay) disarm();
  gestureMade(taps);
  return true;
}

}  // namespace app

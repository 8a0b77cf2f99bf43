// The shake task (event_checkin_shake): three shakes of the phone make three leaves fall off
// the tree, left, right, then top. Each shake holds a lock for 1200 ms, so the shakes of one
// movement count once.
#pragma once

#include <array>
#include <memory>

#include "app/checkin_task_frame.h"
#include "app/module/mod_anima.h"

namespace app {

class EventCheckinShake : public CheckInTaskFrame {
 public:
  explicit EventCheckinShake(App& app);

 protected:
  void buildTask(platform::Group& layer) override;
  void resetTask() override;
  void listen() override;

 private:
  struct Leaf {
    std::shared_ptr<platform::SpriteObject> sprite;
    std::unique_ptr<mod_anima::Animation> wobble;
    platform::Point place;
  };
  void onShake();
  void countShake();
  void settleLeaves();

  std::array<Leaf, 3> leaves_;  // A, B, C
  // Owns the leaves' wobbles and entrances, for as long as the screen is built.
  platform::Scope leafScope_;
  bool entering_ = true;
  bool locked_ = false;
  int shakes_ = 0;
};

}  // namespace app

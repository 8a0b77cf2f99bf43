/*
 * Counts the shakes reported by the accelerometer and animates a tree's leaves for each one.
 * onShake takes the lock and sets the leaves wobbling; countShake reports the shake after 500 ms,
 * settleLeaves drops one leaf at 1100 ms, and the lock opens at 1200 ms. These timers belong to
 * visit(), so leaving can cut the sequence short, and resetTask restores the lock, the count and
 * the leaves at the next show.
 */
#include "app/event_checkin_shake.h"

#include "platform/core/engine.h"

namespace app {

namespace {

constexpr int treeFrame = 3;

struct LeafLook {
  const char* id;
  int frame;
  double x;
  double rise;  // above the centre line
  mod_anima::Params wobble;
};

const LeafLook leafLooks[] = {
    {"leafA", 4, 205, 77, {.duration = 950, .frequency = 40, .xRange = 7, .yRange = 7}},
    {"leafB", 6, 328, 172, {.duration = 1000, .frequency = 60, .xRange = 9, .yRange = 9}},
    {"leafC", 5, 439, 68, {.duration = 980, .frequency = 45, .xRange = 7, .yRange = 7}},
};

// The leaf that falls at each shake: A (left), then C (right), then B (top).
constexpr std::size_t fallOrder[] = {0, 2, 1};

// All three delays run from the same shake and must keep this order: settleLeaves relies on the
// count that countShake has raised, and both must be done before the lock lets another shake in.
constexpr platform::Millis countDelay = 500;
constexpr platform::Millis settleDelay = 1100;
constexpr platform::Millis lockTime = 1200;
constexpr platform::Millis settleTime = 90;
constexpr platform::Millis fallTime = 200;

}  // namespace

EventCheckinShake::EventCheckinShake(App& app)
    : CheckInTaskFrame(app, TaskLook{.sheet = "assets/checkin_mode3.png",
                                     .sponsor = "assets/ZOLBI_Ad.png",
                                     .instruction = "抓緊手機並搖動 3 下"}) {}

void EventCheckinShake::buildTask(platform::Group& layer) {
  app_.engine.input().setAccelerometerInterval(10);
  layer.insert(taskSprite(treeFrame, 320, cy()))->id = "tree";
  for (std::size_t i = 0; i < leaves_.size(); ++i) {
    const LeafLook& look = leafLooks[i];
    Leaf& leaf = leaves_[i];
    leaf.place = {look.x, cy() - look.rise};
    leaf.sprite = layer.insert(taskSprite(look.frame, leaf.place.x, leaf.place.y));
    leaf.sprite->id = look.id;
    leaf.wobble = mod_anima::createAnimation(app_.engine, leafScope_, leaf.sprite, look.wobble,
                                             false, "shift.left");
  }
}

void EventCheckinShake::resetTask() {
  locked_ = false;
  shakes_ = 0;
  for (Leaf& leaf : leaves_) {
    // A visit can end in mid-wobble, so the wobble is stopped before the leaf is put back.
    leaf.wobble->stopAnimation();
    leaf.sprite->alpha = 1;
    leaf.sprite->xScale = leaf.sprite->yScale = 1;
    // The first show leaves the entrance to bring the leaves in; later ones put them back.
    if (!entering_) {
      leaf.sprite->x = leaf.place.x;
      leaf.sprite->y = leaf.place.y;
    }
  }
  entering_ = false;
}

void EventCheckinShake::listen() {
  app_.engine.input().addAccelerometerListener(
      [this](const platform::AccelerometerEvent& event) {
        if (event.isShake) onShake();
      },
      visit().token());
}

void EventCheckinShake::onShake() {
  if (!armed() || locked_) return;
  locked_ = true;
  platform::Engine& engine = app_.engine;
  engine.after(
      lockTime, [this] { locked_ = false; }, visit());
  // The third shake is counted at 500 ms and success follows at 1500 ms, but the lock opens at
  // 1200 ms. A fourth shake in that gap is heard and not counted.
  if (shakes_ >= gesturesPerDay) {
    engine.after(
        countDelay, [this] { app_.sounds.play("game1_rain"); }, visit());
    return;
  }
  for (Leaf& leaf : leaves_) leaf.wobble->startAnimation();
  engine.after(
      countDelay, [this] { countShake(); }, visit());
  engine.after(
      settleDelay, [this] { settleLeaves(); }, visit());
}

void EventCheckinShake::countShake() {
  ++shakes_;
  app_.sounds.play("game1_rain");
  gestureMade(shakes_);
}

void EventCheckinShake::settleLeaves() {
  for (Leaf& leaf : leaves_) {
    leaf.wobble->stopAnimation();
    app_.engine.tween(leaf.sprite, {.time = settleTime, .x = leaf.place.x, .y = leaf.place.y},
                      visit());
  }
  // The count is already raised here: after the second shake it is 2, and fallOrder[1] picks leaf
  // C.
  Leaf& falling = leaves_[fallOrder[shakes_ - 1]];
  app_.engine.tween(falling.sprite,
                    {.time = fallTime, .alpha = 0.0, .xScale = 0.01, .yScale = 0.01}, visit());
}

}  // namespace app

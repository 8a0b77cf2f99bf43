/*
 * Keeps a set of numbered spots filled with worms and advances the game with each tap. A spot
 * number is either in free_ or held by one record in worms_, and it moves back to free_ only when
 * the tapped worm's shrinking ends. A tap marks the worm, places its replacement and then starts
 * the shrinking, so the replacement cannot land on the spot just tapped. Reaching the tap goal
 * ends the game at once; otherwise the time-out fails it.
 */
#include "app/event_game_tooth.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "app/scene_kit.h"
#include "platform/core/input.h"

namespace app {

namespace {

constexpr const char* elements = "assets/game/game4_elements.png";
constexpr double wormWidth = 88;
constexpr double wormHeight = 100;
constexpr double shrunkScale = 0.01;
constexpr platform::Millis fillTime = 100;

struct Spot {
  double x;
  double offset;  // from the content area's vertical middle
};

// The twenty spots in a ring over the background's teeth, position 1 first.
constexpr std::array<Spot, EventGameTooth::positionCount> spots = {{
    {382, -264}, {466, -252}, {546, -214}, {596, -120}, {596, -36},  {594, 76},   {566, 166},
    {500, 266},  {424, 298},  {360, 312},  {280, 312},  {218, 302},  {142, 250},  {80, 168},
    {48, 76},    {44, -30},   {48, -116},  {94, -206},  {180, -244}, {272, -264},
}};

}  // namespace

EventGameTooth::EventGameTooth(App& app)
    : GameSceneFrame(app, games::all()[3], FrameOptions{.physics = false, .stageBar = true}) {}

void EventGameTooth::resetGame() {
  free_.resize(positionCount);
  std::iota(free_.begin(), free_.end(), 1);
  // The sprites leave the display before their records go, since clearing worms_ alone would lose
  // track of them.
  for (const Worm& worm : worms_) worm.sprite->removeSelf();
  worms_.clear();
  taps_ = 0;
  step_ = 0;
}

void EventGameTooth::startGame() {
  placeWorm();
}

void EventGameTooth::placeWorm() {
  // With all twenty spots held by live or shrinking worms, nothing is placed.
  if (free_.empty()) return;
  auto sprite = gameLayer().insert(std::make_shared<platform::SpriteObject>(sheetFor(elements)));
  sprite->frame = app_.engine.random(1, 2);
  sprite->width = wormWidth;
  sprite->height = wormHeight;
  playTracked("game4_wormAppear");
  const auto picked = free_.begin() + app_.engine.random(0, static_cast<int>(free_.size()) - 1);
  // The number is copied out first, because erasing makes the iterator invalid.
  const int position = *picked;
  free_.erase(picked);
  const Spot& spot = spots[static_cast<std::size_t>(position - 1)];
  sprite->id = "worm" + std::to_string(position);
  sprite->x = spot.x;
  sprite->y = app_.engine.content().height / 2 + spot.offset;
  // The handler keeps the spot number rather than a pointer to the record, because records move
  // when worms_ grows or shrinks.
  listen(*sprite, [this, position](const platform::TouchEvent& touch) {
    if (touch.phase == platform::TouchPhase::began) tapWorm(position);
  });
  worms_.push_back({sprite, position, false});
}

// The pointer is good only until worms_ next changes; the result is null when no worm holds the
// spot.
EventGameTooth::Worm* EventGameTooth::wormAt(int position) {
  auto found = std::find_if(worms_.begin(), worms_.end(),
                            [position](const Worm& worm) { return worm.position == position; });
  return found == worms_.end() ? nullptr : &*found;
}

void EventGameTooth::tapWorm(int position) {
  playTracked("game4_wormClick");
  if (gameOver()) return;
  Worm* worm = wormAt(position);
  if (worm == nullptr || worm->tapped) return;
  // The mark and the removed handler together keep a shrinking worm from counting twice.
  worm->tapped = true;
  worm->sprite->touch = nullptr;
  const std::shared_ptr<platform::SpriteObject> sprite = worm->sprite;  // placing moves worms_
  ++taps_;
  placeAfterTap();
  // After the winning tap the last worm is left as it is, and the bar, already shown full, is not
  // filled again.
  if (gameOver()) return;
  // The spot comes free only once the worm has shrunk away, so no new worm takes it before.
  popAway(sprite, shrunkScale, [this, sprite, position] {
    sprite->removeSelf();
    std::erase_if(worms_, [position](const Worm& w) { return w.position == position; });
    free_.push_back(position);
  });
  fillBar(step_, fillTime);
}

// One worm replaces the tapped one, two at the tenth tap; the bar step grows with the stage.
void EventGameTooth::placeAfterTap() {
  if (taps_ >= tapsToPass) {
    showBarFull();
    succeed();
    return;
  }
  // Taps 10 and 30 match no line and keep the earlier step. Each stage therefore fills a third of
  // the bar: 10 taps at 1/30, 20 at 1/60 and 40 at 1/120, which add up to the 70 taps needed.
  if (taps_ < 10) step_ = 30;
  if (taps_ > 10 && taps_ < 30) step_ = 60;
  if (taps_ > 30) step_ = 120;
  placeWorm();
  // The extra worm raises the number of live worms from one to two, and it stays at two because
  // later taps replace one for one.
  if (taps_ == 10) placeWorm();
}

void EventGameTooth::onTimeOut() {
  if (taps_ < tapsToPass) fail();
}

platform::Json EventGameTooth::playState() const {
  platform::Json worms = platform::Json::array();
  for (const Worm& worm : worms_) {
    worms.push_back({{"id", worm.sprite->id},
                     {"position", worm.position},
                     {"kind", worm.sprite->frame},
                     {"x", worm.sprite->x},
                     {"y", worm.sprite->y},
                     {"tapped", worm.tapped}});
  }
  // Random picks and returning spots leave free_ out of order, so a sorted copy is reported and
  // the list itself stays untouched.
  std::vector<int> free = free_;
  std::sort(free.begin(), free.end());
  return {{"taps", taps_}, {"step", step_}, {"worms", worms}, {"freePositions", free}};
}

}  // namespace app

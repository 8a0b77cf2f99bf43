/*
 * Drops ghosts towards four characters and judges the round by how many were hit. The spawner and
 * the ramp in onSecond share difficulty_ and nextGhostDue_, and each clock second restarts the
 * spawner with the new interval. A ghost ends by landing, which marks its character and fades the
 * ghost, or by a tap, which shrinks it; both ways finish in removeGhost. Callbacks name a ghost by
 * its sprite's address and look it up in ghosts_ again, because entries move as the list changes.
 */
#include "app/event_game_bone.h"

#include <algorithm>

#include "app/game_collisions.h"
#include "app/scene_kit.h"
#include "platform/core/input.h"

namespace app {

namespace {

constexpr const char* elements = "assets/game/game2_elements.png";
// Lanes are 160 apart and a ghost is 158 wide, so neighbours do not overlap: lane 1 covers 1 to
// 159, lane 2 starts at 161.
constexpr std::array<double, EventGameBone::laneCount> laneX = {80, 240, 400, 560};
constexpr std::array<double, EventGameBone::laneCount> characterRise = {97, 84, 100, 84};
constexpr int firstGhostFrame = 9;
constexpr int lastGhostFrame = 13;
constexpr double ghostWidth = 158;
constexpr double ghostHeight = 200;
constexpr double tappedScale = 0.1;
constexpr platform::Millis hitSequenceStep = 150;  // two frames over 300 ms

// The ramp each clock second: the interval shortens until it falls below 420 ms.
constexpr platform::Millis intervalStep = 13;
constexpr platform::Millis shortestStepped = 420;
constexpr double gravityStep = 0.25;
constexpr double pushStep = 300;

const platform::physics::BodySpec characterBody{.type = platform::physics::BodyType::staticBody,
                                                .density = 1,
                                                .friction = 0,
                                                .bounce = 0,
                                                .categoryBits = collision::catching,
                                                .maskBits = collision::spare | collision::falling};

}  // namespace

EventGameBone::EventGameBone(App& app)
    : GameSceneFrame(
          app, games::all()[1],
          FrameOptions{.physics = true, .stageBar = false, .unitsPerMetre = unitsPerMetre}) {}

void EventGameBone::buildGame(platform::Group& layer) {
  const double height = app_.engine.content().height;
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    // Each character takes two consecutive frames, alive then hit: 1 and 2 for the first, 7 and 8
    // for the fourth. The ghosts' frames follow from 9.
    auto sprite = layer.insert(std::make_shared<platform::SpriteObject>(
        games::framesOf(elements, 1 + 2 * static_cast<int>(i), 2)));
    sprite->id = "man_" + std::to_string(i + 1);
    sprite->x = laneX[i];
    sprite->y = height - characterRise[i];
    characters_[i].sprite = sprite;
  }
}

void EventGameBone::resetGame() {
  for (const Ghost& ghost : ghosts_) ghost.sprite->removeSelf();
  ghosts_.clear();
  difficulty_ = Difficulty{};
  spawned_ = 0;
  // Gravity is set after difficulty_ is reset, so a new round starts from 3 again and not from the
  // last round's value.
  world().setGravity(0, difficulty_.gravity);
  for (Character& character : characters_) {
    character.hit = false;
    character.sprite->frame = 1;
    world().addBody(character.sprite, characterBody);
  }
}

void EventGameBone::startGame() {
  // With the starting interval of 1000 ms the first ghost is due exactly at second 1, the case
  // onSecond handles before its restart.
  restartSpawner(secondDue(0));
}

// Counted from `from`, the moment a clock second was due, and not from the frame that handles
// it: a late frame would push the next ghost past the next second, whose restart drops it.
void EventGameBone::restartSpawner(platform::Millis from) {
  // Without the cancel the old timer would go on firing beside the new one. nextGhostDue_ mirrors
  // the timer's next firing, so the two must change together.
  app_.engine.cancel(spawner_);
  nextGhostDue_ = from + difficulty_.spawnInterval;
  spawner_ = app_.engine.timers().every(
      from, difficulty_.spawnInterval, platform::Timers::forever, [this](int) { spawnDueGhost(); },
      playScope().token());
}

void EventGameBone::spawnDueGhost() {
  nextGhostDue_ += difficulty_.spawnInterval;
  // The frame is drawn in a statement of its own because C++ leaves the order of argument
  // evaluation open; this way the random sequence is always frame, then lane.
  const int frame = app_.engine.random(firstGhostFrame, lastGhostFrame);
  spawnGhost(app_.engine.random(1, laneCount), frame);
}

void EventGameBone::spawnGhost(int lane, int frame) {
  // Outside play nothing is made. A lane out of range is clamped (0 becomes 1, 7 becomes 4), while
  // the frame is used as given.
  if (!playing()) return;
  auto sprite = gameLayer().insert(std::make_shared<platform::SpriteObject>(sheetFor(elements)));
  sprite->id = "ghost" + std::to_string(++spawned_);
  sprite->frame = frame;
  sprite->width = ghostWidth;
  sprite->height = ghostHeight;
  sprite->x = laneX[static_cast<std::size_t>(std::clamp(lane, 1, laneCount) - 1)];
  sprite->y = 0;
  sprite->toBack();
  // The mask leaves out the falling category, so ghosts pass through each other and meet only
  // characters and whatever is in the spare category.
  world().addBody(sprite, {.density = 1,
                           .friction = 0,
                           .bounce = 0,
                           .isFixedRotation = true,
                           .categoryBits = collision::falling,
                           .maskBits = collision::catching | collision::spare,
                           .onCollision = [this](const platform::physics::Collision& collision) {
                             if (collision.phase == platform::physics::CollisionPhase::began)
                               onLanded(*collision.self, *collision.other);
                           }});
  // The push needs the body added just above. It is applied once, so later rises of push do not
  // touch this ghost.
  world().applyForce(*sprite, 0, difficulty_.push);
  // The listener captures a raw pointer: a shared_ptr kept inside the sprite's own listener would
  // make the sprite hold itself alive.
  listen(*sprite, [this, raw = sprite.get()](const platform::TouchEvent& touch) {
    if (touch.phase == platform::TouchPhase::began && !gameOver()) tapGhost(*raw);
  });
  ghosts_.push_back({sprite, std::clamp(lane, 1, laneCount), GhostState::falling});
}

// The pointer leads into a vector and is good only until ghosts_ next grows or shrinks; do not
// store it.
EventGameBone::Ghost* EventGameBone::ghostOf(const platform::DisplayObject& sprite) {
  auto found = std::find_if(ghosts_.begin(), ghosts_.end(),
                            [&sprite](const Ghost& g) { return g.sprite.get() == &sprite; });
  return found == ghosts_.end() ? nullptr : &*found;
}

void EventGameBone::onLanded(const platform::DisplayObject& sprite,
                             const platform::DisplayObject& other) {
  Ghost* ghost = ghostOf(sprite);
  auto character = std::find_if(characters_.begin(), characters_.end(),
                                [&other](const Character& c) { return c.sprite.get() == &other; });
  // Only a falling ghost can hit, so one that is already vanishing or tapped is ignored, as is a
  // contact with anything but a character.
  if (ghost == nullptr || ghost->state != GhostState::falling || character == characters_.end())
    return;
  ghost->state = GhostState::vanishing;
  fadeAway(ghost->sprite, [this, raw = ghost->sprite.get()] { removeGhost(*raw); });
  // A ghost landing on a character already hit still fades away, but adds no hit.
  if (!character->hit) hitCharacter(*character);
}

void EventGameBone::hitCharacter(Character& character) {
  playTracked("game2_manHit");
  // The flag is set at once and the picture follows 150 ms later, so hits() already includes this
  // character when the fourth hit is tested below.
  character.hit = true;
  app_.engine.after(
      hitSequenceStep, [sprite = character.sprite] { sprite->frame = 2; }, scope());
  if (hits() == laneCount) fail();
}

void EventGameBone::tapGhost(const platform::DisplayObject& sprite) {
  Ghost* ghost = ghostOf(sprite);
  // A vanishing ghost can still be tapped, but the hit it made stands.
  if (ghost == nullptr || ghost->state == GhostState::tapped) return;
  ghost->state = GhostState::tapped;
  ghost->sprite->touch = nullptr;
  playTracked("game2_boneClick");
  // Without its body the ghost can no longer land on a character or be moved by the world while it
  // shrinks.
  world().removeBody(*ghost->sprite);
  // A ghost tapped while it vanishes on a character shrinks from where it is instead.
  app_.engine.tweens().cancelAll(*ghost->sprite);
  popAway(ghost->sprite, tappedScale, [this, raw = ghost->sprite.get()] { removeGhost(*raw); });
}

void EventGameBone::removeGhost(const platform::DisplayObject& sprite) {
  Ghost* ghost = ghostOf(sprite);
  if (ghost == nullptr) return;
  world().removeBody(*ghost->sprite);
  ghost->sprite->removeSelf();
  // Erased last, because `ghost` points into this list and its entry holds the sprite.
  std::erase_if(ghosts_, [&sprite](const Ghost& g) { return g.sprite.get() == &sprite; });
}

int EventGameBone::hits() const {
  return static_cast<int>(std::count_if(characters_.begin(), characters_.end(),
                                        [](const Character& c) { return c.hit; }));
}

void EventGameBone::onSecond(int second) {
  // A ghost due at this very second (the first one, at 1000 ms) comes before the restart;
  // the clock's timer, older than the spawner's, fires first and would otherwise drop it.
  if (nextGhostDue_ <= secondDue(second)) spawnDueGhost();
  // The ramp comes after the ghost due at this second, which still falls with the old push. After
  // second 1 the push is 310, gravity 3.25 and the interval 987 ms.
  difficulty_.push += pushStep;
  difficulty_.gravity += gravityStep;
  // The test is made before the step, so the interval ends below the limit: after 44 steps it is
  // 428, the 45th makes it 415, and there it stays.
  if (difficulty_.spawnInterval >= shortestStepped) difficulty_.spawnInterval -= intervalStep;
  // The restart drops the rest of the old rhythm. At 415 ms ghosts come 415 and 830 ms after each
  // second, and the one due at 1245 is never made. From second 39, at 493 ms, two fit into a
  // second instead of one.
  restartSpawner(secondDue(second));
  // Unlike the push, gravity also speeds up the ghosts already falling.
  world().setGravity(0, difficulty_.gravity);
}

void EventGameBone::onTimeOut() {
  // One character left is enough: three hits pass.
  if (hits() < laneCount) {
    succeed();
  } else {
    fail();
  }
}

platform::Json EventGameBone::playState() const {
  // Indexed by the value of GhostState, so the names must keep the order of the enum.
  static constexpr const char* states[] = {"falling", "vanishing", "tapped"};
  platform::Json characters = platform::Json::object();
  for (const Character& c : characters_) characters[c.sprite->id] = c.hit ? "hit" : "alive";
  platform::Json ghosts = platform::Json::array();
  for (const Ghost& g : ghosts_) {
    ghosts.push_back({{"id", g.sprite->id},
                      {"lane", g.lane},
                      {"x", g.sprite->x},
                      {"y", g.sprite->y},
                      {"state", states[static_cast<int>(g.state)]}});
  }
  return {{"hits", hits()},
          {"characters", characters},
          {"ghosts", ghosts},
          {"spawned", spawned_},
          {"spawnInterval", difficulty_.spawnInterval},
          {"gravity", difficulty_.gravity},
          {"push", difficulty_.push}};
}

}  // namespace app

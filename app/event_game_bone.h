// Glowing Ghosts (event_game_bone), game 2: ghosts fall in four lanes onto four characters and
// the player taps them away before they hit. Ghosts come faster and fall harder each second.
// A character still unhurt at the 60th second passes; the fourth character hit fails at once.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/game_scene_frame.h"
#include "platform/core/timers.h"

namespace app {

class EventGameBone : public GameSceneFrame {
 public:
  static constexpr int laneCount = 4;
  // Content units to a metre of the ghosts' world. At 25 a ghost (158 × 200) is a body of about
  // 51 kg: the first ghosts drift down for about 4.5 s, and the late push of 17710 N over one
  // step with a gravity of 17.75 m/s² brings one down in about 1.4 s, some two reaction times of
  // a six-year-old. At 30 (the engine's default) the late fall shrinks to 1.1 s, and at 35 to
  // 0.8 s, shorter than a child's reaction and aim. Played in the simulator's window: a finger
  // that lands 0.3 s after seeing a ghost, three times a second, saves a character to the end;
  // one at 0.45 s and twice a second loses all four by second 47, but passes by guarding one or
  // two lanes, as the pass rule allows.
  static constexpr double unitsPerMetre = 25;

  struct Difficulty {
    platform::Millis spawnInterval = 1000;
    double gravity = 3;  // m/s², downward
    double push = 10;    // N, once, at a new ghost's centre
  };

  explicit EventGameBone(App& app);

  const Difficulty& difficulty() const { return difficulty_; }
  // The spawner's work: a ghost showing `frame` (9 to 13) at the top of `lane` (1 to 4).
  void spawnGhost(int lane, int frame);
  // How many characters have been hit.
  int hits() const;

 protected:
  void buildGame(platform::Group& layer) override;
  void resetGame() override;
  void startGame() override;
  void onSecond(int second) override;
  void onTimeOut() override;
  platform::Json playState() const override;

 private:
  enum class GhostState { falling, vanishing, tapped };
  struct Ghost {
    std::shared_ptr<platform::SpriteObject> sprite;
    int lane = 1;
    GhostState state = GhostState::falling;
  };
  struct Character {
    std::shared_ptr<platform::SpriteObject> sprite;
    bool hit = false;
  };

  void restartSpawner(platform::Millis from);
  void spawnDueGhost();
  Ghost* ghostOf(const platform::DisplayObject& sprite);
  void onLanded(const platform::DisplayObject& ghost, const platform::DisplayObject& other);
  void hitCharacter(Character& character);
  void tapGhost(const platform::DisplayObject& sprite);
  void removeGhost(const platform::DisplayObject& sprite);

  std::array<Character, laneCount> characters_;
  std::vector<Ghost> ghosts_;  // on screen: falling, vanishing on a character, or tapped away
  Difficulty difficulty_;
  int spawned_ = 0;
  platform::TimerHandle spawner_;
  platform::Millis nextGhostDue_ = 0;  // app time of the spawner's next firing
};

}  // namespace app

// `game_table`: the broadcast games' results, one row per airing (1 premiere, 2 rebroadcast 1,
// 3 rebroadcast 2) and one column per game, each not played, passed or played and not passed.
// A pass is never replaced by a failure.
#pragma once

#include <array>

namespace app {

class Preference;

enum class GameResult { notPlayed = 0, passed = 1, notPassed = 2 };

class GameTable {
 public:
  static constexpr int airings = 3;
  static constexpr int games = 4;

  // A fresh copy of the stored grid. A cell that is missing or not 0, 1 or 2 counts as not
  // played, so a damaged file never stops a game.
  static GameTable read(Preference& store);
  // Saves the whole grid as `game_table`.
  void save(Preference& store) const;

  // Airing 1..3, game 1..4; a place outside the grid is not played.
  GameResult at(int airing, int game) const;
  // Whether passing `game` now completes the airing: the three other games are passed and
  // this one is not yet.
  bool passCompletes(int airing, int game) const;
  void recordPass(int airing, int game);
  // Marks the game played and not passed; false (and nothing changes) when it is passed.
  bool recordFailure(int airing, int game);
  // The operator's hand: any result, a pass replaced too.
  void set(int airing, int game, GameResult result);

 private:
  static bool inside(int airing, int game);
  std::array<std::array<GameResult, games>, airings> cells_{};
};

}  // namespace app

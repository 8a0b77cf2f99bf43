/*
 * Turns the stored grid into an in-memory table of results and back. The public methods take an
 * airing and a game counted from 1, while `cells_` counts from 0, so `inside` must approve a pair
 * before the subtraction. Reads outside the grid give a default and writes there do nothing.
 * Changes stay in this copy until `save` writes the whole grid.
 */
#include "app/game_table.h"

#include <vector>

#include "app/preference.h"

namespace app {

namespace {

constexpr const char* key = "game_table";

GameResult cellOf(const StoredValue* row, int game) {
  const StoredValue* cell = row != nullptr && row->isTable() ? row->at(game) : nullptr;
  // A stored number must equal 1 or 2 exactly: 1.5, 3 or a text all become not played.
  if (cell == nullptr || !cell->isNumber()) return GameResult::notPlayed;
  const double value = cell->number();
  if (value == 1) return GameResult::passed;
  if (value == 2) return GameResult::notPassed;
  return GameResult::notPlayed;
}

}  // namespace

GameTable GameTable::read(Preference& store) {
  GameTable table;
  const std::optional<StoredValue> stored = store.getValue(key);
  if (!stored || !stored->isTable()) return table;
  for (int airing = 1; airing <= airings; ++airing) {
    for (int game = 1; game <= games; ++game) {
      // Short rows are filled up: a stored first row of 1, 2 gives passed, not passed, not played,
      // not played.
      table.cells_[airing - 1][game - 1] = cellOf(stored->at(airing), game);
    }
  }
  return table;
}

void GameTable::save(Preference& store) const {
  std::vector<StoredValue> rows;
  for (const auto& row : cells_) {
    std::vector<StoredValue> cells;
    for (GameResult cell : row) cells.emplace_back(static_cast<int>(cell));
    rows.push_back(StoredValue::list(std::move(cells)));
  }
  store.save(key, StoredValue::list(std::move(rows)));
}

bool GameTable::inside(int airing, int game) {
  return airing >= 1 && airing <= airings && game >= 1 && game <= games;
}

GameResult GameTable::at(int airing, int game) const {
  return inside(airing, game) ? cells_[airing - 1][game - 1] : GameResult::notPlayed;
}

// Ask this before `recordPass`. With games 1, 2 and 4 passed, game 3 gives true; once its pass is
// recorded the same question gives false.
bool GameTable::passCompletes(int airing, int game) const {
  if (!inside(airing, game) || at(airing, game) == GameResult::passed) return false;
  for (int other = 1; other <= games; ++other) {
    if (other != game && at(airing, other) != GameResult::passed) return false;
  }
  return true;
}

void GameTable::recordPass(int airing, int game) {
  if (inside(airing, game)) cells_[airing - 1][game - 1] = GameResult::passed;
}

bool GameTable::recordFailure(int airing, int game) {
  if (!inside(airing, game) || at(airing, game) == GameResult::passed) return false;
  cells_[airing - 1][game - 1] = GameResult::notPassed;
  return true;
}

void GameTable::set(int airing, int game, GameResult result) {
  if (inside(airing, game)) cells_[airing - 1][game - 1] = result;
}

}  // namespace app

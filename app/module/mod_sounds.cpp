/*
 * Loads the sounds and plays them through the engine's audio. Effects are looked up by name in a
 * table that stays empty until load has run, so load comes first. The two tunes share one start
 * and one stop routine, and each remembers its channel and whether it has started or ended, which
 * decides between a first play, a resume and doing nothing.
 */
#include "app/module/mod_sounds.h"

#include <utility>

#include "platform/core/engine.h"

namespace app::mod_sounds {

namespace {

const std::pair<const char*, const char*> soundFiles[] = {
    {"buttonClick", "assets/sounds/buttonClick.mp3"},
    {"game_succeed", "assets/sounds/succeed.mp3"},
    {"game_failed", "assets/sounds/failed.mp3"},
    {"game_buttonClick", "assets/sounds/game_buttonClick.mp3"},
    {"game_partFinished", "assets/sounds/game_part_finished.mp3"},
    {"game1_background", "assets/sounds/game1_background.mp3"},
    {"game1_rain", "assets/sounds/game1_rain.mp3"},
    {"game2_background", "assets/sounds/game2_background.mp3"},
    {"game2_manHit", "assets/sounds/game2_manHit.mp3"},
    {"game2_boneClick", "assets/sounds/game2_boneClick.mp3"},
    {"game3_background", "assets/sounds/game3_background.mp3"},
    {"game3_rotate", "assets/sounds/game3_rotate.mp3"},
    {"game4_background", "assets/sounds/game4_background.mp3"},
    {"game4_wormClick", "assets/sounds/game4_wormClick.mp3"},
    {"game4_wormAppear", "assets/sounds/game4_wormAppear.mp3"},
};

constexpr const char* appTuneFile = "assets/sounds/app_background.mp3";
constexpr const char* gameTuneFile = "assets/sounds/game_background.mp3";

}  // namespace

platform::SoundHandle Sounds::loadFile(const std::string& file) {
  return engine_.audio().load((engine_.config().resources / file).string(), file);
}

void Sounds::load() {
  for (const auto& [name, file] : soundFiles) table_[name] = loadFile(file);
  app_.sound = loadFile(appTuneFile);
  game_.sound = loadFile(gameTuneFile);
}

void Sounds::play(const std::string& name) {
  auto found = table_.find(name);
  if (found != table_.end()) engine_.audio().play(found->second);
}

void Sounds::playTune(Tune& tune, Tune& other) {
  platform::Audio& audio = engine_.audio();
  // A tune's channel means nothing until its first play, hence the started test before it is used.
  if (other.started && audio.isPlaying(other.channel)) audio.pause(other.channel);
  if (!tune.started) {
    tune.started = true;
    // The callback holds a reference to the tune, a member of this object, so the Sounds object
    // must stay in place while the tune can still end.
    tune.channel = audio.play(tune.sound, [&tune] { tune.ended = true; });
  } else if (!tune.ended && audio.isPaused(tune.channel)) {
    audio.resume(tune.channel);
  }
}

void Sounds::stopTune(Tune& tune) {
  // The channel number outlives the tune, so an ended tune must not pause whatever plays there
  // later.
  if (tune.started && !tune.ended) engine_.audio().pause(tune.channel);
}

}  // namespace app::mod_sounds

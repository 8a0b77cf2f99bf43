// The sound table and the two background tunes. Every sound is loaded once at start-up and
// kept for the run; every play is a single play on a free channel.
#pragma once

#include <map>
#include <string>

#include "platform/core/audio.h"

namespace platform {
class Engine;
}

namespace app::mod_sounds {

class Sounds {
 public:
  explicit Sounds(platform::Engine& engine) : engine_(engine) {}

  // Loads the sound effects of `soundTable` and both tunes.
  void load();
  // Plays a sound of the table once; an unknown name plays nothing.
  void play(const std::string& name);
  const std::map<std::string, platform::SoundHandle>& soundTable() const { return table_; }

  // At most one tune runs at a time: starting one pauses the other. A tune is started once;
  // later starts resume it where it was paused, and once it has played to its end it is
  // released and never plays again in the run. Stopping is a pause.
  void playAppBackground() { playTune(app_, game_); }
  void stopAppBackground() { stopTune(app_); }
  void playGameBackground() { playTune(game_, app_); }
  void stopGameBackground() { stopTune(game_); }

 private:
  struct Tune {
    platform::SoundHandle sound;
    int channel = 0;
    bool started = false;
    bool ended = false;
  };
  platform::SoundHandle loadFile(const std::string& file);
  void playTune(Tune& tune, Tune& other);
  void stopTune(Tune& tune);

  platform::Engine& engine_;
  std::map<std::string, platform::SoundHandle> table_;
  Tune app_;
  Tune game_;
};

}  // namespace app::mod_sounds

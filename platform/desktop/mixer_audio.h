// The simulator's sound through SDL_mixer, one mixer channel per engine channel. A machine
// without an audio device gets one warning and silence; the engine keeps the bookkeeping.
#pragma once

#include <map>
#include <string>

#include "platform/core/audio.h"

struct Mix_Chunk;

namespace platform::desktop {

class MixerAudioDevice : public AudioDevice {
 public:
  MixerAudioDevice();
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  bool audible() const { return open_; }

  void load(int sound, const std::string& path) override;
  void play(int sound, int channel) override;
  void pause(int channel) override;
  void resume(int channel) override;
  void stop(int channel) override;
  // The app's master volume, 0..1, on every channel.
  void setVolume(double volume) override;
  // The phone's own output volume (the hardware volume keys), 0..1, above the app's.
  void setSystemVolume(double volume);

 private:
  bool open_ = false;
  std::map<int, Mix_Chunk*> chunks_;
};

}  // namespace platform::desktop

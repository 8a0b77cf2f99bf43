// The simulator's sound through SDL_mixer. Nothing is decoded at start: a sound effect is
// decoded the first time it plays, and a long tune streams from its file through SDL_mixer's
// one music stream. A machine without an audio device gets one warning and silence; the
// engine keeps the bookkeeping either way.
#pragma once

#include <map>
#include <string>

#include "platform/core/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform::desktop {

struct MixerLibrary;

class MixerAudioDevice : public AudioDevice {
 public:
  MixerAudioDevice();
  // Silences every channel and frees the sounds, but leaves the device open for the process's
  // end: closing it would wait for SDL's audio thread to finish a buffer.
  ~MixerAudioDevice() override;
  MixerAudioDevice(const MixerAudioDevice&) = delete;
  MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

  bool audible() const { return mixer_ != nullptr; }

  void load(int sound, const std::string& path, Millis length) override;
  void play(int sound, int channel) override;
  void pause(int channel) override;
  void resume(int channel) override;
  void stop(int channel) override;
  // The app's master volume, 0..1, on every channel.
  void setVolume(double volume) override;
  // The phone's own output volume (the hardware volume keys), 0..1, above the app's.
  void setSystemVolume(double volume);

  // The engine channel whose tune the music stream plays, 0 for none.
  int streamingChannel() const { return streamChannel_; }

 private:
  struct Sound {
    std::string path;
    bool streamed = false;
    Mix_Chunk* chunk = nullptr;  // decoded on first play
    Mix_Music* music = nullptr;  // opened on first play of a tune
    bool unplayable = false;     // reported once, then silent
  };

  void start(int channel, Sound& sound, double fromSeconds);
  bool takeStream(int channel);
  Mix_Chunk* decoded(Sound& sound);
  Mix_Music* opened(Sound& sound);
  void playChunk(int channel, Mix_Chunk* chunk, double fromSeconds);
  void releaseChannel(int channel);
  void applyVolumes();

  const MixerLibrary* mixer_ = nullptr;  // null while silent
  double appVolume_ = 1;
  double systemVolume_ = 1;
  std::map<int, Sound> sounds_;
  std::map<int, int> soundOnChannel_;
  // The tail of a decoded tune resumed part-way, per channel (a view into the tune's chunk).
  std::map<int, Mix_Chunk*> tails_;
  int streamChannel_ = 0;
  bool streamPaused_ = false;
  // Channels whose paused tune gave up the stream to another, with where to resume it.
  std::map<int, double> parkedAt_;
};

}  // namespace platform::desktop

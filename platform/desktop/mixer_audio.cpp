#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace platform::desktop {

namespace {

constexpr int sampleRate = 44100;
constexpr int bufferSamples = 2048;

// The engine numbers channels from 1; SDL_mixer from 0.
bool validChannel(int channel) {
  return channel >= 1 && channel <= Audio::channelCount;
}

int mixerLevel(double volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// Sound libraries below SDL (ALSA above all) print their own complaints on a machine with no
// sound card; while the device is being opened they go to /dev/null, and the simulator says
// once, itself, why it runs silently.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

// Opens the mixer; the reason when there is no device to open.
std::optional<std::string> openMixer() {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
  // On failure the subsystem stays up until the end: shutting it down waits for SDL's device
  // watcher thread, which would hold the first frame back by a tenth of a second.
  if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferSamples) != 0) return Mix_GetError();
  return std::nullopt;
}

}  // namespace

MixerAudioDevice::MixerAudioDevice() {
  if (const auto failure = openMixer()) {
    std::fprintf(stderr, "simulator: no audio device (%s); running silently\n", failure->c_str());
    return;
  }
  Mix_Init(MIX_INIT_MP3);
  Mix_AllocateChannels(Audio::channelCount);
  open_ = true;
}

MixerAudioDevice::~MixerAudioDevice() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [sound, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::load(int sound, const std::string& path) {
  if (!open_ || chunks_.contains(sound)) return;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr) {
    std::fprintf(stderr, "simulator: cannot play %s (%s)\n", path.c_str(), Mix_GetError());
    return;
  }
  chunks_[sound] = chunk;
}

void MixerAudioDevice::play(int sound, int channel) {
  auto found = chunks_.find(sound);
  if (!open_ || found == chunks_.end() || !validChannel(channel)) return;
  Mix_PlayChannel(channel - 1, found->second, 0);
}

void MixerAudioDevice::pause(int channel) {
  if (open_ && validChannel(channel)) Mix_Pause(channel - 1);
}

void MixerAudioDevice::resume(int channel) {
  if (open_ && validChannel(channel)) Mix_Resume(channel - 1);
}

void MixerAudioDevice::stop(int channel) {
  if (open_ && validChannel(channel)) Mix_HaltChannel(channel - 1);
}

void MixerAudioDevice::setVolume(double volume) {
  if (open_) Mix_Volume(-1, mixerLevel(volume));
}

void MixerAudioDevice::setSystemVolume(double volume) {
  if (open_) Mix_MasterVolume(mixerLevel(volume));
}

}  // namespace platform::desktop

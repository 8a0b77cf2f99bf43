#include "platform/desktop/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Sounds longer than this stream from their file instead of being decoded whole.
constexpr Millis longestDecoded = 10'000;

// Opens the mixer; the reason when there is no device to open. A failed open shuts the audio
// subsystem down at once, so that nothing of it is left to wait for at exit.
std::optional<std::string> openMixer() {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return std::string(SDL_GetError());
  if (Mix_OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferSamples) != 0) {
    std::string failure = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failure;
  }
  return std::nullopt;
}

// How many bytes of a chunk of the mixer's format hold `seconds` of sound, whole frames.
std::uint32_t chunkOffset(const Mix_Chunk& chunk, double seconds) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const std::uint32_t frameBytes =
      static_cast<std::uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  const auto frames = static_cast<std::uint64_t>(std::max(0.0, seconds) * frequency);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * frameBytes, chunk.alen));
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
  if (!open_) return;
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  for (auto& [channel, tail] : tails_) Mix_FreeChunk(tail);
  for (auto& [id, sound] : sounds_) {
    if (sound.chunk != nullptr) Mix_FreeChunk(sound.chunk);
    if (sound.music != nullptr) Mix_FreeMusic(sound.music);
  }
}

void MixerAudioDevice::load(int sound, const std::string& path, Millis length) {
  if (!open_ || sounds_.contains(sound)) return;
  sounds_[sound] = Sound{.path = path, .streamed = length > longestDecoded};
}

void MixerAudioDevice::play(int sound, int channel) {
  auto found = sounds_.find(sound);
  if (!open_ || found == sounds_.end() || !validChannel(channel)) return;
  releaseChannel(channel);
  soundOnChannel_[channel] = sound;
  start(channel, found->second, 0);
}

void MixerAudioDevice::pause(int channel) {
  if (!open_ || !validChannel(channel)) return;
  if (channel == streamChannel_) {
    Mix_PauseMusic();
    streamPaused_ = true;
  } else {
    Mix_Pause(channel - 1);
  }
}

void MixerAudioDevice::resume(int channel) {
  if (!open_ || !validChannel(channel)) return;
  auto parked = parkedAt_.find(channel);
  auto sound = soundOnChannel_.find(channel);
  if (channel == streamChannel_) {
    Mix_ResumeMusic();
    streamPaused_ = false;
  } else if (parked != parkedAt_.end() && sound != soundOnChannel_.end()) {
    const double from = parked->second;
    parkedAt_.erase(parked);
    start(channel, sounds_[sound->second], from);
  } else {
    Mix_Resume(channel - 1);
  }
}

void MixerAudioDevice::stop(int channel) {
  if (open_ && validChannel(channel)) releaseChannel(channel);
}

void MixerAudioDevice::setVolume(double volume) {
  appVolume_ = volume;
  applyVolumes();
}

void MixerAudioDevice::setSystemVolume(double volume) {
  systemVolume_ = volume;
  applyVolumes();
}

// Plays the channel's sound from `fromSeconds` on: a tune through the stream when no other tune
// is heard on it, anything else (and a second tune heard at once) decoded on its mixer channel.
void MixerAudioDevice::start(int channel, Sound& sound, double fromSeconds) {
  if (sound.streamed && takeStream(channel)) {
    Mix_Music* music = opened(sound);
    if (music != nullptr && Mix_PlayMusic(music, 0) == 0) {
      if (fromSeconds > 0) Mix_SetMusicPosition(fromSeconds);
      return;
    }
    streamChannel_ = 0;
  }
  if (Mix_Chunk* chunk = decoded(sound)) playChunk(channel, chunk, fromSeconds);
}

// Gives the stream to `channel`. A paused tune on it is parked to resume where it was; a tune
// that is heard keeps it (false).
bool MixerAudioDevice::takeStream(int channel) {
  if (streamChannel_ != 0 && streamChannel_ != channel) {
    if (!streamPaused_ && Mix_PlayingMusic() != 0) return false;
    if (streamPaused_) {
      Mix_Music* parked = sounds_[soundOnChannel_[streamChannel_]].music;
      parkedAt_[streamChannel_] = std::max(0.0, Mix_GetMusicPosition(parked));
    }
    Mix_HaltMusic();
  }
  streamChannel_ = channel;
  streamPaused_ = false;
  return true;
}

Mix_Chunk* MixerAudioDevice::decoded(Sound& sound) {
  if (sound.chunk == nullptr && !sound.unplayable) {
    sound.chunk = Mix_LoadWAV(sound.path.c_str());
    if (sound.chunk == nullptr) {
      std::fprintf(stderr, "simulator: cannot play %s (%s)\n", sound.path.c_str(), Mix_GetError());
      sound.unplayable = true;
    }
  }
  return sound.chunk;
}

Mix_Music* MixerAudioDevice::opened(Sound& sound) {
  if (sound.music == nullptr && !sound.unplayable) {
    sound.music = Mix_LoadMUS(sound.path.c_str());
    if (sound.music == nullptr) {
      std::fprintf(stderr, "simulator: cannot play %s (%s)\n", sound.path.c_str(), Mix_GetError());
      sound.unplayable = true;
    }
  }
  return sound.music;
}

void MixerAudioDevice::playChunk(int channel, Mix_Chunk* chunk, double fromSeconds) {
  const std::uint32_t offset = chunkOffset(*chunk, fromSeconds);
  if (offset > 0) {
    chunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (chunk == nullptr) return;
    tails_[channel] = chunk;
  }
  Mix_PlayChannel(channel - 1, chunk, 0);
}

void MixerAudioDevice::releaseChannel(int channel) {
  if (channel == streamChannel_) {
    Mix_HaltMusic();
    streamChannel_ = 0;
    streamPaused_ = false;
  }
  Mix_HaltChannel(channel - 1);
  if (auto tail = tails_.find(channel); tail != tails_.end()) {
    Mix_FreeChunk(tail->second);
    tails_.erase(tail);
  }
  parkedAt_.erase(channel);
  soundOnChannel_.erase(channel);
}

// Chunks take the app's volume on every channel and the phone's as the mixer's master volume;
// the stream takes both at once.
void MixerAudioDevice::applyVolumes() {
  if (!open_) return;
  Mix_Volume(-1, mixerLevel(appVolume_));
  Mix_MasterVolume(mixerLevel(systemVolume_));
  Mix_VolumeMusic(
      mixerLevel(std::clamp(appVolume_, 0.0, 1.0) * std::clamp(systemVolume_, 0.0, 1.0)));
}

}  // namespace platform::desktop

#include "platform/desktop/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "platform/desktop/mixer_library.h"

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

// Opens the mixer, or says why there is none. SDL_mixer itself is opened only once SDL has an
// audio device; a failed open shuts the audio subsystem down at once, so that nothing of it is
// left to wait for at exit.
const MixerLibrary* openMixer(std::string& failure) {
  const QuietStandardError quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    failure = SDL_GetError();
    return nullptr;
  }
  const MixerLibrary* mixer = mixerLibrary(failure);
  if (mixer != nullptr && mixer->OpenAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferSamples) != 0) {
    failure = SDL_GetError();
    mixer = nullptr;
  }
  if (mixer == nullptr) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return mixer;
}

// How many bytes of a chunk of the mixer's format hold `seconds` of sound, whole frames.
std::uint32_t chunkOffset(const MixerLibrary& mixer, const Mix_Chunk& chunk, double seconds) {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  mixer.QuerySpec(&frequency, &format, &channels);
  const std::uint32_t frameBytes =
      static_cast<std::uint32_t>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  const auto frames = static_cast<std::uint64_t>(std::max(0.0, seconds) * frequency);
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(frames * frameBytes, chunk.alen));
}

}  // namespace

MixerAudioDevice::MixerAudioDevice() {
  std::string failure;
  mixer_ = openMixer(failure);
  if (mixer_ == nullptr) {
    std::fprintf(stderr, "simulator: no audio device (%s); running silently\n", failure.c_str());
    return;
  }
  mixer_->Init(MIX_INIT_MP3);
  mixer_->AllocateChannels(Audio::channelCount);
}

MixerAudioDevice::~MixerAudioDevice() {
  if (mixer_ == nullptr) return;
  mixer_->HaltMusic();
  mixer_->HaltChannel(-1);
  for (auto& [channel, tail] : tails_) mixer_->FreeChunk(tail);
  for (auto& [id, sound] : sounds_) {
    if (sound.chunk != nullptr) mixer_->FreeChunk(sound.chunk);
    if (sound.music != nullptr) mixer_->FreeMusic(sound.music);
  }
}

void MixerAudioDevice::load(int sound, const std::string& path, Millis length) {
  if (mixer_ == nullptr || sounds_.contains(sound)) return;
  sounds_[sound] = Sound{.path = path, .streamed = length > longestDecoded};
}

void MixerAudioDevice::play(int sound, int channel) {
  auto found = sounds_.find(sound);
  if (mixer_ == nullptr || found == sounds_.end() || !validChannel(channel)) return;
  releaseChannel(channel);
  soundOnChannel_[channel] = sound;
  start(channel, found->second, 0);
}

void MixerAudioDevice::pause(int channel) {
  if (mixer_ == nullptr || !validChannel(channel)) return;
  if (channel == streamChannel_) {
    mixer_->PauseMusic();
    streamPaused_ = true;
  } else {
    mixer_->Pause(channel - 1);
  }
}

void MixerAudioDevice::resume(int channel) {
  if (mixer_ == nullptr || !validChannel(channel)) return;
  auto parked = parkedAt_.find(channel);
  auto sound = soundOnChannel_.find(channel);
  if (channel == streamChannel_) {
    mixer_->ResumeMusic();
    streamPaused_ = false;
  } else if (parked != parkedAt_.end() && sound != soundOnChannel_.end()) {
    const double from = parked->second;
    parkedAt_.erase(parked);
    start(channel, sounds_[sound->second], from);
  } else {
    mixer_->Resume(channel - 1);
  }
}

void MixerAudioDevice::stop(int channel) {
  if (mixer_ != nullptr && validChannel(channel)) releaseChannel(channel);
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
    if (music != nullptr && mixer_->PlayMusic(music, 0) == 0) {
      if (fromSeconds > 0) mixer_->SetMusicPosition(fromSeconds);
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
    if (!streamPaused_ && mixer_->PlayingMusic() != 0) return false;
    if (streamPaused_) {
      Mix_Music* parked = sounds_[soundOnChannel_[streamChannel_]].music;
      parkedAt_[streamChannel_] = std::max(0.0, mixer_->GetMusicPosition(parked));
    }
    mixer_->HaltMusic();
  }
  streamChannel_ = channel;
  streamPaused_ = false;
  return true;
}

Mix_Chunk* MixerAudioDevice::decoded(Sound& sound) {
  if (sound.chunk == nullptr && !sound.unplayable) {
    sound.chunk = mixer_->LoadWAV(sound.path.c_str());
    if (sound.chunk == nullptr) {
      std::fprintf(stderr, "simulator: cannot play %s (%s)\n", sound.path.c_str(), SDL_GetError());
      sound.unplayable = true;
    }
  }
  return sound.chunk;
}

Mix_Music* MixerAudioDevice::opened(Sound& sound) {
  if (sound.music == nullptr && !sound.unplayable) {
    sound.music = mixer_->LoadMUS(sound.path.c_str());
    if (sound.music == nullptr) {
      std::fprintf(stderr, "simulator: cannot play %s (%s)\n", sound.path.c_str(), SDL_GetError());
      sound.unplayable = true;
    }
  }
  return sound.music;
}

void MixerAudioDevice::playChunk(int channel, Mix_Chunk* chunk, double fromSeconds) {
  const std::uint32_t offset = chunkOffset(*mixer_, *chunk, fromSeconds);
  if (offset > 0) {
    chunk = mixer_->QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (chunk == nullptr) return;
    tails_[channel] = chunk;
  }
  mixer_->PlayChannel(channel - 1, chunk, 0);
}

void MixerAudioDevice::releaseChannel(int channel) {
  if (channel == streamChannel_) {
    mixer_->HaltMusic();
    streamChannel_ = 0;
    streamPaused_ = false;
  }
  mixer_->HaltChannel(channel - 1);
  if (auto tail = tails_.find(channel); tail != tails_.end()) {
    mixer_->FreeChunk(tail->second);
    tails_.erase(tail);
  }
  parkedAt_.erase(channel);
  soundOnChannel_.erase(channel);
}

// Chunks take the app's volume on every channel and the phone's as the mixer's master volume;
// the stream takes both at once.
void MixerAudioDevice::applyVolumes() {
  if (mixer_ == nullptr) return;
  mixer_->Volume(-1, mixerLevel(appVolume_));
  mixer_->MasterVolume(mixerLevel(systemVolume_));
  mixer_->VolumeMusic(
      mixerLevel(std::clamp(appVolume_, 0.0, 1.0) * std::clamp(systemVolume_, 0.0, 1.0)));
}

}  // namespace platform::desktop

/*
 * Records the microphone through SDL, filling a buffer on one thread and handing it over on
 * another. start() opens the device, arrived() appends blocks on SDL's audio thread, and take()
 * empties the backlog, which they share under the mutex. stop() closes the device and drops what
 * was not taken; start() may follow it again.
 */
#include "platform/desktop/sdl_capture.h"

#include <cstdio>
#include <cstring>

namespace platform::desktop {

namespace {

constexpr std::size_t mostWaiting = 2 * SdlCapture::rate;

}  // namespace

SdlCapture::~SdlCapture() {
  stop();
}

bool SdlCapture::start() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "simulator: no audio for the microphone (%s)\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlCapture::arrived;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "simulator: cannot open the capture device (%s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlCapture::stop() {
  if (device_ == 0) return;
  // Closing waits for a running arrived(), which locks the mutex, so closing with the mutex held
  // could deadlock.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  const std::lock_guard lock(mutex_);
  waiting_.clear();
}

void SdlCapture::take(std::vector<float>& out) {
  out.clear();
  const std::lock_guard lock(mutex_);
  out.swap(waiting_);
}

// SDL's audio thread: the samples wait for the event thread's next frame.
void SdlCapture::arrived(void* self, Uint8* bytes, int length) {
  auto& capture = *static_cast<SdlCapture*>(self);
  const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
  const std::lock_guard lock(capture.mutex_);
  // A full backlog is dropped whole, not trimmed: with 95232 samples waiting, a block of 1024
  // would pass 96000, so the new block alone is kept.
  if (capture.waiting_.size() + count > mostWaiting) capture.waiting_.clear();
  const std::size_t at = capture.waiting_.size();
  capture.waiting_.resize(at + count);
  std::memcpy(capture.waiting_.data() + at, bytes, count * sizeof(float));
}

}  // namespace platform::desktop

#include "platform/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace platform::desktop {

DesktopHost::DesktopHost(MixerAudioDevice& audio, std::optional<std::int64_t> startUtc, bool online)
    : audio_(audio), startTicks_(SDL_GetTicks64()), startUtc_(startUtc), online_(online) {}

Millis DesktopHost::appMillis() const {
  return static_cast<Millis>(SDL_GetTicks64() - startTicks_);
}

std::int64_t DesktopHost::utcSeconds() const {
  if (startUtc_) return *startUtc_ + appMillis() / 1000;
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void DesktopHost::openBrowser(const std::string& url) {
  std::printf("simulator: opening %s in the browser\n", url.c_str());
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::fprintf(stderr, "simulator: no browser (%s)\n", SDL_GetError());
  }
}

void DesktopHost::changeSystemVolume(int step) {
  systemVolume_ = std::clamp(systemVolume_ + step, 0, volumeSteps);
  audio_.setSystemVolume(static_cast<double>(systemVolume_) / volumeSteps);
  std::printf("simulator: system volume %d/%d\n", systemVolume_, volumeSteps);
  std::fflush(stdout);
}

}  // namespace platform::desktop

/*
 * Gives the simulated phone its clocks, network switch, browser and system volume, and reports
 * changes as notices. App time counts from construction and is untouched by clock changes. World
 * time is a base, either the given start plus app time or the system clock, plus a shift; the
 * phone's time adds its own lead on top, so moving the world moves both.
 */
#include "platform/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/core/civil_time.h"

namespace platform::desktop {

DesktopHost::DesktopHost(MixerAudioDevice& audio, std::optional<std::int64_t> startUtc, bool online,
                         WallZone zone)
    : audio_(audio),
      startTicks_(SDL_GetTicks64()),
      startUtc_(startUtc),
      online_(online),
      zone_(zone) {}

Millis DesktopHost::appMillis() const {
  return static_cast<Millis>(SDL_GetTicks64() - startTicks_);
}

namespace {

std::int64_t systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Whether a program that opens addresses is there to hand them to.
bool browserInstalled() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view folders = path;
  while (!folders.empty()) {
    const auto end = folders.find(':');
    const std::filesystem::path folder(folders.substr(0, end));
    std::error_code ignored;
    // The error_code overload keeps a folder that cannot be examined from throwing; the search
    // goes on with the next one.
    if (!folder.empty() && std::filesystem::exists(folder / "xdg-open", ignored)) return true;
    // The last folder has no colon after it, so the whole rest is removed and the loop ends.
    folders.remove_prefix(end == std::string_view::npos ? folders.size() : end + 1);
  }
  return false;
}

}  // namespace

std::int64_t DesktopHost::worldUtc() const {
  const std::int64_t running = startUtc_ ? *startUtc_ + appMillis() / 1000 : systemSeconds();
  return running + clockShift_;
}

std::int64_t DesktopHost::utcSeconds() const {
  return worldUtc() + phoneAhead_;
}

void DesktopHost::shiftWallClock(std::int64_t seconds) {
  clockShift_ += seconds;
  notifyClock("clock", worldUtc());
}

void DesktopHost::setWallClock(std::int64_t utc) {
  // worldUtc() already contains the old shift, so only the difference is added: with a base of
  // 1000 and a shift of 100, setting 2000 adds 900. The phone's lead stays as it was.
  clockShift_ += utc - worldUtc();
  notifyClock("clock", worldUtc());
}

void DesktopHost::shiftPhoneClock(std::int64_t seconds) {
  phoneAhead_ += seconds;
  notifyClock("phone clock", utcSeconds());
}

void DesktopHost::notifyClock(const std::string& which, std::int64_t utc) {
  notify(which + " " + momentText(utc, zone_) + " (" + std::string(zone_.name) + ")");
}

void DesktopHost::toggleOnline() {
  online_ = !online_;
  notify(online_ ? "network on" : "network off");
}

void DesktopHost::openBrowser(const std::string& url) {
  // Without xdg-open on the PATH, SDL is not asked at all.
  if (!browserInstalled() || SDL_OpenURL(url.c_str()) != 0) {
    notify("no browser installed to open " + url);
    return;
  }
  notify("opened in the browser: " + url);
}

void DesktopHost::changeSystemVolume(int step) {
  systemVolume_ = std::clamp(systemVolume_ + step, 0, volumeSteps);
  // The cast comes before the division, which in integers would give 0 for every step below the
  // top.
  audio_.setSystemVolume(static_cast<double>(systemVolume_) / volumeSteps);
  notify("system volume " + std::to_string(systemVolume_) + "/" + std::to_string(volumeSteps));
}

void DesktopHost::notify(const std::string& line) {
  std::printf("simulator: %s\n", line.c_str());
  std::fflush(stdout);
  if (notice_) notice_(line);
}

}  // namespace platform::desktop

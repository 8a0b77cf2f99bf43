// The headless host: virtual clocks that move only when told, a silent audio device, and
// the system browser, quit and volume keys recorded instead of acted on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/host.h"

namespace platform::headless {

class SilentAudioDevice : public AudioDevice {
 public:
  void load(int, const std::string&, Millis) override {}
  void play(int, int) override {}
  void pause(int) override {}
  void resume(int) override {}
  void stop(int) override {}
  void setVolume(double) override {}
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(std::int64_t startUtc) : wallBase_(startUtc) {}

  Millis appMillis() const override { return clock_; }
  std::int64_t utcSeconds() const override { return wallBase_ + (clock_ - wallMark_) / 1000; }
  AudioDevice& audioDevice() override { return audio_; }
  void openBrowser(const std::string&) override {}
  void quit() override { quit_ = true; }
  bool networkConnected() const override { return online_; }
  void changeSystemVolume(int step) override { volumeSteps_.push_back(step); }
  void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }

  void setClock(Millis now) { clock_ = now; }
  // Sets the wall clock to `utc` now; it then runs on with the app clock.
  void setWallClock(std::int64_t utc) {
    wallBase_ = utc;
    wallMark_ = clock_;
  }
  void setOnline(bool online) { online_ = online; }
  bool quitRequested() const { return quit_; }
  bool statusBarHidden() const { return statusBarHidden_; }
  const std::vector<int>& volumeSteps() const { return volumeSteps_; }

 private:
  Millis clock_ = 0;
  std::int64_t wallBase_;
  Millis wallMark_ = 0;
  bool online_ = true;
  bool quit_ = false;
  bool statusBarHidden_ = false;
  std::vector<int> volumeSteps_;
  SilentAudioDevice audio_;
};

}  // namespace platform::headless

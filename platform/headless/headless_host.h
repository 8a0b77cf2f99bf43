// The headless host: virtual clocks that move only when told, a silent audio device, and
// the system browser, quit and volume keys recorded instead of acted on. The world's time runs
// on virtual time; the phone's wall clock is the world's unless set apart from it, as a child
// may set a phone's clock.
#pragma once

#include <chrono>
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
  explicit HeadlessHost(std::int64_t startUtc) : wallBase_(startUtc), startUtc_(startUtc) {}

  Millis appMillis() const override { return clock_; }
  std::int64_t utcSeconds() const override { return worldUtc() + phoneAhead_; }
  // Virtual time runs ahead of the real clock a server keeps, and flows move the world's time
  // on purpose: both are how far the world stands from where real time alone would have it.
  std::int64_t worldShiftSeconds() const override {
    const auto real = std::chrono::steady_clock::now() - realStart_;
    return worldUtc() - startUtc_ - std::chrono::duration_cast<std::chrono::seconds>(real).count();
  }
  AudioDevice& audioDevice() override { return audio_; }
  void openBrowser(const std::string&) override {}
  void quit() override { quit_ = true; }
  bool networkConnected() const override { return online_; }
  void changeSystemVolume(int step) override { volumeSteps_.push_back(step); }
  void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }

  void setClock(Millis now) { clock_ = now; }
  // Sets the world's time to `utc` now; it then runs on with the app clock. The phone's clock
  // moves with it, as far ahead or behind as it was.
  void setWallClock(std::int64_t utc) {
    wallBase_ = utc;
    wallMark_ = clock_;
  }
  // Sets the phone's clock alone to `utc`; the world's time stays where it is.
  void setPhoneClock(std::int64_t utc) { phoneAhead_ = utc - worldUtc(); }
  void setOnline(bool online) { online_ = online; }
  bool quitRequested() const { return quit_; }
  bool statusBarHidden() const { return statusBarHidden_; }
  const std::vector<int>& volumeSteps() const { return volumeSteps_; }

 private:
  std::int64_t worldUtc() const { return wallBase_ + (clock_ - wallMark_) / 1000; }

  Millis clock_ = 0;
  std::int64_t wallBase_;
  Millis wallMark_ = 0;
  const std::int64_t startUtc_;
  const std::chrono::steady_clock::time_point realStart_ = std::chrono::steady_clock::now();
  std::int64_t phoneAhead_ = 0;  // the phone's clock minus the world's time
  bool online_ = true;
  bool quit_ = false;
  bool statusBarHidden_ = false;
  std::vector<int> volumeSteps_;
  SilentAudioDevice audio_;
};

}  // namespace platform::headless

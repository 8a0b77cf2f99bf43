// The simulator's host: real clocks (the wall clock may start at a chosen moment and run on),
// the system browser, a connectivity switch, the phone's volume and the quit request.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/host.h"
#include "platform/desktop/mixer_audio.h"

namespace platform::desktop {

class DesktopHost : public Host {
 public:
  static constexpr int volumeSteps = 16;

  DesktopHost(MixerAudioDevice& audio, std::optional<std::int64_t> startUtc, bool online);

  Millis appMillis() const override;
  std::int64_t utcSeconds() const override;
  AudioDevice& audioDevice() override { return audio_; }
  void openBrowser(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  bool networkConnected() const override { return online_; }
  void changeSystemVolume(int step) override;
  // A phone's status bar; the simulator's window has none to hide.
  void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }

  bool quitRequested() const { return quitRequested_; }
  void toggleOnline() { online_ = !online_; }
  int systemVolume() const { return systemVolume_; }

 private:
  MixerAudioDevice& audio_;
  std::uint64_t startTicks_;
  std::optional<std::int64_t> startUtc_;
  bool online_;
  bool quitRequested_ = false;
  bool statusBarHidden_ = false;
  int systemVolume_ = volumeSteps;
};

}  // namespace platform::desktop

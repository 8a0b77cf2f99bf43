// The simulator's host: real clocks (the world's time may start at a chosen moment and run on,
// and the tester may move it while the app runs; the phone's own clock moves with it, or alone,
// as a child may set a phone's clock), the system browser, a connectivity switch, the
// phone's volume and the quit request. What it does on the app's behalf is told on the console
// and to the window (a short notice).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/civil_time.h"
#include "platform/core/host.h"
#include "platform/desktop/mixer_audio.h"

namespace platform::desktop {

class DesktopHost : public Host {
 public:
  static constexpr int volumeSteps = 16;

  DesktopHost(MixerAudioDevice& audio, std::optional<std::int64_t> startUtc, bool online,
              WallZone zone);

  Millis appMillis() const override;
  std::int64_t utcSeconds() const override;
  std::int64_t worldShiftSeconds() const override { return clockShift_; }
  AudioDevice& audioDevice() override { return audio_; }
  void openBrowser(const std::string& url) override;
  void quit() override { quitRequested_ = true; }
  bool networkConnected() const override { return online_; }
  void changeSystemVolume(int step) override;
  // A phone's status bar; the simulator's window has none to hide.
  void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }

  bool quitRequested() const { return quitRequested_; }
  void toggleOnline();
  int systemVolume() const { return systemVolume_; }

  // Moves the world's time on (or back, for a negative span), or to a moment; it runs on from
  // there, and the phone's clock with it. The app's screens follow at their next look.
  void shiftWallClock(std::int64_t seconds);
  void setWallClock(std::int64_t utc);
  // Moves the phone's clock alone; the world's time, and so the channel's, stays.
  void shiftPhoneClock(std::int64_t seconds);

  // Where the host's notices go besides the console (the window's toast).
  void onNotice(std::function<void(const std::string&)> listener) { notice_ = std::move(listener); }
  // Tells the tester what the simulator did or met: a console line and the window's toast.
  void notify(const std::string& line);

 private:
  MixerAudioDevice& audio_;
  std::uint64_t startTicks_;
  std::optional<std::int64_t> startUtc_;
  std::int64_t worldUtc() const;

  std::int64_t clockShift_ = 0;  // seconds the tester moved the world's time
  std::int64_t phoneAhead_ = 0;  // the phone's clock minus the world's time
  std::function<void(const std::string&)> notice_;
  void notifyClock(const std::string& which, std::int64_t utc);
  bool online_;
  WallZone zone_;
  bool quitRequested_ = false;
  bool statusBarHidden_ = false;
  int systemVolume_ = volumeSteps;
};

}  // namespace platform::desktop

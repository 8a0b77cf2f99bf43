// The device: which system the app runs on, the simulator flag, the status bar, the system
// browser, quitting, connectivity and the debug console.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/host.h"

namespace platform {

enum class PlatformName { ios, android };

class System {
 public:
  System(Host& host, PlatformName platform, bool simulator)
      : host_(host), platform_(platform), simulator_(simulator) {}

  PlatformName platform() const { return platform_; }
  const char* platformName() const { return platform_ == PlatformName::ios ? "ios" : "android"; }
  bool isSimulator() const { return simulator_; }

  // Opens http and https addresses only; anything else is refused and false is returned.
  bool openURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return opened_; }

  void quit();
  bool quitRequested() const { return quitRequested_; }
  void setStatusBarHidden(bool hidden) { host_.setStatusBarHidden(hidden); }
  bool networkConnected() const { return host_.networkConnected(); }
  void changeSystemVolume(int step) { host_.changeSystemVolume(step); }

  // The debug console (standard error on the desktop; kept for tests).
  void log(const std::string& line);
  const std::vector<std::string>& console() const { return console_; }

  static std::optional<std::string> environment(const char* name);

 private:
  Host& host_;
  PlatformName platform_;
  bool simulator_;
  bool quitRequested_ = false;
  std::vector<std::string> opened_;
  std::vector<std::string> console_;
};

// Whether an address may leave the app: http or https with a host.
bool isWebAddress(const std::string& url);

}  // namespace platform

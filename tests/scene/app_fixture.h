// Starts the real app on the headless host with a fresh documents folder, for scene tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_entry.h"
#include "app/module/mod_parental_gate.h"
#include "app/taipei_clock.h"
#include "platform/headless/driver.h"
#include "scratch_folder.h"

namespace app::testing {

struct AppOptions {
  platform::PlatformName platform = platform::PlatformName::ios;
  bool asDevice = false;
  std::string now = "2014-08-30 18:12:00";
  platform::Size screen{640, 1136};  // the phone's screen in pixels
  bool offline = false;
  std::optional<bool> parentalGate;  // nothing: as headless runs have it (off)
  std::filesystem::path camera;      // a picture or folder; empty: no camera
  // What the microphone hears; none: nothing.
  std::shared_ptr<const platform::WavSound> microphone;
};

class AppFixture {
 public:
  explicit AppFixture(const AppOptions& o = {}) {
    folder_ = scratchFolder("zolbi-scene-");
    std::filesystem::create_directories(documents());
    std::filesystem::create_directories(folder_ / "temporary");
    start(o);
  }
  ~AppFixture() {
    driver.reset();
    if (pointedAway_) unsetenv("ZOLBI_SERVER_URL");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Quits and starts the app again on the same documents folder.
  void restart(const AppOptions& o = {}) {
    driver.reset();
    start(o);
  }

  std::filesystem::path documents() const { return folder_ / "documents"; }
  std::filesystem::path photoLibrary() const { return folder_ / "photo-library"; }
  platform::Engine& engine() { return driver->engine(); }

  std::unique_ptr<platform::headless::Driver> driver;

 private:
  void start(const AppOptions& o) {
    // Without a server of the test's own, the app talks to an address where nothing listens,
    // never to the built-in one, where a developer's stand-in may be running.
    if (std::getenv("ZOLBI_SERVER_URL") == nullptr) {
      setenv("ZOLBI_SERVER_URL", nobodyListens, 1);
      pointedAway_ = true;
    }
    platform::LaunchOptions launch;
    launch.headless = true;
    launch.platform = o.platform;
    launch.asDevice = o.asDevice;
    launch.offline = o.offline;
    if (o.parentalGate) launch.switches[app::mod_parental_gate::gateSwitch] = *o.parentalGate;
    launch.screenPixels = o.screen;
    launch.startUtc = platform::readMoment(o.now, app::taipei);
    launch.documents = documents();
    launch.temporary = folder_ / "temporary";
    launch.photoLibrary = photoLibrary();
    launch.resources = ZOLBI_RESOURCES;
    launch.photoLibrary = folder_ / "photo-library";
    launch.camera = o.camera;
    launch.microphoneSound = o.microphone;
    driver = std::make_unique<platform::headless::Driver>(launch, app::entry());
  }

  static constexpr const char* nobodyListens = "http://127.0.0.1:9";

  std::filesystem::path folder_;
  bool pointedAway_ = false;
};

}  // namespace app::testing

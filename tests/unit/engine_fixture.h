// An engine on the headless host with a fresh folder, for unit tests of the platform core.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/headless/headless_host.h"

namespace platform::testing {

class EngineFixture {
 public:
  // The process id keeps test runs side by side apart, and the counter does so for several
  // fixtures in one process. The folders are made before the engine, which is given their paths.
  explicit EngineFixture(PlatformName platform = PlatformName::ios) : host(0) {
    folder = std::filesystem::temp_directory_path() /
             ("zolbi-unit-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(folder / "documents");
    std::filesystem::create_directories(folder / "temporary");
    engine = std::make_unique<Engine>(host, EngineConfig{.platform = platform,
                                                         .simulator = true,
                                                         .screenPixels = {640, 1136},
                                                         .documents = folder / "documents",
                                                         .temporary = folder / "temporary",
                                                         .resources = folder});
  }
  // The engine goes first, while its host and folder still exist. The error code overload keeps a
  // failed removal from throwing out of the destructor.
  ~EngineFixture() {
    engine.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Moves the app clock on frame by frame.
  void wait(Millis ms) {
    // Steps are 33 ms, so a wait can overshoot: 100 takes four frames and ends 132 ms on.
    const Millis target = host.appMillis() + ms;
    while (host.appMillis() < target) {
      host.setClock(host.appMillis() + 33);
      engine->frame();
    }
  }

  // Declared before the engine, so it is built earlier and destroyed later.
  headless::HeadlessHost host;
  std::filesystem::path folder;
  std::unique_ptr<Engine> engine;

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
};

}  // namespace platform::testing

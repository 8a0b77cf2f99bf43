// The app binary's entry: reads the command line and runs the app on the desktop simulator or
// headless. The app hands in its start-up function; the launcher knows nothing else of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/civil_time.h"
#include "platform/core/engine.h"
#include "platform/core/flow_step.h"
#include "platform/core/wav_sound.h"

namespace platform {

using AppStart = std::function<void(Engine&)>;

// An on|off option of the app's own, `--NAME on|off`; the app reads what was given in
// `EngineConfig::switches`.
struct AppSwitch {
  std::string name;
  std::string help;               // its lines of the usage, after the option itself
  std::optional<bool> headless;   // what a headless run takes when it is not given
  std::optional<bool> simulator;  // what the simulator takes when it is not given
};

// What an app hands the launcher: its start-up, the flow steps it adds to the engine's, the
// wall clock testers type and read (--now, the flows' `now`, the simulator's clock), its own
// switches and the names of its files.
struct AppEntry {
  AppStart start;
  AppFlowSteps flowSteps;
  WallZone zone;
  std::vector<AppSwitch> switches;
  FileNames fileNames;
};

struct LaunchOptions {
  bool help = false;  // --help: print the usage and exit 0
  bool headless = false;
  PlatformName platform = PlatformName::ios;
  std::string device = "16:9";  // "16:9", "3:2" or "4:3"
  Size screenPixels{640, 1136};
  std::optional<std::int64_t> startUtc;  // --now, as UTC seconds
  std::filesystem::path documents;
  std::filesystem::path temporary;
  std::filesystem::path resources;
  bool offline = false;
  std::filesystem::path photoLibrary;    // --photo-library
  std::filesystem::path camera;          // --camera or ZOLBI_CAMERA: a picture or a folder
  std::map<std::string, bool> switches;  // the app's own switches, as given
  // The certificate authorities trusted: --ca-file or SSL_CERT_FILE in place of the system's
  // bundle, SSL_CERT_DIR in place of its folder (a tester's test CA).
  std::string caFile;
  std::string caFolder;
  // --microphone FILE|default: a WAV file played as if heard (read before the run), or the
  // machine's capture device (the simulator only). Neither: the phone hears nothing.
  std::shared_ptr<const WavSound> microphoneSound;
  bool microphoneDevice = false;
  // --seed: the seed of the run's one random source. Headless runs default to 1, so a flow
  // replays exactly; the simulator takes a fresh seed each run unless given one.
  std::optional<std::uint32_t> seed;
  // Headless only.
  std::filesystem::path flow;
  std::filesystem::path dumpState;
  bool asDevice = false;  // the simulator flag off, as on a phone
  std::optional<Millis> runFor;
  std::filesystem::path screenshot;
  std::filesystem::path writeJournal;  // headless: the write journal for crash tests
  double windowScale = 0;              // desktop: 0 fits the window to the monitor
  std::filesystem::path screenshots;   // desktop: the screenshot key's folder (default Pictures)
  // A folder the launcher made for this run (headless without --documents), removed at exit.
  std::filesystem::path madeFolder;
};

// The app's switches as given, and for the others what this kind of run takes when none is.
inline std::map<std::string, bool> switchesOf(const LaunchOptions& options, const AppEntry& app) {
  std::map<std::string, bool> given = options.switches;
  for (const AppSwitch& each : app.switches) {
    const std::optional<bool>& fallback = options.headless ? each.headless : each.simulator;
    if (fallback) given.emplace(each.name, *fallback);
  }
  return given;
}

int launch(int argc, char** argv, const AppEntry& app);

// The three phone shapes of the simulator, in pixels.
std::optional<Size> devicePixels(const std::string& device);

}  // namespace platform

/*
 * Turns the command line into LaunchOptions and hands them to the headless or the desktop runner.
 * The order matters: options are parsed and their paths checked, a headless flow is read through,
 * and only then are the default folders chosen and made, so wrong input leaves nothing on disk. An
 * empty path in the options means "not given" until fillDefaultFolders supplies a default. Wrong
 * input and folders that cannot be made end with status 2; otherwise the runner's status is the
 * program's.
 */
#include "platform/launcher/launch.h"

#include <malloc.h>
#include <unistd.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/civil_time.h"
#include "platform/core/files.h"
#include "platform/core/time_code.h"
#include "platform/desktop/desktop.h"
#include "platform/headless/folder_on_signal.h"
#include "platform/headless/headless.h"

namespace platform {

namespace {

// The engine's options only; printUsage adds the app's own switches after them. Defaults and
// limits are spelled out here as text, so a change to one in the code needs a change here too.
const char* usage =
    "usage: zolbi-dedu [options]\n"
    "  --help                print this and exit\n"
    "  --headless            run on virtual time with no window or sound\n"
    "  --platform ios|android  the phone system to behave as (default ios)\n"
    "  --device 16:9|3:2|4:3   the phone's screen shape (default 16:9)\n"
    "  --now \"YYYY-MM-DD HH:MM[:SS]\"  start the app's clock at that moment\n"
    "  --documents DIR       the documents folder (the store's files)\n"
    "  --temporary DIR       the temporary folder (downloads)\n"
    "  --resources DIR       the folder holding assets/\n"
    "  --offline             start with no network connection\n"
    "  --photo-library DIR   the photo library's folder (default ~/Pictures/ZOLBI DEDU;\n"
    "                        headless: beside the documents folder)\n"
    "  --camera FILE|DIR     the camera's photos: a picture, or a folder of them taken in turn\n"
    "                        (default $ZOLBI_CAMERA; none: the phone has no camera)\n"
    "  --microphone FILE|default  what the microphone hears: a WAV file (44100 or 48000 Hz)\n"
    "                        played from when it first opens, or the machine's capture device\n"
    "                        (the simulator only; default: nothing)\n"
    "  --ca-file FILE        trust the certificate authorities of this PEM file in place of\n"
    "                        the system's bundle (default $SSL_CERT_FILE; $SSL_CERT_DIR names\n"
    "                        a folder in place of the system's); certificates are always checked\n"
    "  --seed N              seed the random source (headless default 1; desktop: a fresh one)\n"
    "  --flow FILE           headless: run a flow file, exit 0 when every step holds\n"
    "  --dump-state FILE     headless: write the app's state as JSON at exit\n"
    "  --screenshot FILE     write the last frame as PNG at exit\n"
    "  --run-for MS          run this long, then exit (headless default 3000, on virtual time;\n"
    "                        the simulator runs until its window closes unless given)\n"
    "  --as-device           headless: behave as a phone, not the simulator\n"
    "  --write-journal FILE  headless: append a line for each file write as it takes its\n"
    "                        name and once it has it (for crash tests)\n"
    "  --scale X             desktop: window scale (default: fit the screen)\n"
    "  --screenshots DIR     desktop: where the screenshot key writes (default: Pictures)\n";

// A variable that is set and not empty is the whole answer, without the fallback added. Otherwise
// the fallback goes under HOME: with HOME=/home/a and XDG_DATA_HOME unset, ".local/share" gives
// /home/a/.local/share. With no HOME it goes under /tmp.
std::filesystem::path homeFolder(const char* xdgVariable, const char* fallback) {
  if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg != '\0') return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / fallback;
}

// A fresh folder of the system's temporary folder, for this run alone; empty when none can be made.
std::filesystem::path freshTemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-XXXXXX").string();
  // mkdtemp makes the folder and writes the name it chose over the six X's, so the pattern must be
  // a writable string, and afterwards it holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// The link /proc/self/exe names the running program wherever it was started from. The working
// folder stands in when the link cannot be read.
std::filesystem::path executableFolder() {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

// The user's Pictures folder, unless the build names the photo library's folder.
std::filesystem::path desktopPhotoLibrary() {
  if (std::string_view(ZOLBI_PHOTO_LIBRARY) != "") return ZOLBI_PHOTO_LIBRARY;
  return homeFolder("XDG_PICTURES_DIR", "Pictures") / "ZOLBI DEDU";
}

// Fills only what is still empty, so a given option always wins. The documents folder has to be
// settled before the others of a headless run, because they are placed beside it.
void fillDefaultFolders(LaunchOptions& o) {
  if (o.screenshots.empty()) {
    o.screenshots = homeFolder("XDG_PICTURES_DIR", "Pictures") / "ZOLBI DEDU screenshots";
  }
  // One level above the program's folder: a program at /opt/x/bin/app looks for /opt/x/assets.
  if (o.resources.empty()) o.resources = executableFolder().parent_path();
  if (o.headless) {
    if (o.documents.empty()) {
      // Must come before the folder is made. The signals then stay held until headless::run starts
      // the watcher that removes it.
      headless::holdEndSignals();
      o.madeFolder = freshTemporaryFolder();
      // When no fresh folder can be made, madeFolder stays empty and documents goes straight into
      // the system's temporary folder. The clean-up at exit goes by madeFolder, so it then removes
      // nothing.
      o.documents = (o.madeFolder.empty() ? std::filesystem::temp_directory_path() : o.madeFolder) /
                    "documents";
    }
    // For documents at /tmp/zolbi-Ab12Cd/documents this gives /tmp/zolbi-Ab12Cd/temporary. With
    // the photo library placed the same way, the defaults all lie inside the run's own folder and
    // go with it.
    if (o.temporary.empty()) o.temporary = o.documents.parent_path() / "temporary";
    if (o.photoLibrary.empty()) o.photoLibrary = o.documents.parent_path() / "photo-library";
  } else {
    if (o.photoLibrary.empty()) o.photoLibrary = desktopPhotoLibrary();
    if (o.documents.empty())
      o.documents = homeFolder("XDG_DATA_HOME", ".local/share") / "zolbi-dedu";
    if (o.temporary.empty()) o.temporary = homeFolder("XDG_CACHE_HOME", ".cache") / "zolbi-dedu";
  }
  if (o.camera.empty()) o.camera = System::environment("ZOLBI_CAMERA").value_or("");
}

// Makes the documents and temporary folders; false, with the option named, when one cannot be.
bool makeFolders(const LaunchOptions& o) {
  // The pairs hold pointers, so the folders are not copied. A folder that is already there is no
  // error.
  for (const auto& [option, folder] :
       {std::pair{"--documents", &o.documents}, std::pair{"--temporary", &o.temporary}}) {
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error) {
      std::fprintf(stderr, "zolbi-dedu: %s: the folder \"%s\" cannot be made (%s)\n", option,
                   folder->c_str(), error.message().c_str());
      return false;
    }
  }
  return true;
}

// Says what is wrong with an option; the caller then prints the usage and exits with 2.
std::nullopt_t wrong(std::string_view option, std::string_view accepted, std::string_view given) {
  std::fprintf(stderr, "zolbi-dedu: %.*s takes %.*s, not \"%.*s\"\n", int(option.size()),
               option.data(), int(accepted.size()), accepted.data(), int(given.size()),
               given.data());
  return std::nullopt;
}

// A whole number of milliseconds from 0 to a week, written in digits only.
std::optional<Millis> readMillis(const std::string& text) {
  // 604800000, the number that the message for --run-for also names.
  constexpr Millis mostMillis = 7LL * 24 * 60 * 60 * 1000;
  Millis value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that does not fit, so "12ms" is caught by stop != end,
  // and a number too large for Millis by the error. It would take "-0" as 0, hence the test for
  // the sign. The test for empty text comes first because text[0] is read later in the line.
  if (text.empty() || error != std::errc() || stop != end || text[0] == '-' || value > mostMillis) {
    return std::nullopt;
  }
  return value;
}

// A window scale above 0 and at most 8.
std::optional<double> readScale(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also reads "inf" and "nan". The isfinite test is needed for the latter: a NaN is
  // neither <= 0 nor > 8, so both range tests would let it through.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value <= 0 ||
      value > 8) {
    return std::nullopt;
  }
  return value;
}

// A file to be written: not a folder, in a folder that exists (the working folder for a bare
// name).
bool writableFile(const std::filesystem::path& file) {
  // Only looks and creates nothing. A file that does not exist yet is accepted, since the write
  // makes it; the path of a bare name such as out.png has an empty parent.
  const auto folder = file.parent_path();
  std::error_code error;
  return !std::filesystem::is_directory(file, error) &&
         (folder.empty() || std::filesystem::is_directory(folder, error));
}

// A folder that is there or can be made: the nearest part of the path that exists is a folder.
bool folderCanBe(const std::filesystem::path& folder) {
  std::error_code error;
  // Climbs from the full path towards the root and lets the first part that exists decide. For
  // /home/a/new/deep with only /home/a there, deep and new are passed over and /home/a answers
  // true; were /home/a a plain file, the answer would be false. The path is made absolute first so
  // that a relative one has parents to climb to.
  for (auto part = std::filesystem::absolute(folder, error); !error && !part.empty();
       part = part.parent_path()) {
    if (std::filesystem::exists(part, error)) return std::filesystem::is_directory(part, error);
    // The root is its own parent, so without this the loop would not end there.
    if (part == part.parent_path()) break;
  }
  return false;
}

// Checks that the assets folder is there, not what it holds.
bool holdsAssets(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "assets", error);
}

bool aFile(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

bool isThere(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// One option naming a path, the rule the path must keep, and what the option takes.
struct PathRule {
  const char* option;
  const std::filesystem::path& path;
  bool (*holds)(const std::filesystem::path&);
  const char* takes;
};

// Checks what the options name on disk before anything runs or is written.
bool pathsHold(const LaunchOptions& o) {
  const char* file = "a file in a folder that exists";
  const char* folder = "a folder, or one that can be made";
  const PathRule rules[] = {
      {"--resources", o.resources, holdsAssets, "the folder that holds the app's assets/"},
      {"--flow", o.flow, aFile, "a flow file"},
      {"--camera", o.camera, isThere, "a picture or a folder of them"},
      {"--ca-file (or SSL_CERT_FILE)", o.caFile, aFile, "a file of certificates"},
      {"--dump-state", o.dumpState, writableFile, file},
      {"--screenshot", o.screenshot, writableFile, file},
      {"--write-journal", o.writeJournal, writableFile, file},
      {"--documents", o.documents, folderCanBe, folder},
      {"--temporary", o.temporary, folderCanBe, folder},
      {"--photo-library", o.photoLibrary, folderCanBe, folder},
  };
  for (const PathRule& rule : rules) {
    // An empty path was not given and passes here. The first rule broken is the only one reported,
    // in the order of the table.
    if (!rule.path.empty() && !rule.holds(rule.path)) {
      std::fprintf(stderr, "zolbi-dedu: %s takes %s, not \"%s\"\n", rule.option, rule.takes,
                   rule.path.c_str());
      return false;
    }
  }
  return true;
}

// A seed: a whole number from 0 to 4294967295, in digits only.
std::optional<std::uint32_t> parseSeed(std::string_view text) {
  if (text.empty() || text[0] == '-') return std::nullopt;
  std::uint32_t seed = 0;
  // 4294967296 does not fit in 32 bits and comes back as an error, while "12a" stops before the
  // end of the text; both are refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return seed;
}

// "default" (the capture device) or a WAV file at a rate the time code is heard at, read whole
// now so that a wrong file stops the run before it starts.
bool readMicrophone(const std::string& given, LaunchOptions& o) {
  // The word is matched exactly, so a file of that name can still be given as ./default.
  if (given == "default") {
    o.microphoneDevice = true;
    return true;
  }
  auto bytes = Files::readFile(given, 1024 * 1024 * 1024);
  auto sound = bytes ? readWav(*bytes) : std::nullopt;
  // A file that cannot be read, one that is not a WAV, and one at another rate all end here with
  // the same message.
  if (!sound || !time_code::supportedRate(sound->sampleRate)) {
    wrong("--microphone", "default or a WAV file at 44100 or 48000 Hz", given);
    return false;
  }
  // Held by a shared pointer to const, so copies of the options share one sound instead of copying
  // its samples.
  o.microphoneSound = std::make_shared<const WavSound>(std::move(*sound));
  return true;
}

// The app's switch `--NAME`, if `option` is one.
const AppSwitch* switchNamed(const AppEntry& app, std::string_view option) {
  for (const AppSwitch& each : app.switches) {
    if (option == "--" + each.name) return &each;
  }
  return nullptr;
}

// The caller picks the stream: standard output for --help, standard error after wrong input. A
// switch's help is printed just as it is, so it has to bring its own line breaks and indent.
void printUsage(std::FILE* out, const AppEntry& app) {
  std::fputs(usage, out);
  for (const AppSwitch& each : app.switches) {
    std::fprintf(out, "  --%s on|off\n%s", each.name.c_str(), each.help.c_str());
  }
}

// Reads the options; nothing when they are wrong (the reason has been printed).
std::optional<LaunchOptions> parseOptions(int argc, char** argv, const AppEntry& app) {
  static const std::set<std::string_view> takesValue = {
      "--platform",    "--device",    "--now",           "--documents",  "--temporary",
      "--resources",   "--flow",      "--dump-state",    "--screenshot", "--run-for",
      "--screenshots", "--scale",     "--photo-library", "--camera",     "--write-journal",
      "--ca-file",     "--microphone"};
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const AppSwitch* appSwitch = switchNamed(app, arg);
    if ((takesValue.count(arg) != 0 || appSwitch != nullptr) && i + 1 >= argc) {
      std::fprintf(stderr, "zolbi-dedu: %s needs a value\n", argv[i]);
      return std::nullopt;
    }
    // Takes the next argument and moves i past it, so that the loop does not read a value as an
    // option. Each call uses up one argument, so a branch must call it just once and keep the
    // result if it needs it again for the message.
    auto value = [&]() -> std::string { return argv[++i]; };
    if (arg == "--help") {
      o.help = true;
      // Returns at once: later arguments are not read and no path is checked. A wrong option
      // before --help is still reported as wrong.
      return o;
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (appSwitch != nullptr) {
      // Tested ahead of the options below, so an app switch that shares a name with one of them,
      // say "offline", takes its place.
      const std::string choice = value();
      if (choice != "on" && choice != "off") return wrong(arg, "on or off", choice);
      o.switches[appSwitch->name] = choice == "on";
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--as-device") {
      o.asDevice = true;
    } else if (arg == "--platform") {
      const std::string name = value();
      if (name != "ios" && name != "android") return wrong(arg, "ios or android", name);
      o.platform = name == "ios" ? PlatformName::ios : PlatformName::android;
    } else if (arg == "--device") {
      o.device = value();
      auto pixels = devicePixels(o.device);
      if (!pixels) return wrong(arg, "16:9, 3:2 or 4:3", o.device);
      o.screenPixels = *pixels;
    } else if (arg == "--now") {
      const std::string text = value();
      // Read in the app's zone, not the machine's, so the same text starts the same moment on any
      // machine.
      o.startUtc = readMoment(text, app.zone);
      if (!o.startUtc) return wrong(arg, "a real date and time, \"YYYY-MM-DD HH:MM[:SS]\"", text);
    } else if (arg == "--seed") {
      const std::string text = value();
      o.seed = parseSeed(text);
      if (!o.seed) return wrong(arg, "a whole number from 0 to 4294967295", text);
    } else if (arg == "--documents") {
      o.documents = value();
    } else if (arg == "--temporary") {
      o.temporary = value();
    } else if (arg == "--resources") {
      o.resources = value();
    } else if (arg == "--photo-library") {
      o.photoLibrary = value();
    } else if (arg == "--camera") {
      o.camera = value();
    } else if (arg == "--ca-file") {
      o.caFile = value();
    } else if (arg == "--microphone") {
      if (!readMicrophone(value(), o)) return std::nullopt;
    } else if (arg == "--flow") {
      o.flow = value();
      // A flow runs only headless, so --flow alone is enough to choose that runner.
      o.headless = true;
    } else if (arg == "--dump-state") {
      o.dumpState = value();
    } else if (arg == "--screenshot") {
      o.screenshot = value();
    } else if (arg == "--write-journal") {
      o.writeJournal = value();
    } else if (arg == "--run-for") {
      const std::string text = value();
      o.runFor = readMillis(text);
      if (!o.runFor) return wrong(arg, "whole milliseconds from 0 to a week (604800000)", text);
    } else if (arg == "--screenshots") {
      o.screenshots = value();
    } else if (arg == "--scale") {
      const std::string text = value();
      const auto scale = readScale(text);
      if (!scale) return wrong(arg, "a number above 0 and up to 8", text);
      o.windowScale = *scale;
    } else {
      std::fprintf(stderr, "zolbi-dedu: unknown option %s\n", argv[i]);
      return std::nullopt;
    }
  }
  // After the loop, so that --ca-file wins over the variable, and before pathsHold, so that a file
  // named by the variable is checked as well. This is why the rule's message names both.
  if (o.caFile.empty()) o.caFile = System::environment("SSL_CERT_FILE").value_or("");
  o.caFolder = System::environment("SSL_CERT_DIR").value_or("");
  // Only known once every argument is read, since --headless or --flow may follow --microphone.
  if (o.headless && o.microphoneDevice) {
    std::fputs("zolbi-dedu: headless runs hear a WAV file: --microphone FILE, not default\n",
               stderr);
    return std::nullopt;
  }
  if (!pathsHold(o)) return std::nullopt;
  return o;
}

}  // namespace

// Width and height in pixels, held upright: "3:2" gives 640 by 960. The text must match exactly,
// so "2:3" gives nothing.
std::optional<Size> devicePixels(const std::string& device) {
  static const std::map<std::string, Size> devices = {
      {"16:9", {640, 1136}}, {"3:2", {640, 960}}, {"4:3", {768, 1024}}};
  auto found = devices.find(device);
  if (found == devices.end()) return std::nullopt;
  return found->second;
}

// A status of 0 or 2 may come from here before a runner starts: 0 for --help, 2 for wrong options,
// a flow that does not read, or a folder that cannot be made.
int launch(int argc, char** argv, const AppEntry& app) {
  // A block of a megabyte or more (a decoded picture) gets pages of its own, given back when it
  // is freed. glibc's own threshold rises to the size of the first such block freed, and later
  // pictures then come from the heap, where a freed one between others stays resident.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  auto options = parseOptions(argc, argv, app);
  if (!options) {
    printUsage(stderr, app);
    return 2;
  }
  if (options->help) {
    printUsage(stdout, app);
    return 0;
  }
  // Nothing is made or written before the whole input has been read.
  if (options->headless && !headless::flowReads(*options, app)) return 2;
  fillDefaultFolders(*options);
  if (!makeFolders(*options)) {
    std::error_code ignored;
    // The run's own folder may exist already when another cannot be made, for instance one given
    // with --temporary. headless::run, which would remove it, is not reached on this path, so it
    // has to go here.
    if (!options->madeFolder.empty()) std::filesystem::remove_all(options->madeFolder, ignored);
    return 2;
  }
  return options->headless ? headless::run(*options, app) : desktop::run(*options, app);
}

}  // namespace platform

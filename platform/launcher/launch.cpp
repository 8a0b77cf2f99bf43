#include "platform/launcher/launch.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

#include "platform/core/civil_time.h"
#include "platform/desktop/desktop.h"
#include "platform/headless/headless.h"

namespace platform {

namespace {

const char* usage =
    "usage: zolbi-dedu [options]\n"
    "  --headless            run on virtual time with no window or sound\n"
    "  --platform ios|android  the phone system to behave as (default ios)\n"
    "  --device 16:9|3:2|4:3   the phone's screen shape (default 16:9)\n"
    "  --now \"YYYY-MM-DD HH:MM[:SS]\"  start the Taipei clock at that moment\n"
    "  --documents DIR       the documents folder (the store's files)\n"
    "  --temporary DIR       the temporary folder (downloads)\n"
    "  --resources DIR       the folder holding assets/\n"
    "  --offline             start with no network connection\n"
    "  --photo-library DIR   the photo library's folder (default ~/Pictures/ZOLBI DEDU;\n"
    "                        headless: beside the documents folder)\n"
    "  --camera FILE|DIR     the camera's photos: a picture, or a folder of them taken in turn\n"
    "                        (default $ZOLBI_CAMERA; none: the phone has no camera)\n"
    "  --parental-gate on|off  ask an adult before anything leaves the child's part of the app\n"
    "                        (default on; off headless, so flows keep their meaning)\n"
    "  --flow FILE           headless: run a flow file, exit 0 when every step holds\n"
    "  --dump-state FILE     headless: write the app's state as JSON at exit\n"
    "  --screenshot FILE     write the last frame as PNG at exit\n"
    "  --run-for MS          run this long, then exit (headless default 3000, on virtual time;\n"
    "                        the simulator runs until its window closes unless given)\n"
    "  --as-device           headless: behave as a phone, not the simulator\n"
    "  --scale X             desktop: window scale (default: fit the screen)\n"
    "  --screenshots DIR     desktop: where the screenshot key writes (default: Pictures)\n";

std::filesystem::path homeFolder(const char* xdgVariable, const char* fallback) {
  if (const char* xdg = std::getenv(xdgVariable); xdg != nullptr && *xdg != '\0') return xdg;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / fallback;
}

std::filesystem::path freshTemporaryFolder(const char* what) {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return std::filesystem::temp_directory_path() / what;
  return std::filesystem::path(pattern) / what;
}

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

void fillDefaultFolders(LaunchOptions& o) {
  if (o.screenshots.empty()) {
    o.screenshots = homeFolder("XDG_PICTURES_DIR", "Pictures") / "ZOLBI DEDU screenshots";
  }
  if (o.resources.empty()) o.resources = executableFolder().parent_path();
  if (o.headless) {
    if (o.documents.empty()) o.documents = freshTemporaryFolder("documents");
    if (o.temporary.empty()) o.temporary = o.documents.parent_path() / "temporary";
    if (o.photoLibrary.empty()) o.photoLibrary = o.documents.parent_path() / "photo-library";
  } else {
    if (o.photoLibrary.empty()) o.photoLibrary = desktopPhotoLibrary();
    if (o.documents.empty())
      o.documents = homeFolder("XDG_DATA_HOME", ".local/share") / "zolbi-dedu";
    if (o.temporary.empty()) o.temporary = homeFolder("XDG_CACHE_HOME", ".cache") / "zolbi-dedu";
  }
  if (o.camera.empty()) o.camera = System::environment("ZOLBI_CAMERA").value_or("");
  std::error_code ignored;
  std::filesystem::create_directories(o.documents, ignored);
  std::filesystem::create_directories(o.temporary, ignored);
}

// Reads the options; nothing when they are wrong (the reason has been printed).
std::optional<LaunchOptions> parseOptions(int argc, char** argv) {
  LaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    auto value = [&]() -> std::string { return hasValue ? argv[++i] : ""; };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--parental-gate" && hasValue) {
      const std::string choice = value();
      if (choice != "on" && choice != "off") {
        std::fprintf(stderr, "--parental-gate takes on or off, not %s\n", choice.c_str());
        return std::nullopt;
      }
      o.parentalGate = choice == "on";
    } else if (arg == "--offline") {
      o.offline = true;
    } else if (arg == "--as-device") {
      o.asDevice = true;
    } else if (arg == "--platform" && hasValue) {
      const std::string name = value();
      if (name != "ios" && name != "android") return std::nullopt;
      o.platform = name == "ios" ? PlatformName::ios : PlatformName::android;
    } else if (arg == "--device" && hasValue) {
      o.device = value();
      auto pixels = devicePixels(o.device);
      if (!pixels) return std::nullopt;
      o.screenPixels = *pixels;
    } else if (arg == "--now" && hasValue) {
      o.startUtc = parseTaipeiMoment(value());
      if (!o.startUtc) return std::nullopt;
    } else if (arg == "--documents" && hasValue) {
      o.documents = value();
    } else if (arg == "--temporary" && hasValue) {
      o.temporary = value();
    } else if (arg == "--resources" && hasValue) {
      o.resources = value();
    } else if (arg == "--photo-library" && hasValue) {
      o.photoLibrary = value();
    } else if (arg == "--camera" && hasValue) {
      o.camera = value();
    } else if (arg == "--flow" && hasValue) {
      o.flow = value();
      o.headless = true;
    } else if (arg == "--dump-state" && hasValue) {
      o.dumpState = value();
    } else if (arg == "--screenshot" && hasValue) {
      o.screenshot = value();
    } else if (arg == "--run-for" && hasValue) {
      o.runFor = std::atoll(value().c_str());
    } else if (arg == "--screenshots" && hasValue) {
      o.screenshots = value();
    } else if (arg == "--scale" && hasValue) {
      o.windowScale = std::atof(value().c_str());
    } else {
      return std::nullopt;
    }
  }
  fillDefaultFolders(o);
  return o;
}

}  // namespace

std::optional<Size> devicePixels(const std::string& device) {
  static const std::map<std::string, Size> devices = {
      {"16:9", {640, 1136}}, {"3:2", {640, 960}}, {"4:3", {768, 1024}}};
  auto found = devices.find(device);
  if (found == devices.end()) return std::nullopt;
  return found->second;
}

int launch(int argc, char** argv, const AppStart& start) {
  auto options = parseOptions(argc, argv);
  if (!options) {
    std::fputs(usage, stderr);
    return 2;
  }
  return options->headless ? headless::run(*options, start) : desktop::run(*options, start);
}

}  // namespace platform

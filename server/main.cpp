// zolbi-content-server: the content server stand-in as a program of its own. Runs until
// interrupted (Ctrl-C or SIGTERM).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "server/content_server.h"

namespace {

// Runs the content server as a command-line program. The options are read into Options, completed
// with a default data file and turned into a ServerConfig; main then starts the server, reports
// the address and sleeps until a signal asks it to stop. Wrong options end it with status 2, a
// failed start with 1 and a normal stop with 0.
constexpr const char* kUsage =
    "usage: zolbi-content-server [--port N] [--bind ADDRESS] [--content DIR] [--data FILE]\n"
    "                            [--now \"YYYY-MM-DD HH:MM[:SS]\"] [--schedule on|off]\n"
    "                            [--test-mode on|off]\n"
    "  --port     port to listen on (default 8080; 0 picks a free port)\n"
    "  --bind     address to listen on (default 127.0.0.1)\n"
    "  --content  content folder (default: the sample content of the build)\n"
    "  --data     SQLite file for entries and registrations (default in the XDG data folder)\n"
    "  --now      Taipei time the server's clock starts from (default: the real time)\n"
    "  --schedule announce this broadcast week to the app (default on)\n"
    "  --test-mode the app's test mode (default: as the content has it; the sample content: off)\n";

struct Options {
  int port = 8080;
  std::string bind = "127.0.0.1";
  std::filesystem::path content = server::sampleContentFolder();
  std::filesystem::path data;
  std::optional<server::WallSeconds> now;
  bool announceWeek = true;
  std::optional<bool> testMode;
};

std::filesystem::path defaultDataFile() {
  std::filesystem::path folder;
  // A variable that is set but empty counts as unset, so the path never starts from an empty
  // folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    folder = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = std::filesystem::path(home) / ".local" / "share";
  } else {
    folder = std::filesystem::temp_directory_path();
  }
  return folder / "zolbi-dedu" / "content-server.sqlite";
}

bool isOption(std::string_view name) {
  // A name added here needs its own branch in readOptions, whose last branch treats whatever is
  // left as --now.
  for (auto option :
       {"--port", "--bind", "--content", "--data", "--now", "--schedule", "--test-mode"}) {
    if (name == option) return true;
  }
  return false;
}

// Reads the options; false with a message on stderr when they are wrong.
bool readOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    // Returns false without an error line, so main prints just the usage.
    if (name == "--help") return false;
    if (!isOption(name)) {
      std::fprintf(stderr, "zolbi-content-server: unknown option %s\n", argv[i]);
      return false;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "zolbi-content-server: %s needs a value\n", argv[i]);
      return false;
    }
    std::string value = argv[++i];
    if (name == "--port") {
      char* end = nullptr;
      long port = std::strtol(value.c_str(), &end, 10);
      // strtol stops at the first character it can't use, so "80x" leaves *end at 'x' and is
      // refused. An empty value leaves *end at the terminator and needs its own test; a number too
      // large for long is clamped and fails the range check.
      if (value.empty() || *end || port < 0 || port > 65535) {
        std::fprintf(stderr,
                     "zolbi-content-server: --port takes a number from 0 to 65535, not %s\n",
                     value.c_str());
        return false;
      }
      options.port = int(port);
    } else if (name == "--bind") {
      options.bind = value;
    } else if (name == "--content") {
      options.content = value;
    } else if (name == "--data") {
      options.data = value;
    } else if (name == "--schedule" || name == "--test-mode") {
      if (value != "on" && value != "off") {
        // `i` already points at the value, so the option's name is one back.
        std::fprintf(stderr, "zolbi-content-server: %s takes on or off\n", argv[i - 1]);
        return false;
      }
      if (name == "--schedule") {
        options.announceWeek = value == "on";
      } else {
        options.testMode = value == "on";
      }
    } else {
      options.now = server::readTaipeiMoment(value);
      if (!options.now) {
        std::fprintf(stderr, "zolbi-content-server: --now takes a Taipei time, not %s\n",
                     value.c_str());
        return false;
      }
    }
  }
  return true;
}

server::WallSeconds systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!readOptions(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // An empty --data value also ends up here and gets the default.
  if (options.data.empty()) options.data = defaultDataFile();
  // The members are filled by position, so this order must follow their declaration in
  // ServerConfig.
  server::ServerConfig config{
      options.content, options.data, {server::generatedContentFolder()}, {}, options.announceWeek};
  if (options.now) {
    // The clock starts at the given moment and runs on from there: if the system reads 1000 and
    // --now means 400, the offset is -600, and ten seconds later the clock gives 410. The lambda
    // copies the offset because it outlives this block.
    server::WallSeconds offset = *options.now - systemSeconds();
    config.clock = [offset] { return systemSeconds() + offset; };
  }

  // The signals are waited for below, not handled asynchronously.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // Must come before the server starts: new threads inherit the mask, and a thread with these
  // signals unblocked could receive one and end the process before sigwait sees it.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  server::ContentServer contentServer(config);
  auto started = contentServer.start(options.bind, options.port);
  if (!started.ok()) {
    std::fprintf(stderr, "zolbi-content-server: %s\n", started.error.c_str());
    return 1;
  }
  // Without --test-mode nothing is set, which leaves the content's own value in force.
  if (options.testMode) contentServer.setTestMode(*options.testMode);
  std::printf("zolbi-content-server listening on http://%s:%d (content %s, data %s)\n",
              options.bind.c_str(), started.port, options.content.c_str(), options.data.c_str());
  // When stdout is a pipe or file it is buffered, and the line would otherwise stay unseen while
  // the program waits below.
  std::fflush(stdout);
  int received = 0;
  sigwait(&signals, &received);
  contentServer.stop();
  return 0;
}

#include "platform/headless/folder_on_signal.h"

#include <pthread.h>
#include <unistd.h>
#include <csignal>
#include <thread>

namespace platform::headless {

namespace {

bool ignoredAtStart(int signal) {
  struct sigaction action {};
  sigaction(signal, nullptr, &action);
  return action.sa_handler == SIG_IGN;
}

// Removes the folder, again when a write of the run made a file in it meanwhile.
void removeFolder(const std::filesystem::path& folder) {
  for (int attempt = 0; attempt < 10; ++attempt) {
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (!std::filesystem::exists(folder, error)) return;
  }
}

// Blocks the signals not ignored at start; false when both are ignored.
bool blockEndSignals(sigset_t& signals) {
  sigemptyset(&signals);
  bool watched = false;
  for (int signal : {SIGTERM, SIGINT}) {
    if (ignoredAtStart(signal)) continue;
    sigaddset(&signals, signal);
    watched = true;
  }
  if (watched) pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return watched;
}

}  // namespace

void holdEndSignals() {
  sigset_t signals;
  blockEndSignals(signals);
}

void removeOnSignal(const std::filesystem::path& folder) {
  sigset_t signals;
  if (!blockEndSignals(signals)) return;
  // The watcher waits for a signal for the rest of the process; a normal exit ends it there.
  std::thread([signals, folder] {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) return;
    removeFolder(folder);
    _exit(128 + signal);
  }).detach();
}

}  // namespace platform::headless

// A headless run's own folder (made when no --documents is given) goes at SIGTERM and SIGINT
// as it goes at a normal exit, so a test runner or a Ctrl-C leaves nothing behind.
#pragma once

#include <filesystem>

namespace platform::headless {

// Holds SIGTERM and SIGINT back until removeOnSignal watches them. Call before the folder is
// made: a signal that comes meanwhile then waits for the watcher, which removes the folder,
// instead of ending the process with the folder left behind.
void holdEndSignals();

// From now on SIGTERM and SIGINT remove the folder and end the process with 128 + the signal.
// Call before any other thread starts, so that every thread leaves both signals to the watcher.
// A signal ignored when the process started stays ignored.
void removeOnSignal(const std::filesystem::path& folder);

}  // namespace platform::headless

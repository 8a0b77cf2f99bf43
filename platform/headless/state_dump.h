// The state dump: what the app believes, as JSON, for testers and tests.
#pragma once

#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/json.h"

namespace platform::headless {

// The current scene, open alerts, the display objects that have ids, analytics events,
// sounds played, addresses opened, and every section the app added to its automation.
Json stateDump(Engine& engine);

// Writes the state dump to `file`; false when it cannot be written.
bool writeStateDump(Engine& engine, const std::filesystem::path& file);

}  // namespace platform::headless

// Runs a batch of independent jobs on the calling thread and a few worker threads at once.
#pragma once

#include <cstddef>
#include <functional>

namespace platform::render {

// Calls job(0) .. job(count - 1), each once, spread over at most as many threads as the
// machine has cores, and returns when all have run. The jobs must not share state.
void sideBySide(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace platform::render

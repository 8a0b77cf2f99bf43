#include "platform/render/internal/side_by_side.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace platform::render {

void sideBySide(std::size_t count, const std::function<void(std::size_t)>& job) {
  // Most draws have nothing new to decode, and one job needs no helper.
  if (count <= 1) {
    if (count == 1) job(0);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < count; i = next++) job(i);
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> helpers;
  for (std::size_t i = 1; i < std::min(count, cores); ++i) helpers.emplace_back(work);
  work();
  for (auto& helper : helpers) helper.join();
}

}  // namespace platform::render

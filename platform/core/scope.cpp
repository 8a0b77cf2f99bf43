/*
 * Closing moves the cleanups out and expires the old tokens before the first cleanup runs.
 */
#include "platform/core/scope.h"

namespace platform {

void Scope::close() {
  auto cleanups = std::move(cleanups_);
  cleanups_.clear();
  alive_ = std::make_shared<int>(0);
  for (auto& cleanup : cleanups) cleanup();
}

Scope::Token appToken() {
  static const auto forever = std::make_shared<const int>(0);
  return forever;
}

}  // namespace platform

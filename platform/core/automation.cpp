/*
 * Answers automation's reads by running the registered callbacks at the time of the call; an
 * unknown section or an absent reader gives nothing.
 */
#include "platform/core/automation.h"

namespace platform {

std::optional<Json> Automation::section(const std::string& name) const {
  auto found = sections_.find(name);
  if (found == sections_.end()) return std::nullopt;
  return found->second();
}

std::optional<Json> Automation::value(const std::string& key) const {
  if (!valueReader_) return std::nullopt;
  return valueReader_(key);
}

}  // namespace platform

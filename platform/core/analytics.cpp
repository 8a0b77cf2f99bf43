/*
 * Records each event name, then passes it to the sink, if set.
 */
#include "platform/core/analytics.h"

namespace platform {

void Analytics::logEvent(const std::string& name) {
  events_.push_back(name);
  if (sink_) sink_(name);
}

}  // namespace platform

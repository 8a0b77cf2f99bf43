// The analytics service: started once with an application key, then events logged by name.
// This build's service is the content server's stand-in: each event is also posted to the
// service address given at start (the engine does the posting).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/timers.h"

namespace platform {

class Analytics {
 public:
  using Sink = std::function<void(const std::string& event)>;

  void start(const std::string& applicationKey, std::string serviceUrl = "") {
    key_ = applicationKey;
    serviceUrl_ = std::move(serviceUrl);
    started_ = true;
  }
  bool started() const { return started_; }
  const std::string& applicationKey() const { return key_; }
  const std::string& serviceUrl() const { return serviceUrl_; }
  // Events logged before start are kept too: the log never loses one.
  void logEvent(const std::string& name);
  const std::vector<std::string>& events() const { return events_; }
  // Where events go besides the record.
  void setSink(Sink sink) { sink_ = std::move(sink); }

 private:
  std::string key_;
  std::string serviceUrl_;
  bool started_ = false;
  std::vector<std::string> events_;
  Sink sink_;
};

}  // namespace platform

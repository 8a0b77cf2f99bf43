// An engine on the headless host with the curl network, in a fresh folder of its own, driven
// frame by frame the way the headless runner does: barrier, then virtual time, then the frame.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/headless/headless_host.h"
#include "platform/net/transfer.h"

namespace nettest {

class NetEngine {
 public:
  explicit NetEngine(platform::net::Trust trust = {});
  ~NetEngine();
  NetEngine(const NetEngine&) = delete;
  NetEngine& operator=(const NetEngine&) = delete;

  platform::Engine& engine() { return *engine_; }
  platform::headless::HeadlessHost& host() { return host_; }
  platform::Network& network() { return engine_->network(); }
  platform::Files& files() { return engine_->files(); }
  platform::Millis now() const { return host_.appMillis(); }

  void frame();
  // Runs frames until `done` holds or `limit` ms of virtual time have passed; true if it holds.
  bool runUntil(const std::function<bool()>& done, platform::Millis limit = 30000);

  // Sends and runs frames until the completion arrives; nothing when it never does.
  std::optional<platform::HttpResponse> fetch(platform::HttpRequest request);
  std::optional<platform::DownloadResult> fetch(platform::DownloadRequest request);

 private:
  std::filesystem::path folder_;
  platform::headless::HeadlessHost host_;
  std::unique_ptr<platform::Engine> engine_;
  std::int64_t frames_ = 0;
};

}  // namespace nettest

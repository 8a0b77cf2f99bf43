/*
 * Lets a test wait for real curl transfers by running engine frames against a virtual clock. Each
 * fetch starts a transfer and hands a condition to runUntil, which calls frame until the
 * completion has filled the result or the virtual time limit is reached. The network is set to
 * deliver at the frame barrier, which frame runs first, so a test that stops running frames
 * receives nothing.
 */
#include "tests/net/net_engine.h"

#include <stdlib.h>

#include "platform/net/curl_network.h"

namespace nettest {

namespace {

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-net-XXXXXX").string();
  // mkdtemp overwrites the X's in place, hence the mutable string, and the folder's path is read
  // from it only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return {};
  std::filesystem::path folder(pattern);
  for (const char* sub : {"documents", "temporary", "resources"}) {
    std::filesystem::create_directories(folder / sub);
  }
  return folder;
}

constexpr std::int64_t kStartUtc = 1709224200;  // 2024-03-01T00:30:00 in Taipei

}  // namespace

NetEngine::NetEngine(platform::net::Trust trust) : folder_(freshFolder()), host_(kStartUtc) {
  engine_ = std::make_unique<platform::Engine>(
      host_, platform::EngineConfig{.documents = folder_ / "documents",
                                    .temporary = folder_ / "temporary",
                                    .resources = folder_ / "resources"});
  // The network is built on the engine, so it can be attached only once the engine exists.
  engine_->setNetwork(
      platform::net::makeCurlNetwork(*engine_, platform::net::Delivery::atFrameBarrier,
                                     platform::net::CurlLoading::atOnce, std::move(trust)));
}

NetEngine::~NetEngine() {
  // The engine goes first, so that nothing of it still uses the folder while it is deleted. The
  // error code overload keeps a failed removal from throwing out of the destructor.
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void NetEngine::frame() {
  engine_->runFrameBarriers();
  ++frames_;
  // Multiplying before dividing keeps rounding from piling up: frames 1, 2 and 3 stand at 33, 66
  // and 100 ms, and 30 frames make exactly 1000.
  host_.setClock(frames_ * 100 / 3);
  engine_->frame();
}

bool NetEngine::runUntil(const std::function<bool()>& done, platform::Millis limit) {
  const platform::Millis end = now() + limit;
  // The condition is tested before the limit, so one met by the very last frame still counts, and
  // one that already holds runs no frame.
  while (!done()) {
    if (now() >= end) return false;
    frame();
  }
  return true;
}

std::optional<platform::HttpResponse> NetEngine::fetch(platform::HttpRequest request) {
  // Owned here, so that a completion that never came cannot outlive this call.
  platform::Scope owner;
  std::optional<platform::HttpResponse> response;
  network().request(
      std::move(request), [&](const platform::HttpResponse& r) { response = r; }, owner.token());
  // The returned bool can be dropped: after a timeout the optional is still empty, which tells the
  // caller the same.
  runUntil([&] { return response.has_value(); });
  return response;
}

std::optional<platform::DownloadResult> NetEngine::fetch(platform::DownloadRequest request) {
  platform::Scope owner;
  std::optional<platform::DownloadResult> result;
  network().download(
      std::move(request), [&](const platform::DownloadResult& r) { result = r; }, owner.token());
  runUntil([&] { return result.has_value(); });
  return result;
}

}  // namespace nettest

// The network layer on libcurl: one worker thread runs every transfer; completions are
// posted to the event queue. Time-outs count on the app clock (virtual in headless), checked
// every frame while transfers are pending; curl's own clock is only a generous safety net.
// In headless runs the frame barrier waits for transfers in flight, so a loopback answer
// arrives at the same virtual moment on every run.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "platform/core/engine.h"
#include "platform/core/network.h"
#include "platform/net/transfer.h"
#include "platform/net/transfer_worker.h"

namespace platform::net {

class CurlNetwork final : public Network {
 public:
  struct Wiring {
    EventQueue& events;
    Files& files;
    std::function<Millis()> clock;  // the app clock
    std::function<bool()> connected;
    // Registers a per-frame listener; the network listens only while transfers are pending,
    // so an idle app stays idle.
    std::function<void(std::function<void()>, Scope::Token)> onFrame;
    CurlLoading loading = CurlLoading::atOnce;
  };

  // Frame barrier bounds, in real time: a transfer with no new bytes for this long is not
  // waited for again (it runs into its time-out on the app clock) ...
  static constexpr RealClock::duration kIdleGiveUp = std::chrono::milliseconds(200);
  // ... and one frame never waits longer than this, however steadily bytes trickle in.
  static constexpr RealClock::duration kFrameWaitBound = std::chrono::milliseconds(500);

  explicit CurlNetwork(Wiring wiring);
  ~CurlNetwork() override;

  void request(HttpRequest request, RequestDone done, Scope::Token owner) override;
  void download(DownloadRequest request, DownloadDone done, Scope::Token owner) override;
  void cancelDownloads(const Scope::Token& owner) override;
  void cancelAllDownloads() override;
  std::size_t inFlight() const override { return pending_.size(); }

  // The headless frame barrier (event thread): waits until every transfer in flight has
  // ended and queued its completion, or has been idle too long, or the frame's bound is up.
  void awaitTransfers();
  // Event thread, every frame while transfers are pending: fails the transfers whose time-out
  // has passed on the app clock and drops the downloads whose owner has closed.
  void checkTimeouts();

  // Expires when this network goes; the engine's barrier holds it.
  std::weak_ptr<const int> lifetime() const { return lifetime_; }

 private:
  struct Pending {
    std::shared_ptr<TransferState> state;
    Millis deadline = 0;
    Scope::Token owner;
    RequestDone requestDone;    // for requests
    DownloadDone downloadDone;  // for downloads
    std::string fileName;       // for downloads
  };

  void begin(TransferJob job, Pending pending);
  // Settles a pending transfer from the event thread; true when the worker had not yet.
  bool settleHere(std::uint64_t id);
  void listenToFrames();
  void cancelDownloadsOf(const std::function<bool(const Pending&)>& chosen);
  void forget(std::map<std::uint64_t, Pending>::iterator entry);
  void deliver(TransferEnd end);
  static void call(const Pending& pending, const TransferEnd& end);

  // Worker thread.
  void ended(TransferEnd end);
  void store(TransferEnd& end);
  void post(TransferEnd end);

  EventQueue& events_;
  Files& files_;
  std::function<Millis()> clock_;
  std::function<bool()> connected_;
  std::function<void(std::function<void()>, Scope::Token)> onFrame_;

  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  const Scope::Token lifetimeToken_ = lifetime_;  // read by the worker: never reassigned
  std::map<std::uint64_t, Pending> pending_;      // event thread only
  std::uint64_t nextId_ = 1;
  Scope frameListening_;
  bool listening_ = false;

  std::mutex barrierMutex_;
  std::condition_variable transferFinished_;

  TransferWorker worker_;  // last: it stops first
};

// Wires the curl network to the engine: its queue, files, app clock, connectivity, frame
// listeners and the headless frame barrier (which the desktop backend never runs).
std::unique_ptr<Network> makeCurlNetwork(Engine& engine, CurlLoading loading = CurlLoading::atOnce);

}  // namespace platform::net

// The network layer on libcurl: one worker thread runs every transfer; completions are
// posted to the event queue. Time-outs count on the app clock (virtual in headless), checked
// every frame while transfers are pending; curl's own clock is only a generous safety net.
// In headless runs the frame barrier waits for transfers in flight and hands their completions
// over in the order the transfers began, so loopback answers arrive at the same virtual moment,
// in the same order, on every run.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/network.h"
#include "platform/net/transfer.h"
#include "platform/net/transfer_worker.h"

namespace platform::net {

// How completions reach the event queue: as soon as each transfer ends (the desktop, on real
// time), or held for the headless frame barrier, which hands over all that ended before it in
// the order their transfers began.
enum class Delivery { asTheyCome, atFrameBarrier };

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
    // The debug console, where every failed transfer writes its address and reason.
    std::function<void(const std::string&)> log;
    CurlLoading loading = CurlLoading::atOnce;
    Delivery delivery = Delivery::asTheyCome;
    Trust trust;
    // Seconds added to every answer's Date (Host::worldShiftSeconds).
    std::function<std::int64_t()> worldShift = [] { return std::int64_t{0}; };
  };

  // Frame barrier bounds, in real time. A transfer is waited for until its answer begins, and
  // again from when every byte is in until its completion is ready; a loopback server on the
  // busiest machine begins far sooner, so only a server that never answers costs this much ...
  static constexpr RealClock::duration kAnswerWait = std::chrono::seconds(5);
  // ... once its answer has begun, a transfer with no new bytes for this long is held back by
  // the server on purpose (a stall, a delay) and is not waited for again: it runs into its
  // time-out on the app clock ...
  static constexpr RealClock::duration kIdleGiveUp = std::chrono::milliseconds(400);
  // ... and however steadily bytes trickle in, one frame waits no longer than this for them.
  static constexpr RealClock::duration kFrameWaitBound = std::chrono::seconds(1);

  explicit CurlNetwork(Wiring wiring);
  ~CurlNetwork() override;

  void request(HttpRequest request, RequestDone done, Scope::Token owner) override;
  void download(DownloadRequest request, DownloadDone done, Scope::Token owner) override;
  void cancelDownloads(const Scope::Token& owner) override;
  void cancelAllDownloads() override;
  std::size_t inFlight() const override { return pending_.size(); }

  // The headless frame barrier (event thread): waits until every transfer in flight has ended
  // or run past its bound for the stage it is in, then queues the completions that came.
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
    std::string address;        // as asked, for the console
  };

  void begin(TransferJob job, Pending pending);
  // Settles a pending transfer from the event thread; true when the worker had not yet.
  bool settleHere(std::uint64_t id);
  void listenToFrames();
  void cancelDownloadsOf(const std::function<bool(const Pending&)>& chosen);
  void forget(std::map<std::uint64_t, Pending>::iterator entry);
  void deliver(TransferEnd end);
  void call(const Pending& pending, const TransferEnd& end) const;

  // Worker thread.
  void ended(TransferEnd end);
  // Whether a download's bytes are the picture it asks for; bytes the same as the last ones
  // checked for the same size and stored under the file's name (the home screen's picture,
  // every round) are not decoded again.
  bool holdsExpectedPicture(const TransferEnd& end);
  void store(TransferEnd& end);
  void post(TransferEnd end);
  void queue(TransferEnd end);
  // Event thread, holding the stage signal's lock: queues the held completions by transfer.
  void handOverArrived();

  EventQueue& events_;
  Files& files_;
  std::function<Millis()> clock_;
  std::function<bool()> connected_;
  std::function<void(const std::string&)> log_;
  std::function<void(std::function<void()>, Scope::Token)> onFrame_;
  std::function<std::int64_t()> worldShift_;
  const Delivery delivery_;

  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  const Scope::Token lifetimeToken_ = lifetime_;  // read by the worker: never reassigned
  std::map<std::uint64_t, Pending> pending_;      // event thread only
  std::uint64_t nextId_ = 1;
  Scope frameListening_;
  bool listening_ = false;

  struct CheckedPicture {
    PictureSize size;
    std::string bytes;
  };
  std::map<std::string, CheckedPicture, std::less<>> checkedPictures_;  // worker thread only

  const std::shared_ptr<StageSignal> stageSignal_ = std::make_shared<StageSignal>();
  std::vector<TransferEnd> arrived_;  // held for the barrier, under the stage signal's lock

  TransferWorker worker_;  // last: it stops first
};

// Wires the curl network to the engine: its queue, files, app clock, connectivity and frame
// listeners and debug console, and with `Delivery::atFrameBarrier` (the headless host) the frame
// barrier.
std::unique_ptr<Network> makeCurlNetwork(Engine& engine, Delivery delivery,
                                         CurlLoading loading = CurlLoading::atOnce,
                                         Trust trust = {});

}  // namespace platform::net

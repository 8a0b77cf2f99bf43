#include "platform/net/curl_network.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/net/png_check.h"

namespace platform::net {

namespace {

bool sameOwner(const Scope::Token& a, const Scope::Token& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

TransferEnd failedEnd(TransferJob job, std::string error) {
  return TransferEnd{.job = std::move(job), .failed = true, .error = std::move(error)};
}

}  // namespace

CurlNetwork::CurlNetwork(Wiring wiring)
    : events_(wiring.events),
      files_(wiring.files),
      clock_(std::move(wiring.clock)),
      connected_(std::move(wiring.connected)),
      onFrame_(std::move(wiring.onFrame)),
      worker_([this](TransferEnd end) { ended(std::move(end)); }, wiring.loading) {}

CurlNetwork::~CurlNetwork() = default;

void CurlNetwork::request(HttpRequest request, RequestDone done, Scope::Token owner) {
  TransferJob job{.request = std::move(request)};
  begin(std::move(job), Pending{.owner = std::move(owner), .requestDone = std::move(done)});
}

void CurlNetwork::download(DownloadRequest request, DownloadDone done, Scope::Token owner) {
  std::string fileName = request.fileName;
  TransferJob job{.request = HttpRequest{.url = request.url,
                                         .timeout = request.timeout,
                                         .maxBytes = DownloadRequest::kMaxBytes},
                  .download = std::move(request)};
  begin(std::move(job), Pending{.owner = std::move(owner),
                                .downloadDone = std::move(done),
                                .fileName = std::move(fileName)});
}

void CurlNetwork::begin(TransferJob job, Pending pending) {
  job.id = nextId_++;
  job.state = std::make_shared<TransferState>();
  pending.state = job.state;
  pending.deadline = clock_() + std::max<Millis>(job.request.timeout, 0);
  pending_.emplace(job.id, std::move(pending));
  listenToFrames();
  // Failures known before any byte is sent still arrive through the queue, like any other.
  std::optional<std::string> refused;
  if (!connected_()) refused = "no network connection";
  if (job.download && !Files::isPlainName(job.download->fileName)) {
    refused = "not a plain file name";
  }
  if (refused) {
    job.state->claim();
    job.state->finished = true;
    return post(failedEnd(std::move(job), *refused));
  }
  worker_.start(std::move(job));
}

void CurlNetwork::listenToFrames() {
  if (listening_) return;
  listening_ = true;
  onFrame_([this] { checkTimeouts(); }, frameListening_.token());
}

void CurlNetwork::forget(std::map<std::uint64_t, Pending>::iterator entry) {
  pending_.erase(entry);
  if (pending_.empty() && listening_) {
    frameListening_.close();
    listening_ = false;
  }
}

bool CurlNetwork::settleHere(std::uint64_t id) {
  if (!pending_.at(id).state->claim()) return false;
  worker_.abort(id);
  return true;
}

void CurlNetwork::cancelDownloads(const Scope::Token& owner) {
  cancelDownloadsOf([&owner](const Pending& pending) { return sameOwner(pending.owner, owner); });
}

void CurlNetwork::cancelAllDownloads() {
  cancelDownloadsOf([](const Pending&) { return true; });
}

void CurlNetwork::cancelDownloadsOf(const std::function<bool(const Pending&)>& chosen) {
  std::vector<std::uint64_t> cancelled;
  for (const auto& [id, pending] : pending_) {
    if (pending.downloadDone && chosen(pending)) cancelled.push_back(id);
  }
  // A download the worker is already storing cannot be held back; its completion is dropped.
  for (std::uint64_t id : cancelled) {
    settleHere(id);
    forget(pending_.find(id));
  }
}

void CurlNetwork::checkTimeouts() {
  const Millis now = clock_();
  std::vector<std::pair<Pending, TransferEnd>> timedOut;
  for (auto entry = pending_.begin(); entry != pending_.end();) {
    auto current = entry++;
    const Pending& pending = current->second;
    const bool ownerGone = pending.downloadDone && !alive(pending.owner);
    if (!(ownerGone || now >= pending.deadline) || !settleHere(current->first)) continue;
    if (!ownerGone) {
      timedOut.emplace_back(pending, failedEnd(TransferJob{.id = current->first}, "timed out"));
    }
    forget(current);
  }
  // Called only now, since a completion may start new transfers.
  for (const auto& [pending, end] : timedOut) call(pending, end);
}

void CurlNetwork::deliver(TransferEnd end) {
  auto entry = pending_.find(end.job.id);
  if (entry == pending_.end()) return;  // cancelled meanwhile
  const Pending pending = std::move(entry->second);
  forget(entry);
  call(pending, end);
}

void CurlNetwork::call(const Pending& pending, const TransferEnd& end) {
  if (!alive(pending.owner)) return;
  if (pending.requestDone) {
    pending.requestDone(
        HttpResponse{.transportFailed = end.failed, .body = end.body, .error = end.error});
  } else {
    pending.downloadDone(
        DownloadResult{.ok = !end.failed, .fileName = pending.fileName, .error = end.error});
  }
}

void CurlNetwork::awaitTransfers() {
  const RealClock::time_point frameEnd = RealClock::now() + kFrameWaitBound;
  std::unique_lock lock(barrierMutex_);
  for (;;) {
    const RealClock::time_point now = RealClock::now();
    std::optional<RealClock::time_point> wakeAt;
    for (const auto& [id, pending] : pending_) {
      const RealClock::time_point idleFrom = pending.state->lastProgressTime() + kIdleGiveUp;
      if (pending.state->finished || idleFrom <= now) continue;
      wakeAt = std::min(wakeAt.value_or(idleFrom), idleFrom);
    }
    if (!wakeAt || now >= frameEnd) return;
    transferFinished_.wait_until(lock, std::min(*wakeAt, frameEnd));
  }
}

void CurlNetwork::ended(TransferEnd end) {
  const std::shared_ptr<TransferState> state = end.job.state;
  state->touch();
  if (end.job.download && !end.failed) {
    const auto& expected = end.job.download->expectedPicture;
    if (expected && !isPngOfSize(end.body, *expected)) {
      end = failedEnd(std::move(end.job), "not a PNG picture of the expected size");
    }
  }
  if (state->claim()) {
    if (end.job.download && !end.failed) store(end);
    post(std::move(end));
  }
  {
    std::lock_guard lock(barrierMutex_);
    state->finished = true;
  }
  transferFinished_.notify_all();
}

void CurlNetwork::store(TransferEnd& end) {
  // A picture fetched again unchanged (the home screen's every round) is not written again.
  if (!files_.writeChanged(Folder::Temporary, end.job.download->fileName, end.body)) {
    end.failed = true;
    end.error = "cannot store the file";
  }
  end.body.clear();
}

void CurlNetwork::post(TransferEnd end) {
  events_.post([this, token = lifetimeToken_, end = std::move(end)]() mutable {
    if (alive(token)) deliver(std::move(end));
  });
}

std::unique_ptr<Network> makeCurlNetwork(Engine& engine, CurlLoading loading) {
  auto network = std::make_unique<CurlNetwork>(CurlNetwork::Wiring{
      .events = engine.events(),
      .files = engine.files(),
      .clock = [&engine] { return engine.now(); },
      .connected = [&engine] { return engine.system().networkConnected(); },
      .onFrame = [&engine](std::function<void()> listener,
                           Scope::Token owner) { engine.onFrame(std::move(listener), owner); },
      .loading = loading});
  engine.addFrameBarrier([lifetime = network->lifetime(), raw = network.get()] {
    if (!lifetime.expired()) raw->awaitTransfers();
  });
  return network;
}

}  // namespace platform::net

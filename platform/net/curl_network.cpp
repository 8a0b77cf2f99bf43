/*
 * Turns requests and downloads into jobs for the worker thread and brings each result back to its
 * caller through the event queue. The event thread files a pending entry under a fresh id and
 * starts the job; the worker checks and stores what came, then posts the end, and the event thread
 * finds the entry by id and calls its completion. Either thread may settle a transfer, and
 * whichever claims its shared state first decides the result. The pending entries belong to the
 * event thread alone, while completions held for the frame barrier are guarded by the stage
 * signal's mutex.
 */
#include "platform/net/curl_network.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/net/png_check.h"

namespace platform::net {

namespace {

// Tokens match when neither orders before the other, which compares ownership without locking, so
// an expired owner still matches itself.
bool sameOwner(const Scope::Token& a, const Scope::Token& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}

// How many checked pictures' bytes are kept to recognise them when they come again.
constexpr std::size_t kCheckedPicturesKept = 8;

// An address as the console shows it: a query may carry a token.
std::string withoutQuery(const std::string& address) {
  // With neither mark present the search gives npos and the whole address is kept; "a.png?t=1"
  // becomes "a.png".
  return address.substr(0, address.find_first_of("?#"));
}

// The job travels along because its id is what finds the pending entry again.
TransferEnd failedEnd(TransferJob job, std::string error) {
  return TransferEnd{.job = std::move(job), .failed = true, .error = std::move(error)};
}

// Until when the frame barrier waits for a transfer in its present stage; nothing once it is
// finished.
std::optional<RealClock::time_point> waitedUntil(const TransferState& state,
                                                 RealClock::time_point frameStart) {
  const RealClock::time_point last = state.lastProgressTime();
  switch (state.stage()) {
    case TransferStage::sent:
    case TransferStage::answered:
      return last + CurlNetwork::kAnswerWait;
    case TransferStage::answering:
      // With the frame begun at 0 ms, bytes last seen at 300 ms give 700 ms; bytes at 900 ms would
      // give 1300, which the frame's bound cuts to 1000.
      return std::min(last + CurlNetwork::kIdleGiveUp, frameStart + CurlNetwork::kFrameWaitBound);
    case TransferStage::finished:
      break;
  }
  return std::nullopt;
}

}  // namespace

CurlNetwork::CurlNetwork(Wiring wiring)
    : events_(wiring.events),
      files_(wiring.files),
      clock_(std::move(wiring.clock)),
      connected_(std::move(wiring.connected)),
      log_(std::move(wiring.log)),
      onFrame_(std::move(wiring.onFrame)),
      worldShift_(std::move(wiring.worldShift)),
      delivery_(wiring.delivery),
      worker_([this](TransferEnd end) { ended(std::move(end)); }, wiring.loading,
              std::move(wiring.trust)) {}

// Members go in reverse order of declaration, so the worker is destroyed while everything its
// callback uses still exists.
CurlNetwork::~CurlNetwork() = default;

void CurlNetwork::request(HttpRequest request, RequestDone done, Scope::Token owner) {
  TransferJob job{.request = std::move(request)};
  begin(std::move(job), Pending{.owner = std::move(owner), .requestDone = std::move(done)});
}

void CurlNetwork::download(DownloadRequest request, DownloadDone done, Scope::Token owner) {
  std::string fileName = request.fileName;
  // Members are initialised in the order written, so the address and time-out are copied before
  // the last one moves the request away.
  TransferJob job{.request = HttpRequest{.url = request.url,
                                         .timeout = request.timeout,
                                         .maxBytes = DownloadRequest::kMaxBytes,
                                         .redirects = Redirects::likeBrowser},
                  .download = std::move(request)};
  begin(std::move(job), Pending{.owner = std::move(owner),
                                .downloadDone = std::move(done),
                                .fileName = std::move(fileName)});
}

void CurlNetwork::begin(TransferJob job, Pending pending) {
  job.id = nextId_++;
  job.state = std::make_shared<TransferState>(stageSignal_);
  pending.state = job.state;
  pending.address = job.request.url;
  // A negative time-out counts as zero and is due at the next check. Begun at 1000 with a time-out
  // of 250, a transfer fails on the first frame at or after 1250.
  pending.deadline = clock_() + std::max<Millis>(job.request.timeout, 0);
  // Filed before the job can end, refused ones included, or deliver would take its completion for
  // a cancelled one.
  pending_.emplace(job.id, std::move(pending));
  listenToFrames();
  // Failures known before any byte is sent still arrive through the queue, like any other.
  std::optional<std::string> refused;
  if (!connected_()) refused = "no network connection";
  if (job.download && !Files::isPlainName(job.download->fileName)) {
    refused = "not a plain file name";
  }
  if (refused) {
    // Claimed here so that a time-out cannot settle it a second time before the queued failure is
    // delivered, and finished so that the frame barrier does not wait for it.
    job.state->claim();
    job.state->reach(TransferStage::finished);
    return post(failedEnd(std::move(job), *refused));
  }
  worker_.start(std::move(job));
}

void CurlNetwork::listenToFrames() {
  if (listening_) return;
  listening_ = true;
  onFrame_([this] { checkTimeouts(); }, frameListening_.token());
}

// Erases only this entry, so other iterators into the map stay valid. The last one to go also ends
// the frame listening, which the next begin starts again.
void CurlNetwork::forget(std::map<std::uint64_t, Pending>::iterator entry) {
  pending_.erase(entry);
  if (pending_.empty() && listening_) {
    frameListening_.close();
    listening_ = false;
  }
}

// The id must be pending, since at() throws otherwise. False means the transfer was already
// claimed and its end is on the way, so the worker is left alone.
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
  // The ids are gathered first because forget erases from the map this loop walks.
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
    // Stepped past before any erasing, since forget invalidates the current iterator.
    auto current = entry++;
    const Pending& pending = current->second;
    // Only downloads are dropped early for a closed owner; a plain request runs on, and its
    // completion is skipped in call.
    const bool ownerGone = pending.downloadDone && !alive(pending.owner);
    // The claim comes last, so it is tried only on entries that are due. If it is lost, the entry
    // stays for deliver to find.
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
  // Taken out and forgotten before the call, so a completion that starts or cancels transfers
  // meets a map without this one.
  const Pending pending = std::move(entry->second);
  forget(entry);
  call(pending, end);
}

void CurlNetwork::call(const Pending& pending, const TransferEnd& end) const {
  if (!alive(pending.owner)) return;
  // The transport's own reason (a certificate, a name, a refusal), which the app's line lacks.
  if (end.failed && log_)
    log_("Transfer of " + withoutQuery(pending.address) + " failed: " + end.error);
  if (pending.requestDone) {
    std::optional<std::int64_t> date;
    if (end.date) date = *end.date + worldShift_();
    pending.requestDone(HttpResponse{
        .transportFailed = end.failed, .body = end.body, .error = end.error, .date = date});
  } else {
    pending.downloadDone(
        DownloadResult{.ok = !end.failed, .fileName = pending.fileName, .error = end.error});
  }
}

void CurlNetwork::awaitTransfers() {
  const RealClock::time_point frameStart = RealClock::now();
  // Held while stages are read and completions handed over; the wait below releases it so that the
  // worker can post.
  std::unique_lock lock(stageSignal_->mutex);
  for (;;) {
    const RealClock::time_point now = RealClock::now();
    std::optional<RealClock::time_point> wakeAt;
    for (const auto& [id, pending] : pending_) {
      const std::optional<RealClock::time_point> until = waitedUntil(*pending.state, frameStart);
      if (!until || *until <= now) continue;
      // The earliest bound wins: with bounds 400 ms and 5 s away it sleeps at most 400 ms, then
      // looks at every transfer afresh and waits on for the second.
      wakeAt = std::min(wakeAt.value_or(*until), *until);
    }
    if (!wakeAt) return handOverArrived();
    stageSignal_->changed.wait_until(lock, *wakeAt);
  }
}

void CurlNetwork::ended(TransferEnd end) {
  // Kept apart because the end, and the job in it, are moved away before the last stage is
  // reached.
  const std::shared_ptr<TransferState> state = end.job.state;
  state->reach(TransferStage::answered);
  if (end.job.download && !end.failed && !holdsExpectedPicture(end)) {
    end = failedEnd(std::move(end.job), "not a PNG picture of the expected size");
  }
  // Claimed before storing, so a download that was cancelled or timed out first never writes its
  // file.
  if (state->claim()) {
    if (end.job.download && !end.failed) store(end);
    post(std::move(end));
  }
  // Reached only after the post, so once the barrier sees this stage the completion is already
  // among those it hands over.
  state->reach(TransferStage::finished);
}

bool CurlNetwork::holdsExpectedPicture(const TransferEnd& end) {
  const DownloadRequest& download = *end.job.download;
  if (!download.expectedPicture) return true;
  const PictureSize& size = *download.expectedPicture;
  auto checked = checkedPictures_.find(download.fileName);
  if (checked != checkedPictures_.end() && checked->second.size.width == size.width &&
      checked->second.size.height == size.height && checked->second.bytes == end.body) {
    return true;
  }
  return isPngOfSize(end.body, size);
}

void CurlNetwork::store(TransferEnd& end) {
  const DownloadRequest& download = *end.job.download;
  // A picture fetched again unchanged (the home screen's every round) is not written again.
  if (!files_.writeChanged(Folder::Temporary, download.fileName, end.body)) {
    end.failed = true;
    end.error = "cannot store the file";
    // Forgotten so that the next fetch of this name is decoded again rather than matched with
    // bytes whose storing failed.
    checkedPictures_.erase(download.fileName);
  } else if (download.expectedPicture) {
    // A list's thumbnails come once each: only a few pictures are worth keeping the bytes of.
    if (checkedPictures_.size() >= kCheckedPicturesKept) checkedPictures_.clear();
    checkedPictures_.insert_or_assign(
        download.fileName, CheckedPicture{*download.expectedPicture, std::move(end.body)});
  }
  // A download's caller gets the file name, not the bytes, so they need not travel through the
  // queue.
  end.body.clear();
}

// Runs on the worker from ended and on the event thread for refused transfers, hence the lock
// around the held list.
void CurlNetwork::post(TransferEnd end) {
  if (delivery_ == Delivery::asTheyCome) return queue(std::move(end));
  std::lock_guard lock(stageSignal_->mutex);
  arrived_.push_back(std::move(end));
}

void CurlNetwork::handOverArrived() {
  // Ids rise in the order transfers begin, so ends that came as 3, 1, 2 are queued as 1, 2, 3.
  std::sort(arrived_.begin(), arrived_.end(),
            [](const TransferEnd& a, const TransferEnd& b) { return a.job.id < b.job.id; });
  for (TransferEnd& end : arrived_) queue(std::move(end));
  arrived_.clear();
}

void CurlNetwork::queue(TransferEnd end) {
  // The event may run after the network is gone, so the token is checked before anything of it is
  // touched.
  events_.post([this, token = lifetimeToken_, end = std::move(end)]() mutable {
    if (alive(token)) deliver(std::move(end));
  });
}

std::unique_ptr<Network> makeCurlNetwork(Engine& engine, Delivery delivery, CurlLoading loading,
                                         Trust trust) {
  // The functions wired here hold references to the engine and its system, so the engine must
  // outlive the network.
  auto network = std::make_unique<CurlNetwork>(CurlNetwork::Wiring{
      .events = engine.events(),
      .files = engine.files(),
      .clock = [&engine] { return engine.now(); },
      .connected = [&engine] { return engine.system().networkConnected(); },
      .onFrame = [&engine](std::function<void()> listener,
                           Scope::Token owner) { engine.onFrame(std::move(listener), owner); },
      .log = [&system = engine.system()](const std::string& line) { system.log(line); },
      .loading = loading,
      .delivery = delivery,
      .trust = std::move(trust),
      .worldShift = [&engine] { return engine.worldShiftSeconds(); }});
  if (delivery != Delivery::atFrameBarrier) return network;
  // The engine keeps this barrier on its own, so the raw pointer is used only while the network's
  // lifetime has not expired.
  engine.addFrameBarrier([lifetime = network->lifetime(), raw = network.get()] {
    if (!lifetime.expired()) raw->awaitTransfers();
  });
  return network;
}

}  // namespace platform::net

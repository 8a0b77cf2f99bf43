// Start, stop and the stored records of the content server.
#include "server/content_server.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "server/internal/http_helpers.h"
#include "server/internal/routes.h"
#include "server/internal/services.h"

namespace server {
namespace {}  // namespace

struct ContentServer::Listener {
  explicit Listener(const ConnectionLimits& limits) : http(limits) {}
  GuardedServer http;
  std::thread thread;
  std::atomic<bool> ended{false};
  int port = 0;
};

std::filesystem::path sampleContentFolder() {
  return ZOLBI_SERVER_CONTENT;
}
std::filesystem::path generatedContentFolder() {
  return ZOLBI_SERVER_GENERATED;
}

WallSeconds ContentServer::Services::now() const {
  if (config.clock) return config.clock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

nlohmann::json ContentServer::Services::dataVersions() {
  WeekAnnouncement announcement;
  {
    // The week is copied under its own lock and the lock released before the content store takes
    // its mutex, so the two are not held together here.
    std::lock_guard lock(weekMutex);
    announcement = week;
  }
  return withWeek(content.document(documents::dataVersion), announcement, now());
}

ContentServer::ContentServer(ServerConfig config)
    : services_(std::make_unique<Services>(std::move(config))) {}

ContentServer::~ContentServer() {
  stop();
}

StartOutcome ContentServer::start(const std::string& bind, int port) {
  if (listener_) return {listener_->port, "already running"};
  if (std::string error = services_->database.open(services_->config.databaseFile);
      !error.empty()) {
    return {0, error};
  }
  services_->waiter.rearm();
  auto listener = std::make_unique<Listener>(services_->config.limits);
  httplib::Server& http = listener->http;
  // One request per connection (the guarded server's way): an idle kept-alive connection would
  // hold a worker and make stopping wait for it.
  http.set_tcp_nodelay(true);
  http.set_payload_max_length(kMaxRequestBytes);
  installRequestChecks(http, *services_);
  addAppRoutes(http, *services_);
  addAdminRoutes(http, *this, *services_);
  addStandinRoutes(http, *services_);
  addFileRoutes(http, *services_);
  listener->port =
      port == 0 ? http.bind_to_any_port(bind) : (http.bind_to_port(bind, port) ? port : -1);
  if (listener->port <= 0) {
    return {0, "cannot listen on " + bind + ":" + std::to_string(port) +
                   " (another server holds the port, or the address is not this machine's)"};
  }
  listener->thread = std::thread([&http, &ended = listener->ended] {
    http.listen_after_bind();
    ended = true;
  });
  // Stopping works only once the accepting loop runs, so start returns after it does.
  while (!http.is_running() && !listener->ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  listener_ = std::move(listener);
  return {listener_->port, ""};
}

void ContentServer::stop() {
  if (!listener_) return;
  // Open answers are ended first: the accepting loop waits for its worker threads when it shuts
  // down, so a stalled answer would otherwise hold up the join.
  services_->waiter.stopAll();
  listener_->http.stop();
  listener_->thread.join();
  listener_.reset();
}

int ContentServer::port() const {
  return listener_ ? listener_->port : 0;
}

void ContentServer::setFault(const std::string& path, const Fault& fault) {
  services_->faults.set(path, fault);
}

void ContentServer::clearFault(const std::string& path) {
  services_->faults.clear(path);
}

void ContentServer::clearFaults() {
  services_->faults.clearAll();
}

std::map<std::string, Fault> ContentServer::faults() const {
  return services_->faults.all();
}

// Still readable after stop, since the database is not closed there. The same holds for the other
// record lists below.
std::vector<LotteryEntry> ContentServer::lotteryEntries() const {
  return services_->database.lotteryEntries();
}

std::vector<DeviceRegistration> ContentServer::deviceRegistrations() const {
  return services_->database.deviceRegistrations();
}

std::vector<AnalyticsEvent> ContentServer::analyticsEvents() const {
  return services_->database.analyticsEvents();
}

std::vector<SharedPhoto> ContentServer::sharedPhotos() const {
  return services_->database.photos();
}

}  // namespace server

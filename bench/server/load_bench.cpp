// What one stand-in holds: app-like clients over loopback, each syncing every 4 s as the home
// screen does (the three answers and the activity picture) and sending one lottery entry, beside
// slow clients that send a request's first bytes a little at a time and never finish. It runs
// for a bounded time and stops by itself, then prints answers per second, the latency's median
// and 99th percentile, the failures, and whether every entry was stored exactly once.
//
// usage: server_load_bench [--clients N] [--slow N] [--seconds S]   (defaults 200, 50, 60)
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/content_server.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSyncEvery = std::chrono::seconds(4);
constexpr auto kSlowByteEvery = std::chrono::seconds(3);
constexpr int kMostClients = 2000;
constexpr int kMostSeconds = 600;

struct Options {
  int clients = 200;
  int slow = 50;
  int seconds = 60;
};

// Every answer's latency in microseconds, and the failures, gathered from all the clients.
class Tally {
 public:
  void add(std::int64_t micros, bool ok) {
    std::lock_guard lock(mutex_);
    if (ok) {
      latencies_.push_back(micros);
    } else {
      ++failures_;
    }
  }
  void print(double seconds) {
    std::lock_guard lock(mutex_);
    std::sort(latencies_.begin(), latencies_.end());
    auto at = [&](double share) {
      if (latencies_.empty()) return 0.0;
      return latencies_[std::min(latencies_.size() - 1,
                                 static_cast<std::size_t>(share * latencies_.size()))] /
             1000.0;
    };
    std::printf("answers: %zu (%.1f a second), failures: %d\n", latencies_.size(),
                latencies_.size() / seconds, failures_);
    std::printf("latency: p50 %.2f ms, p99 %.2f ms, worst %.2f ms\n", at(0.5), at(0.99),
                latencies_.empty() ? 0.0 : latencies_.back() / 1000.0);
  }

 private:
  std::mutex mutex_;
  std::vector<std::int64_t> latencies_;
  int failures_ = 0;
};

bool timed(Tally& tally, const std::function<httplib::Result()>& request) {
  const Clock::time_point start = Clock::now();
  httplib::Result answer = request();
  const bool ok = answer && answer->status == 200;
  tally.add(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count(),
            ok);
  return ok;
}

// One phone: a sync round every 4 s from a moment of its own, and its entry after the first
// (again after the next rounds until one is taken).
void appClient(int port, int number, Clock::time_point end, Tally& tally) {
  httplib::Client http("127.0.0.1", port);
  http.set_connection_timeout(std::chrono::seconds(5));
  http.set_read_timeout(std::chrono::seconds(15));
  std::mt19937 random(static_cast<unsigned>(number));
  Clock::time_point next = Clock::now() + std::chrono::milliseconds(random() % 4000);
  bool entrySent = false;
  for (; next < end; next += kSyncEvery) {
    std::this_thread::sleep_until(next);
    for (const char* path : {"/app/dataversion/list", "/app/checkIn/content", "/app/activity/list",
                             "/pictures/activity.png"}) {
      timed(tally, [&] { return http.Get(path); });
    }
    if (entrySent) continue;
    const httplib::Params entry{{"times", "3"},
                                {"name", "load-" + std::to_string(number)},
                                {"phone", "0912345678"},
                                {"address", "台北市"}};
    entrySent = timed(tally, [&] { return http.Post("/app/gift/save", entry); });
  }
}

// A client that sends a request's first bytes a few at a time and never ends its headers; when
// the server closes the connection it comes again.
void slowClient(int port, Clock::time_point end, std::atomic<int>& cut) {
  const std::string request = "GET /app/dataversion/list HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
  while (Clock::now() < end) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      for (std::size_t sent = 0; Clock::now() < end; ++sent) {
        const char byte = sent < request.size() ? request[sent] : 'x';
        if (::send(fd, &byte, 1, MSG_NOSIGNAL) != 1) {
          ++cut;
          break;
        }
        std::this_thread::sleep_for(kSlowByteEvery);
      }
    }
    ::close(fd);
  }
}

std::optional<Options> readOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (name == "--clients" && value > 0 && value <= kMostClients) {
      options.clients = value;
    } else if (name == "--slow" && value >= 0 && value <= kMostClients) {
      options.slow = value;
    } else if (name == "--seconds" && value > 0 && value <= kMostSeconds) {
      options.seconds = value;
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0) return std::nullopt;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = readOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: server_load_bench [--clients 1..%d] [--slow 0..%d] [--seconds 1..%d]\n",
                 kMostClients, kMostClients, kMostSeconds);
    return 2;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("zolbi-load-bench-" + std::to_string(std::random_device()()));
  std::filesystem::create_directories(folder);
  int status = 0;
  {
    server::ContentServer server({server::sampleContentFolder(),
                                  folder / "server.sqlite",
                                  {server::generatedContentFolder()},
                                  {}});
    const server::StartOutcome started = server.start("127.0.0.1", 0);
    if (!started.ok()) {
      std::fprintf(stderr, "server_load_bench: %s\n", started.error.c_str());
      return 1;
    }
    const Clock::time_point begin = Clock::now();
    const Clock::time_point end = begin + std::chrono::seconds(options->seconds);
    Tally tally;
    std::atomic<int> cut{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < options->slow; ++i) {
      threads.emplace_back([&] { slowClient(started.port, end, cut); });
    }
    for (int i = 0; i < options->clients; ++i) {
      threads.emplace_back([&, i] { appClient(started.port, i, end, tally); });
    }
    for (std::thread& thread : threads) thread.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    std::printf("%d app clients syncing every 4 s and %d slow clients for %.1f s\n",
                options->clients, options->slow, seconds);
    tally.print(seconds);
    std::printf("slow connections closed by the server: %d\n", cut.load());
    std::map<std::string, int> stored;
    for (const auto& entry : server.lotteryEntries()) ++stored[entry.name];
    int once = 0;
    for (int i = 0; i < options->clients; ++i) once += stored["load-" + std::to_string(i)] == 1;
    const bool exactlyOnce = once == options->clients && stored.size() == std::size_t(once);
    std::printf("lottery entries stored exactly once: %d of %d (%s)\n", once, options->clients,
                exactlyOnce ? "every one" : "NOT every one");
    status = exactlyOnce ? 0 : 1;
    server.stop();
  }
  std::filesystem::remove_all(folder);
  return status;
}

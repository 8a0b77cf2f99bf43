// A home sync round (data versions, quiz event, theme activity) against the content server
// stand-in on loopback: through the network layer, frame by frame as the headless runner
// drives it, and with bare libcurl. The goal: the layer within 1.2 times bare libcurl.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <array>
#include <memory>
#include <string>

#include "tests/net/net_engine.h"
#include "tests/net/stand_in.h"

namespace {

constexpr std::array<const char*, 3> kHomePaths{"/app/dataversion/list", "/app/checkIn/content",
                                                "/app/activity/list"};

nettest::StandIn& standIn() {
  static nettest::StandIn server;
  return server;
}

void BM_SyncRoundThroughTheNetworkLayer(benchmark::State& state) {
  nettest::NetEngine net;
  const std::string base = standIn().base();
  std::size_t bytes = 0;
  for (auto _ : state) {
    int answered = 0;
    for (const char* path : kHomePaths) {
      net.network().request(
          platform::HttpRequest{.url = base + path},
          [&](const platform::HttpResponse& response) {
            bytes += response.body.size();
            ++answered;
          },
          platform::appToken());
    }
    net.runUntil([&] { return answered == 3; });
  }
  state.counters["bytes/round"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

std::size_t keep(char*, std::size_t size, std::size_t count, void* bytes) {
  *static_cast<std::size_t*>(bytes) += size * count;
  return size * count;
}

void BM_SyncRoundWithBareCurl(benchmark::State& state) {
  const std::string base = standIn().base();
  std::size_t bytes = 0;
  CURLM* multi = curl_multi_init();
  std::array<CURL*, 3> handles{};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    handles[i] = curl_easy_init();
    curl_easy_setopt(handles[i], CURLOPT_URL, (base + kHomePaths[i]).c_str());
    curl_easy_setopt(handles[i], CURLOPT_WRITEFUNCTION, &keep);
    curl_easy_setopt(handles[i], CURLOPT_WRITEDATA, &bytes);
  }
  for (auto _ : state) {
    for (CURL* handle : handles) curl_multi_add_handle(multi, handle);
    int running = 1;
    while (running > 0) {
      curl_multi_perform(multi, &running);
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (CURL* handle : handles) curl_multi_remove_handle(multi, handle);
  }
  for (CURL* handle : handles) curl_easy_cleanup(handle);
  curl_multi_cleanup(multi);
  state.counters["bytes/round"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_SyncRoundThroughTheNetworkLayer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SyncRoundWithBareCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

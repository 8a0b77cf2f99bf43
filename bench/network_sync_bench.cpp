// A home sync round (data versions, quiz event, theme activity, and the activity's picture
// downloaded once its answer has come, as the home screen does every round) against the
// content server stand-in on loopback: inside the whole app at its home screen, through the
// network layer alone (the three answers), frame by frame as the headless runner drives it,
// and with bare libcurl (the whole round). The goals: the layer within 1.2 times bare libcurl,
// the app's whole round within 2 times.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/app_entry.h"
#include "app/taipei_clock.h"
#include "platform/headless/driver.h"

#include "tests/net/net_engine.h"
#include "tests/net/stand_in.h"

namespace {

constexpr std::array<const char*, 3> kHomePaths{"/app/dataversion/list", "/app/checkIn/content",
                                                "/app/activity/list"};
// The picture the stand-in's theme activity names.
constexpr const char* kActivityPicture = "/pictures/activity.png";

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

CURL* bareTransfer(const std::string& url, std::size_t& bytes) {
  CURL* handle = curl_easy_init();
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &keep);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &bytes);
  return handle;
}

// The round as a bare program makes it: the three answers at once, and the activity's picture
// as soon as the activity's answer is in.
void BM_SyncRoundWithBareCurl(benchmark::State& state) {
  const std::string base = standIn().base();
  std::size_t bytes = 0;
  CURLM* multi = curl_multi_init();
  std::array<CURL*, 3> answers{};
  for (std::size_t i = 0; i < answers.size(); ++i)
    answers[i] = bareTransfer(base + kHomePaths[i], bytes);
  CURL* picture = bareTransfer(base + kActivityPicture, bytes);
  for (auto _ : state) {
    for (CURL* handle : answers) curl_multi_add_handle(multi, handle);
    int running = 1;
    while (running > 0) {
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        curl_multi_remove_handle(multi, message->easy_handle);
        if (message->easy_handle == answers[2]) curl_multi_add_handle(multi, picture);
      }
      curl_multi_perform(multi, &running);
      if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
  }
  for (CURL* handle : answers) curl_easy_cleanup(handle);
  curl_easy_cleanup(picture);
  curl_multi_cleanup(multi);
  state.counters["bytes/round"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

constexpr platform::Millis kRoundMillis = 4000;
constexpr platform::Millis kFrameMillis = 34;  // a headless frame is 33 1/3 ms

std::filesystem::path scratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// Frames until a round has been sent and every transfer of it handled; the app-clock moment
// the round was sent, none when no round comes.
std::optional<platform::Millis> awaitRound(platform::headless::Driver& driver,
                                           platform::Network& network) {
  std::optional<platform::Millis> sent;
  const platform::Millis end = driver.engine().now() + 2 * kRoundMillis;
  while (driver.engine().now() < end) {
    driver.frame();
    if (network.inFlight() > 0) {
      if (!sent) sent = driver.engine().now();
    } else if (sent) {
      return sent;
    }
  }
  return std::nullopt;
}

// The same round inside the whole app: the headless app standing at its home screen against the
// stand-in, frame by frame on virtual time. A round is timed from the last frame before the one
// that sends it (the idle frames between rounds are not part of it) to the frame that has
// handled its answers and its picture, checks, writes to the store and all.
void BM_HomeSyncRoundInTheApp(benchmark::State& state) {
  const std::filesystem::path folder = scratchFolder();
  setenv("ZOLBI_SERVER_URL", standIn().base().c_str(), 1);
  platform::LaunchOptions launch;
  launch.headless = true;
  launch.startUtc = platform::readMoment("2014-08-30 18:12:00", app::taipei);
  launch.documents = folder / "documents";
  launch.temporary = folder / "temporary";
  launch.resources = ZOLBI_RESOURCES;
  // The folders exist, as the launcher makes them: else no store file and no picture could be
  // written, and the round would measure writes that fail.
  std::filesystem::create_directories(launch.documents);
  std::filesystem::create_directories(launch.temporary);
  {
    platform::headless::Driver driver(launch, app::entry());
    platform::Network& network = driver.engine().network();
    // The first rounds store what the answers bring; later rounds find it all stored.
    driver.wait(2 * kRoundMillis);
    for (auto _ : state) {
      state.PauseTiming();
      const std::optional<platform::Millis> sent = awaitRound(driver, network);
      const platform::Millis next = sent.value_or(driver.engine().now()) + kRoundMillis;
      while (driver.engine().now() + kFrameMillis < next) driver.frame();
      state.ResumeTiming();
      if (!awaitRound(driver, network)) state.SkipWithError("no sync round in 4 s");
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_HomeSyncRoundInTheApp)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SyncRoundThroughTheNetworkLayer)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SyncRoundWithBareCurl)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

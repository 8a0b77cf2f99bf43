// The app's requests to the content server over loopback, with the sample content: what
// one home-screen sync, a video list and a lottery entry cost the server.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <random>

#include "server/content_server.h"

namespace {

// Owns one running content server and the temporary folder holding its database, so both last as
// long as this object.
class SampleServer {
 public:
  // The random number in the folder name keeps runs on the same machine from sharing a database.
  SampleServer()
      : folder_(std::filesystem::temp_directory_path() /
                ("zolbi-server-bench-" + std::to_string(std::random_device()()))),
        server_({server::sampleContentFolder(),
                 folder_ / "server.sqlite",
                 {server::generatedContentFolder()},
                 {}}) {
    port_ = server_.start().port;
  }
  ~SampleServer() {
    // The server stops before its folder goes, so the database file is not removed under a running
    // server.
    server_.stop();
    std::filesystem::remove_all(folder_);
  }
  httplib::Client client() const { return httplib::Client("127.0.0.1", port_); }

 private:
  // Must stay declared before `server_`: members are initialised in declaration order, and the
  // server's settings are built from this path.
  std::filesystem::path folder_;
  server::ContentServer server_;
  int port_ = 0;
};

// The server starts on the first call and is shared by every benchmark after that. Each benchmark
// calls this ahead of its timing loop, so starting up is not measured.
SampleServer& sampleServer() {
  static SampleServer instance;
  return instance;
}

void getPath(benchmark::State& state, const char* path) {
  auto http = sampleServer().client();
  for (auto _ : state) {
    auto answer = http.Get(path);
    if (!answer || answer->status != 200) state.SkipWithError("request failed");
    benchmark::DoNotOptimize(answer);
  }
  state.SetItemsProcessed(state.iterations());
}

void homeSync(benchmark::State& state) {
  auto http = sampleServer().client();
  for (auto _ : state) {
    for (const char* path :
         {"/app/dataversion/list", "/app/checkIn/content", "/app/activity/list"}) {
      auto answer = http.Get(path);
      if (!answer) state.SkipWithError("request failed");
    }
  }
  // One item is a whole sync, that is, three requests made one after another on the same client.
  state.SetItemsProcessed(state.iterations());
}

void lotteryEntry(benchmark::State& state) {
  auto http = sampleServer().client();
  // The values are already percent-encoded because the string is posted as it stands, as a form
  // body.
  const std::string body =
      "times=7&name=%E7%8E%8B%E5%B0%8F%E6%98%8E&phone=0912345678&address=%E5%8F%B0%E5%8C%97";
  for (auto _ : state) {
    auto answer = http.Post("/app/gift/save", body, "application/x-www-form-urlencoded");
    if (!answer || answer->body != R"({"result":"S"})") state.SkipWithError("entry refused");
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(getPath, data_versions, "/app/dataversion/list");
BENCHMARK_CAPTURE(getPath, quiz_event, "/app/checkIn/content");
BENCHMARK_CAPTURE(getPath, video_list, "/app/video/first/list");
BENCHMARK_CAPTURE(getPath, news_page, "/news/list");
BENCHMARK(homeSync);
BENCHMARK(lotteryEntry);

}  // namespace

BENCHMARK_MAIN();

// The web view against the 33 ms frame budget: the content server stand-in's news list and its
// home banner (640 by 100), fetched once over loopback through the real network layer, then
// laid out and drawn again and again. Goals: a full news page layout and paint under 30 % of
// the budget, a banner redraw under 2 %. The layout and the paint of the news page are also
// timed apart, to show where its time goes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/headless/driver.h"
#include "platform/web/web_view.h"
#include "server/content_server.h"

namespace {

using platform::web::Background;
using platform::web::WebView;

constexpr double frameBudgetMs = 1000.0 / 30;
constexpr double newsGoalPercent = 30;
constexpr double bannerGoalPercent = 2;
// The news page fills the content area under the title bar; the banner is its 640 by 100 strip.
constexpr platform::Rect newsFrame{0, 88, 640, 1048};
constexpr platform::Rect bannerFrame{0, 1036, 640, 100};
// Frames given to a page and its pictures to arrive over loopback.
constexpr int loadFrames = 300;

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "web page bench: %s\n", why.c_str());
  std::abort();
}

// The stand-in with its sample content, and a headless engine showing its news page under the
// title bar and its home banner, both loaded before any clock starts.
class LoadedPages {
 public:
  LoadedPages() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "zolbi-web-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("no temporary folder");
    folder_ = pattern;
    startServer();
    startEngine();
    news = open("/news/list", newsFrame, Background::white);
    banner = open("/banners/index.html", bannerFrame, Background::transparent);
  }
  ~LoadedPages() {
    news.reset();
    banner.reset();
    driver_.reset();
    server_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  double scale() const { return driver_->engine().viewport().scale; }

  std::shared_ptr<WebView> news;
  std::shared_ptr<WebView> banner;

 private:
  void startServer() {
    server_ = std::make_unique<server::ContentServer>(
        server::ServerConfig{.contentFolder = server::sampleContentFolder(),
                             .databaseFile = folder_ / "server.sqlite",
                             .extraFolders = {server::generatedContentFolder()}});
    const server::StartOutcome started = server_->start();
    if (!started.ok()) fail("the stand-in did not start: " + started.error);
    base_ = "http://127.0.0.1:" + std::to_string(started.port);
  }

  void startEngine() {
    std::filesystem::create_directories(folder_ / "documents");
    std::filesystem::create_directories(folder_ / "temporary");
    platform::LaunchOptions launch;
    launch.headless = true;
    launch.startUtc = 1700000000;
    launch.documents = folder_ / "documents";
    launch.temporary = folder_ / "temporary";
    launch.resources = folder_;
    driver_ = std::make_unique<platform::headless::Driver>(
        launch, platform::AppEntry{.start = [](platform::Engine&) {}});
  }

  // Loads a page with all its sheets and pictures, and checks it came whole: a bench of an
  // empty or half-loaded page would print figures that mean nothing.
  std::shared_ptr<WebView> open(const std::string& path, platform::Rect frame,
                                Background background) {
    auto view = WebView::create(driver_->engine(), frame);
    view->setBackground(background);
    bool failed = false;
    platform::Scope listening;  // the listener goes with this call
    view->onPageLoaded([&failed](const platform::web::PageLoaded& page) { failed = page.failed; },
                       listening.token());
    if (!view->load(base_ + path)) fail("refused " + path);
    for (int i = 0; i < loadFrames && view->isLoading(); ++i) driver_->frame();
    if (view->isLoading() || failed) fail(path + " did not load");
    for (const platform::Rect& picture : view->boxesOf("img")) {
      if (picture.height <= 0) fail(path + " shows a picture that did not arrive");
    }
    if (view->pageHeight() <= 0) fail(path + " lays out empty");
    return view;
  }

  std::filesystem::path folder_;
  std::unique_ptr<server::ContentServer> server_;
  std::unique_ptr<platform::headless::Driver> driver_;
  std::string base_;
};

LoadedPages& pages() {
  static LoadedPages loaded;
  return loaded;
}

// Runs `body` once per iteration and reports the time it took as a share of the frame budget.
template <typename Body>
void measure(benchmark::State& state, double goalPercent, Body body) {
  pages();  // fetched before the clock starts
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - begin;
  const double perIteration = spent.count() / static_cast<double>(state.iterations());
  state.counters["budget_percent"] = 100 * perIteration / frameBudgetMs;
  if (goalPercent > 0) state.counters["goal_percent"] = goalPercent;
}

// The view's height moves by one unit each time, so the page is laid out again at its own
// width (the view lays out only when its size or content changed).
void changeHeight(WebView& view) {
  view.frame.height += view.frame.height == newsFrame.height ? -1 : 1;
}

void newsLayoutAndPaint(benchmark::State& state) {
  measure(state, newsGoalPercent, [] {
    changeHeight(*pages().news);
    benchmark::DoNotOptimize(pages().news->paint(pages().scale()));
  });
}

void newsLayout(benchmark::State& state) {
  measure(state, 0, [] {
    changeHeight(*pages().news);
    benchmark::DoNotOptimize(pages().news->pageHeight());
  });
}

// Setting the background it already has marks the view for repainting without a new layout,
// as a scroll or an arriving picture would.
void newsPaint(benchmark::State& state) {
  measure(state, 0, [] {
    pages().news->setBackground(Background::white);
    benchmark::DoNotOptimize(pages().news->paint(pages().scale()));
  });
}

// What the frame's control painter asks of the banner once it needs drawing again.
void bannerRedraw(benchmark::State& state) {
  measure(state, bannerGoalPercent, [] {
    pages().banner->setBackground(Background::transparent);
    benchmark::DoNotOptimize(pages().banner->paint(pages().scale()));
  });
}

BENCHMARK(newsLayoutAndPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(newsLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(newsPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(bannerRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

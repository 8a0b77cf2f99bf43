// A web view on the headless engine, with the real network layer and a loopback server of
// the test's own serving its pages and pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "platform/web/web_view.h"
#include "tests/net/loopback_server.h"

namespace webtest {

using platform::web::PageLoaded;
using platform::web::UrlRequest;
using platform::web::UrlRequestKind;
using platform::web::WebView;

class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest() {
    folder_ = std::filesystem::temp_directory_path() /
              ("zolbi-web-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(folder_ / "documents");
    std::filesystem::create_directories(folder_ / "temporary");
  }
  ~WebViewTest() override {
    view_.reset();
    driver_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  // Pages and pictures are added before start().
  void page(const std::string& path, const std::string& html) {
    server_.answer(path, html, 200, "text/html; charset=utf-8");
  }
  void file(const std::string& path, const std::string& bytes, const std::string& type) {
    server_.answer(path, bytes, 200, type);
  }
  std::string at(const std::string& path) const { return server_.base() + path; }

  // Starts the server and the engine, and makes a web view filling `frame`.
  void start(platform::Rect frame = {0, 0, 640, 1136}, bool offline = false) {
    server_.start();
    platform::LaunchOptions options;
    options.headless = true;
    options.offline = offline;
    options.startUtc = 1700000000;
    options.documents = folder_ / "documents";
    options.temporary = folder_ / "temporary";
    options.resources = folder_;
    driver_ = std::make_unique<platform::headless::Driver>(
        options, platform::AppEntry{.start = [](platform::Engine&) {}, .flowSteps = appSteps_});
    view_ = WebView::create(engine(), frame);
    view_->onUrlRequest([this](const UrlRequest& r) { requests_.push_back(r); },
                        platform::appToken());
    view_->onPageLoaded([this](const PageLoaded& p) { loaded_.push_back(p); },
                        platform::appToken());
  }

  // Runs frames until the view has stopped loading (a bounded number of frames).
  void settle() {
    for (int i = 0; i < 300 && view_->isLoading(); ++i) driver_->frame();
    driver_->frame();
  }
  void open(const std::string& path) {
    ASSERT_TRUE(view_->load(at(path)));
    settle();
  }
  // Taps the link with this text through the engine's touch handling, and lets it load.
  void tapLink(const std::string& text) {
    auto point = platform::web::linkTapPoint(engine(), text);
    ASSERT_TRUE(point) << "no link " << text;
    driver_->tapAt(*point);
    settle();
  }

  platform::Engine& engine() { return driver_->engine(); }

  nettest::LoopbackServer server_;
  platform::AppFlowSteps appSteps_;  // set before start()
  std::unique_ptr<platform::headless::Driver> driver_;
  std::shared_ptr<WebView> view_;
  std::vector<UrlRequest> requests_;
  std::vector<PageLoaded> loaded_;

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path folder_;
};

}  // namespace webtest

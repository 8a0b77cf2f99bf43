// Navigation as a browser does it: history, link taps, URL-request events, refused schemes,
// stopping and failing loads, and the flow step that taps a link.
#include "platform/headless/flow.h"
#include "platform/headless/state_dump.h"
#include "web_fixture.h"

namespace webtest {
namespace {

// Drives a web view through small linked pages and checks its address, its history and the events
// it raises. SetUp adds the pages and starts the engine; the tests then move with open, tapLink
// and goBack, and run settle after each step so that the load has ended before anything is
// checked. The fixture's requests_ and loaded_ gather events from the start of a test, so the
// expected counts include the first open.
class WebViewNavigation : public WebViewTest {
 protected:
  void SetUp() override {
    page("/a", R"(<p><a href="/b">to b</a></p><p><a href="/c">to c</a></p>)");
    // The address is relative here: "c" on /b must resolve to /c, the same page that /a links to
    // from the root.
    page("/b", R"(<p><a href="c">to c</a></p>)");
    page("/c", R"(<p>the end</p>)");
    page("/schemes", R"html(<p><a href="javascript:alert(1)">script</a></p>
                        <p><a href="file:///etc/passwd">file</a></p>
                        <p><a href="mailto:tv@example.com">mail</a></p>
                        <p><a href="#top">top</a></p>)html");
    start();
  }
};

TEST_F(WebViewNavigation, TwoLinksAndBackTwiceReturnToTheFirstPage) {
  open("/a");
  EXPECT_FALSE(view_->canGoBack());
  tapLink("to b");
  EXPECT_EQ(view_->url(), at("/b"));
  EXPECT_TRUE(view_->canGoBack());
  tapLink("to c");
  EXPECT_EQ(view_->url(), at("/c"));

  view_->goBack();
  settle();
  EXPECT_EQ(view_->url(), at("/b"));
  view_->goBack();
  settle();
  EXPECT_EQ(view_->url(), at("/a"));
  EXPECT_FALSE(view_->canGoBack());
  // The links belong to the page on show, so this proves that the content of /a came back and not
  // only its address.
  EXPECT_EQ(view_->links().front().text, "to b");
}

TEST_F(WebViewNavigation, BackFindsTheListWhereItWasScrolledAndANewVisitAtTheTop) {
  std::string list;
  for (int i = 0; i < 60; ++i) list += "<p>news item " + std::to_string(i) + "</p>";
  page("/list", list + R"(<p><a href="/b">the story</a></p>)");
  open("/list");
  // The view is 1136 high, so a page above 1500 leaves room to scroll.
  ASSERT_GT(view_->pageHeight(), 1500);
  // The link lies far down the list: the finger scrolls to it, then taps.
  auto point = platform::web::linkTapPoint(engine(), "the story");
  ASSERT_TRUE(point);
  // Read after linkTapPoint, which has already scrolled the link into view; this is the position
  // that going back must restore.
  const double scrolled = view_->scrollY();
  ASSERT_GT(scrolled, 0);
  driver_->tapAt(*point);
  settle();
  EXPECT_EQ(view_->url(), at("/b"));
  EXPECT_EQ(view_->scrollY(), 0) << "a new page opens at its top";
  view_->goBack();
  settle();
  EXPECT_EQ(view_->url(), at("/list"));
  EXPECT_EQ(view_->scrollY(), scrolled);
  open("/list");
  EXPECT_EQ(view_->scrollY(), 0) << "opened anew, the list starts at the top";
}

// Going back from /b leaves it ahead of /a in the history. Loading /c then takes its place, so one
// step back from /c is /a, and nothing lies before that.
TEST_F(WebViewNavigation, ANewLoadReplacesTheForwardHistory) {
  open("/a");
  tapLink("to b");
  view_->goBack();
  settle();
  open("/c");
  view_->goBack();
  settle();
  EXPECT_EQ(view_->url(), at("/a"));
  EXPECT_FALSE(view_->canGoBack());
}

TEST_F(WebViewNavigation, EachLoadRaisesItsKindAndEachPageItsLoadedEvent) {
  open("/a");
  tapLink("to b");
  view_->goBack();
  settle();
  view_->reload();
  settle();
  // Only the tapped link is reported as a link; going back and reloading raise the same kind as a
  // load made by code.
  const std::vector<std::pair<std::string, UrlRequestKind>> expected{
      {at("/a"), UrlRequestKind::other},
      {at("/b"), UrlRequestKind::link},
      {at("/a"), UrlRequestKind::other},
      {at("/a"), UrlRequestKind::other}};
  // A wrong count ends the test here, before the loop could index past the end of requests_.
  ASSERT_EQ(requests_.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(requests_[i].url, expected[i].first) << i;
    EXPECT_EQ(requests_[i].kind, expected[i].second) << i;
  }
  ASSERT_EQ(loaded_.size(), 4u);
  for (const PageLoaded& page : loaded_) EXPECT_FALSE(page.failed) << page.url;
}

TEST_F(WebViewNavigation, AnOwnerThatHandlesLinksGetsTheEventAndTheViewStays) {
  view_->setFollowLinks(false);
  open("/a");
  tapLink("to b");
  // The first request is the one from open, the second the tap: the event is raised even though
  // the view does not follow the link.
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].url, at("/b"));
  EXPECT_EQ(requests_[1].kind, UrlRequestKind::link);
  EXPECT_EQ(view_->url(), at("/a"));
  EXPECT_FALSE(view_->isLoading());
}

TEST_F(WebViewNavigation, LinksOfOtherSchemesDoNothing) {
  open("/schemes");
  for (const char* text : {"script", "file", "mail", "top"}) {
    tapLink(text);
    EXPECT_EQ(view_->url(), at("/schemes")) << text;
  }
  // The one request is the load of /schemes itself, so none of the four taps raised an event, not
  // even the one on the page's own #top.
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(view_->load("file:///etc/passwd"));
  EXPECT_FALSE(view_->load("javascript:alert(1)"));
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(view_->isLoading());
}

TEST_F(WebViewNavigation, AStoppedLoadLeavesThePageShown) {
  open("/a");
  ASSERT_TRUE(view_->load(at("/b")));
  // No frame runs between load and stop, so the load is cut off before it can replace the page. It
  // adds no history entry and no loaded event: the single event is that of /a.
  view_->stop();
  settle();
  EXPECT_EQ(view_->url(), at("/a"));
  EXPECT_FALSE(view_->canGoBack());
  EXPECT_EQ(loaded_.size(), 1u);
}

TEST_F(WebViewNavigation, APageThatCannotBeFetchedFailsAndThePageStays) {
  open("/a");
  ASSERT_TRUE(view_->load("http://127.0.0.1:9/nothing"));
  settle();
  // A failed load still raises a loaded event, with failed set, so there are two: one for /a and
  // one for the page that could not be fetched.
  ASSERT_EQ(loaded_.size(), 2u);
  EXPECT_TRUE(loaded_.back().failed);
  EXPECT_EQ(view_->url(), at("/a"));
  EXPECT_EQ(view_->links().front().text, "to b");
}

TEST_F(WebViewNavigation, AFlowTapsALinkByItsTextOrAddressAndTheDumpShowsTheView) {
  open("/a");
  auto result = platform::headless::runFlow(*driver_, "tap link \"to b\"\n");
  ASSERT_TRUE(result.passed) << result.reason;
  settle();
  // The link on /b is written as "c", yet the flow step finds it by the full address it resolves
  // to.
  result = platform::headless::runFlow(*driver_, "tap link " + at("/c") + "\n");
  ASSERT_TRUE(result.passed) << result.reason;
  settle();
  EXPECT_EQ(view_->url(), at("/c"));
  EXPECT_FALSE(platform::headless::runFlow(*driver_, "tap link nowhere\n").passed);

  const platform::Json controls = platform::headless::stateDump(engine())["nativeControls"];
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0]["kind"], "webview");
  EXPECT_EQ(controls[0]["url"], at("/c"));
  EXPECT_EQ(controls[0]["visible"], true);
  EXPECT_EQ(controls[0]["loading"], false);
  EXPECT_EQ(controls[0]["canGoBack"], true);
}

}  // namespace
}  // namespace webtest

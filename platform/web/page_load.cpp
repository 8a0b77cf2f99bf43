/*
 * Runs a page load as a chain of network callbacks: the HTML arrives and is parsed, missing style
 * sheets are fetched and the HTML is parsed again, then the document is handed over and its
 * pictures are requested. Counters of awaited answers decide when a step is over, so each answer
 * must lower its counter once, failed or not. Requests carry the scope's token, which ties their
 * callbacks to the life of the load.
 */
#include "platform/web/internal/page_load.h"

#include "platform/core/system.h"

namespace platform::web {

namespace {

// Style sheets that import others are fetched in a second round; deeper imports are skipped.
constexpr int kSheetRounds = 2;

}  // namespace

PageLoad::PageLoad(Network& network, std::string address, Size view, Listener listener)
    : network_(network),
      address_(std::move(address)),
      view_(view),
      listener_(std::move(listener)) {}

void PageLoad::start() {
  HttpRequest request{
      .url = address_, .maxBytes = kLargestPage, .redirects = Redirects::likeBrowser};
  network_.request(
      std::move(request), [this](const HttpResponse& response) { pageArrived(response); },
      scope_.token());
}

void PageLoad::pageArrived(const HttpResponse& response) {
  if (response.transportFailed) return listener_.failed(response.error);
  html_ = response.body;
  parseWithSheets();
}

// Runs once per round, parsing the whole HTML anew with the sheets gathered so far. The document
// of an earlier round is discarded; just the last one is kept and shown.
void PageLoad::parseWithSheets() {
  std::shared_ptr<HtmlDocument> document = HtmlDocument::parse(html_, address_, sheets_, view_);
  if (!document) return listener_.failed("the page cannot be laid out");
  std::vector<std::string> missing;
  for (const std::string& sheet : document->missingStyleSheets()) {
    // Sheets from earlier rounds count towards the bound: with 14 stored, two more are taken and
    // the rest ignored.
    if (isWebAddress(sheet) && sheets_.size() + missing.size() < kMostStyleSheets) {
      missing.push_back(sheet);
    }
  }
  // With two rounds allowed, the first and second parse may each fetch; the third goes on with
  // whatever is still missing.
  if (!missing.empty() && sheetRounds_ < kSheetRounds) return fetchSheets(missing);
  document_ = std::move(document);
  fetchPictures();
}

void PageLoad::fetchSheets(const std::vector<std::string>& addresses) {
  ++sheetRounds_;
  // Set in full before the first request, so the count cannot reach zero while sheets are still
  // being asked for.
  sheetsAwaited_ = addresses.size();
  for (const std::string& address : addresses) {
    HttpRequest request{
        .url = address, .maxBytes = kLargestStyleSheet, .redirects = Redirects::likeBrowser};
    network_.request(
        std::move(request),
        [this, address](const HttpResponse& response) { sheetArrived(address, response); },
        scope_.token());
  }
}

void PageLoad::sheetArrived(const std::string& address, const HttpResponse& response) {
  // A sheet that failed counts as empty, so the page still shows.
  sheets_[address] = response.transportFailed ? std::string() : response.body;
  if (--sheetsAwaited_ == 0) parseWithSheets();
}

void PageLoad::fetchPictures() {
  for (const std::string& address : document_->pictures()) {
    if (!isWebAddress(address)) continue;
    ++picturesAwaited_;
    network_.request(
        HttpRequest{.url = address, .redirects = Redirects::likeBrowser},
        [this, address](const HttpResponse& response) { pictureArrived(address, response); },
        scope_.token());
  }
  listener_.ready(document_, picturesAwaited_ == 0);
}

void PageLoad::pictureArrived(const std::string& address, const HttpResponse& response) {
  // A failed picture is not added to the document but still lowers the count below, otherwise the
  // load would wait for it forever.
  if (!response.transportFailed) document_->addPicture(address, response.body);
  if (--picturesAwaited_ == 0) return listener_.finished();
  listener_.pictureArrived();
}

}  // namespace platform::web

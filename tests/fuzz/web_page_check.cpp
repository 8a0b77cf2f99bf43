#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/web/internal/html_document.h"
#include "tests/fuzz/fuzz_checks.h"

namespace fuzzing {

namespace {

using platform::web::HtmlDocument;

constexpr int kWidth = 640;
constexpr int kHeight = 1048;
constexpr char kAddress[] = "http://pages.test/news/list";

// The page's own bytes stand in for every sheet and picture it links, so one input drives
// the style sheet reader and the picture check as well as the page.
std::unique_ptr<HtmlDocument> parsed(const std::string& html) {
  auto document = HtmlDocument::parse(html, kAddress, {}, {kWidth, kHeight});
  if (!document || document->missingStyleSheets().empty()) return document;
  platform::web::StyleSheets sheets;
  for (const std::string& sheet : document->missingStyleSheets()) sheets[sheet] = html;
  return HtmlDocument::parse(html, kAddress, sheets, {kWidth, kHeight});
}

// Paints the top of the page and its last screen into a half-size bitmap.
void paint(HtmlDocument& document) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth / 2, kHeight / 2);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 0.5, 0.5);
  document.draw(cr, 0, kWidth, kHeight);
  document.draw(cr, std::max(0, document.height() - kHeight), kWidth, kHeight);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

}  // namespace

bool webPageLaysOut(std::string_view bytes) {
  const std::string html(bytes);
  std::unique_ptr<HtmlDocument> document = parsed(html);
  if (!document) return true;  // refused: the view keeps what it showed
  if (!document->pictures().empty()) document->addPicture(document->pictures().front(), html);
  document->layOut(kWidth, kHeight);
  if (document->height() < 0) return false;
  paint(*document);
  for (const platform::web::PageLink& link : document->links()) document->linkAt(link.box.center());
  document->boxesOf("img");
  return true;
}

}  // namespace fuzzing

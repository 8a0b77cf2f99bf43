// A laid-out HTML page, as the web view sees it: parsed, styled with the master style sheet
// and the page's own sheets, laid out at a width, drawn with cairo, and asked where its links
// and boxes are. No type of the layout engine appears here; litehtml_adapter.cpp is the only
// file that knows it, since its interface changes between versions.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace platform::web {

// Style sheets fetched for a page, by whole address.
using StyleSheets = std::map<std::string, std::string>;

struct PageLink {
  std::string text;     // the link's text, white space trimmed
  std::string address;  // the whole address it leads to
  Rect box;             // where it lies on the page
};

class HtmlDocument {
 public:
  // The text size, in content units, of text no style sheet sizes.
  static constexpr int kDefaultFontSize = 28;

  // The deepest nesting of elements a page may have; deeper pages are refused unread.
  static constexpr std::size_t kDeepestNesting = 256;

  // Parses `html`, fetched from `address`, for a view of `view` size; the page's linked style
  // sheets are taken from `sheets`, and those not there yet are listed by
  // missingStyleSheets(). Nothing when the page cannot be read or nests too deeply.
  static std::unique_ptr<HtmlDocument> parse(const std::string& html, const std::string& address,
                                             const StyleSheets& sheets, Size view);
  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  const std::vector<std::string>& missingStyleSheets() const;
  // The pictures the page shows, whole addresses in page order.
  const std::vector<std::string>& pictures() const;
  // A fetched picture; the page is laid out again at the next layOut. False when the bytes
  // are not a picture the page can show.
  bool addPicture(const std::string& address, const std::string& bytes);

  // Lays the page out for a view `width` by `height` (only when something changed).
  void layOut(int width, int height);
  int height() const;
  // Draws the part of the page from `top` down, `height` high, with its top at y = 0.
  void draw(cairo_t* cr, int top, int width, int height);

  // The whole address of the link under a point of the page, if any.
  std::optional<std::string> linkAt(Point point) const;
  std::vector<PageLink> links() const;
  // Where every element with this tag name lies on the page, in page order.
  std::vector<Rect> boxesOf(const std::string& tagName) const;
  const std::string& title() const;

 private:
  struct Impl;
  explicit HtmlDocument(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::web

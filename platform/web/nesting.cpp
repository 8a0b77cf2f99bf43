#include "platform/web/internal/nesting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

namespace platform::web {

namespace {

using Names = std::vector<std::string_view>;

// Elements that never hold children.
const Names kVoid{"area",   "base", "br",   "col",   "embed",  "hr",    "img", "input",
                  "keygen", "link", "meta", "param", "source", "track", "wbr"};
// Elements whose content is text up to their own end tag.
const Names kRawText{"script", "style",   "textarea", "title",    "xmp",
                     "iframe", "noembed", "noframes", "plaintext"};
// The start tags that end an open paragraph.
const Names kClosesParagraph{
    "address", "article", "aside",    "blockquote", "center", "details", "dialog",  "dir",
    "div",     "dl",      "fieldset", "figcaption", "figure", "footer",  "form",    "h1",
    "h2",      "h3",      "h4",       "h5",         "h6",     "header",  "hgroup",  "hr",
    "main",    "menu",    "nav",      "ol",         "p",      "pre",     "section", "summary",
    "table",   "ul",      "li",       "dd",         "dt",     "listing"};

bool among(const Names& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Whether a start tag `next` ends the open element `top` when `top` is the current element;
// the parser then closes `top` for certain, so the estimate never runs below the real depth.
bool ends(std::string_view top, std::string_view next) {
  if (top == "p") return among(kClosesParagraph, next);
  if (top == "li") return next == "li";
  if (top == "dt" || top == "dd") return next == "dt" || next == "dd";
  if (top == "option") return next == "option" || next == "optgroup";
  if (top == "optgroup") return next == "optgroup";
  if (top == "rt" || top == "rp") return next == "rt" || next == "rp";
  if (top == "td" || top == "th") return among({"td", "th", "tr", "tbody", "thead", "tfoot"}, next);
  if (top == "tr") return among({"tr", "tbody", "thead", "tfoot"}, next);
  if (top == "tbody" || top == "thead" || top == "tfoot")
    return among({"tbody", "thead", "tfoot"}, next);
  return false;
}

class Scanner {
 public:
  Scanner(std::string_view html, std::size_t limit) : html_(html), limit_(limit) {}

  // Stops as soon as the limit is passed, so the open elements never outgrow it.
  bool passesLimit() {
    while (at_ < html_.size() && deepest_ <= limit_) {
      const auto open = html_.find('<', at_);
      if (open == std::string_view::npos) break;
      at_ = open + 1;
      tag();
    }
    return deepest_ > limit_;
  }

 private:
  // Moves past the next `end` (lower case), whatever the case of the page's letters.
  void skipPast(std::string_view end) {
    const auto found = std::search(
        html_.begin() + static_cast<std::ptrdiff_t>(at_), html_.end(), end.begin(), end.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    at_ = found == html_.end() ? html_.size()
                               : static_cast<std::size_t>(found - html_.begin()) + end.size();
  }

  std::string name() {
    std::string text;
    while (at_ < html_.size() && (std::isalnum(static_cast<unsigned char>(html_[at_])) ||
                                  html_[at_] == '-' || html_[at_] == ':')) {
      text += static_cast<char>(std::tolower(static_cast<unsigned char>(html_[at_++])));
    }
    return text;
  }

  // Skips the attributes; true when the tag ends with "/>".
  bool attributes() {
    char quote = 0;
    bool slash = false;
    for (; at_ < html_.size(); ++at_) {
      const char c = html_[at_];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        ++at_;
        return slash;
      }
      slash = quote == 0 && c == '/';
    }
    return false;
  }

  void tag() {
    if (html_.substr(at_).starts_with("!--")) return skipPast("-->");
    if (at_ < html_.size() && (html_[at_] == '!' || html_[at_] == '?')) return skipPast(">");
    const bool closing = at_ < html_.size() && html_[at_] == '/';
    if (closing) ++at_;
    const std::string tagName = name();
    if (tagName.empty()) return;
    const bool selfClosing = attributes();
    if (closing) return endTag(tagName);
    startTag(tagName, selfClosing);
  }

  void endTag(const std::string& tagName) {
    const auto found = std::find(open_.rbegin(), open_.rend(), tagName);
    if (found == open_.rend()) return;
    for (auto it = std::prev(found.base()); it != open_.end(); ++it) foreign_ -= isForeign(*it);
    open_.erase(std::prev(found.base()), open_.end());
  }

  void startTag(const std::string& tagName, bool selfClosing) {
    while (!open_.empty() && ends(open_.back(), tagName)) {
      foreign_ -= isForeign(open_.back());
      open_.pop_back();
    }
    if (among(kVoid, tagName)) return;
    // "/>" closes an element only inside SVG and MathML; elsewhere the element stays open.
    if (selfClosing && (foreign_ > 0 || isForeign(tagName))) return;
    if (among(kRawText, tagName)) return skipPast("</" + tagName);
    open_.push_back(tagName);
    foreign_ += isForeign(tagName);
    deepest_ = std::max(deepest_, open_.size());
  }

  static int isForeign(std::string_view tagName) { return tagName == "svg" || tagName == "math"; }

  std::string_view html_;
  std::size_t limit_;
  std::size_t at_ = 0;
  std::vector<std::string> open_;
  int foreign_ = 0;  // open svg and math elements
  std::size_t deepest_ = 0;
};

}  // namespace

bool nestsDeeperThan(std::string_view html, std::size_t limit) {
  return Scanner(html, limit).passesLimit();
}

}  // namespace platform::web

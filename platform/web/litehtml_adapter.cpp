// The only file that speaks to litehtml (0.6): its document container is answered here with
// the page's fonts, pictures and painter, and its element tree is read for links and boxes.
// Any change of the library's interface stays inside this file.
#include <glib.h>
#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/internal/address.h"
#include "platform/web/internal/html_document.h"
#include "platform/web/internal/master_css.h"
#include "platform/web/internal/nesting.h"
#include "platform/web/internal/page_fonts.h"
#include "platform/web/internal/page_painter.h"
#include "platform/web/internal/page_pictures.h"

namespace platform::web {

namespace {

// The library may throw from deep inside (a failed allocation, a value it cannot convert);
// a page it cannot handle becomes an outcome at this boundary.
template <typename Work>
bool guarded(Work&& work) {
  try {
    work();
    return true;
  } catch (...) {
    // Whatever the work changed before it threw stays changed; the caller learns only that it did
    // not finish.
    return false;
  }
}

Color colorOf(const litehtml::web_color& c) {
  return {c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0};
}

Rect rectOf(const litehtml::position& p) {
  return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.width),
          static_cast<double>(p.height)};
}

// The painter's corners are circular, so an elliptical corner takes the smaller of its two radii:
// 10 across and 4 down becomes 4.
CornerRadii radiiOf(const litehtml::border_radiuses& r) {
  return {static_cast<double>(std::min(r.top_left_x, r.top_left_y)),
          static_cast<double>(std::min(r.top_right_x, r.top_right_y)),
          static_cast<double>(std::min(r.bottom_right_x, r.bottom_right_y)),
          static_cast<double>(std::min(r.bottom_left_x, r.bottom_left_y))};
}

LineStyle lineOf(litehtml::border_style style) {
  switch (style) {
    case litehtml::border_style_none:
    case litehtml::border_style_hidden:
      return LineStyle::none;
    case litehtml::border_style_dotted:
      return LineStyle::dotted;
    case litehtml::border_style_dashed:
      return LineStyle::dashed;
    // Styles the painter has no line for, such as double or groove, are drawn solid so that the
    // border stays visible.
    default:
      return LineStyle::solid;
  }
}

BorderSide sideOf(const litehtml::border& b) {
  return {static_cast<double>(b.width), colorOf(b.color), lineOf(b.style)};
}

Repeat repeatOf(litehtml::background_repeat repeat) {
  switch (repeat) {
    case litehtml::background_repeat_repeat_x:
      return Repeat::acrossOnly;
    case litehtml::background_repeat_repeat_y:
      return Repeat::downOnly;
    case litehtml::background_repeat_no_repeat:
      return Repeat::none;
    default:
      return Repeat::both;
  }
}

std::string changedCase(const std::string& text, litehtml::text_transform transform) {
  gchar* changed = nullptr;
  if (transform == litehtml::text_transform_uppercase) {
    changed = g_utf8_strup(text.c_str(), static_cast<gssize>(text.size()));
  } else if (transform == litehtml::text_transform_lowercase) {
    changed = g_utf8_strdown(text.c_str(), static_cast<gssize>(text.size()));
  }
  // Transforms other than upper and lower case leave the text as it was. GLib's result is a new
  // allocation, copied and then freed here; its byte length may differ from that of the input.
  if (changed == nullptr) return text;
  std::string result(changed);
  g_free(changed);
  return result;
}

// The layout engine keeps no gradients, only colours: a gradient background reaches the
// painter as a stand-in colour that numbers it. Blue 90 and alpha 253 mark a stand-in; red and
// green hold the number.
constexpr int gradientMarkBlue = 90;
constexpr int gradientMarkAlpha = 253;
// Red and green hold one byte each, which gives 256 * 256 numbers.
constexpr std::size_t gradientsPerPage = 65536;

// Number 300 is written as red 1 and green 44, since 300 = 1 * 256 + 44; gradientIndex puts the
// same two bytes together again. The two functions and the mark constants have to change together.
std::string gradientStandIn(std::size_t index) {
  // The layout engine reads an alpha a as the byte a * 255 rounded down: 0.993 gives 253.
  return "rgba(" + std::to_string(index >> 8) + "," + std::to_string(index & 255) + "," +
         std::to_string(gradientMarkBlue) + ",0.993)";
}

std::optional<std::size_t> gradientIndex(const litehtml::web_color& c) {
  if (c.blue != gradientMarkBlue || c.alpha != gradientMarkAlpha) return std::nullopt;
  return static_cast<std::size_t>(c.red) << 8 | c.green;
}

// The master style sheet is parsed once per run.
litehtml::context& masterContext() {
  static litehtml::context context;
  // Initialising this static is what loads the sheet, so it happens on the first call and before
  // the context is handed out.
  static const bool loaded = (context.load_master_stylesheet(masterStyleSheet()), true);
  static_cast<void>(loaded);
  return context;
}

// Valid only for the handle that HtmlDocument::draw passes to the library, which is the address of
// its own painter.
PagePainter& painterOf(litehtml::uint_ptr hdc) {
  return *reinterpret_cast<PagePainter*>(hdc);
}

// Answers the library's questions about fonts, pictures, style sheets and the view.
class Container final : public litehtml::document_container {
 public:
  // The sheets are kept by reference and have to outlive the container; Impl passes its own copy
  // for that reason.
  Container(const std::string& address, const StyleSheets& sheets, Size view)
      : base_(address), sheets_(sheets), view_(view) {}

  PagePictures pictures;
  std::vector<std::string> missingSheets;
  std::string title;

  const std::string& base() const { return base_; }
  void setView(Size view) { view_ = view; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override {
    FontLook look{faceName ? faceName : "",
                  size,
                  weight,
                  italic == litehtml::fontStyleItalic,
                  (decoration & litehtml::font_decoration_underline) != 0,
                  (decoration & litehtml::font_decoration_linethrough) != 0};
    FontMetrics metrics;
    const auto handle = fonts_.create(look, metrics);
    if (fm != nullptr) {
      fm->height = metrics.height;
      fm->ascent = metrics.ascent;
      fm->descent = metrics.descent;
      fm->x_height = metrics.xHeight;
      // Spaces have to be drawn in decorated text, or an underline would break off between the
      // words.
      fm->draw_spaces = look.italic || decoration != 0;
    }
    return handle;
  }
  // Nothing is released font by font; fonts_ goes as a whole with the container.
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
    return fonts_.textWidth(text ? text : "", font);
  }
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override {
    PagePainter& painter = painterOf(hdc);
    // Text goes straight to the cairo context rather than through a painter method, so the current
    // clips have to be applied here.
    PagePainter::Scoped scoped(painter);
    fonts_.drawText(painter.context(), text ? text : "", font, colorOf(color), pos.x, pos.y);
  }
  // A point is 1/72 inch and a CSS pixel 1/96: 12pt gives 16 pixels, and 10pt gives 13.33, rounded
  // to 13.
  int pt_to_px(int pt) const override { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }
  int get_default_font_size() const override { return HtmlDocument::kDefaultFontSize; }
  const litehtml::tchar_t* get_default_font_name() const override { return "Noto Sans CJK TC"; }

  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override {
    PagePainter& painter = painterOf(hdc);
    if (!marker.image.empty()) {
      // A marker picture that has not arrived is no reason to leave the item bare: control falls
      // through to the marker type below.
      if (cairo_surface_t* picture = pictures.picture(resolve(marker.image, marker.baseurl))) {
        painter.picture(picture, rectOf(marker.pos), Repeat::none, rectOf(marker.pos), {});
        return;
      }
    }
    switch (marker.marker_type) {
      case litehtml::list_style_type_none:
        return;
      case litehtml::list_style_type_circle:
        return painter.marker(MarkerShape::circle, rectOf(marker.pos), colorOf(marker.color));
      case litehtml::list_style_type_square:
        return painter.marker(MarkerShape::square, rectOf(marker.pos), colorOf(marker.color));
      case litehtml::list_style_type_disc:
        return painter.marker(MarkerShape::disc, rectOf(marker.pos), colorOf(marker.color));
      // Every type without a case of its own is drawn as a decimal number, "3." for the third
      // item.
      default:
        return numberMarker(painter, marker);
    }
  }

  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
    // Nothing is fetched here. The address is only noted; the bytes come later through
    // HtmlDocument::addPicture.
    if (src != nullptr && src[0] != 0) pictures.want(resolve(src, baseurl));
  }
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                      litehtml::size& sz) override {
    const Size size = src ? pictures.size(resolve(src, baseurl)) : Size{};
    sz.width = static_cast<int>(size.width);
    sz.height = static_cast<int>(size.height);
  }

  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
    PagePainter& painter = painterOf(hdc);
    const CornerRadii radii = radiiOf(bg.border_radius);
    const auto gradient = gradientIndex(bg.color);
    if (gradient && *gradient < gradients_.size()) {
      painter.fill(rectOf(bg.clip_box), gradients_[*gradient], radii);
    } else {
      painter.fill(rectOf(bg.clip_box), colorOf(bg.color), radii);
    }
    // The colour or gradient is already down at this point, so the picture lies over it, and a
    // picture still missing leaves the plain background.
    if (bg.image.empty()) return;
    cairo_surface_t* picture = pictures.picture(resolve(bg.image, bg.baseurl.c_str()));
    if (picture == nullptr) return;
    const Rect tile{static_cast<double>(bg.position_x), static_cast<double>(bg.position_y),
                    static_cast<double>(bg.image_size.width),
                    static_cast<double>(bg.image_size.height)};
    painter.picture(picture, tile, repeatOf(bg.repeat), rectOf(bg.clip_box), radii);
  }
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b,
                    const litehtml::position& drawPos, bool) override {
    // The sides are given by position and have to follow the field order of BoxBorders: left, top,
    // right, bottom, then the radii.
    painterOf(hdc).borders(rectOf(drawPos), {sideOf(b.left), sideOf(b.top), sideOf(b.right),
                                             sideOf(b.bottom), radiiOf(b.radius)});
  }

  void set_caption(const litehtml::tchar_t* caption) override { title = caption ? caption : ""; }
  void set_base_url(const litehtml::tchar_t* baseUrl) override {
    // The new base is itself resolved against the old one, so a relative base address works.
    // Addresses resolved earlier are not revisited.
    if (baseUrl != nullptr && baseUrl[0] != 0) base_ = resolveAddress(base_, baseUrl);
  }
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  // Taps are hit-tested by the view itself (HtmlDocument::linkAt).
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
    text = changedCase(text, tt);
  }
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& baseurl) override {
    const std::string address = resolve(url, baseurl.c_str());
    if (auto found = sheets_.find(address); found != sheets_.end()) {
      // The base moves to the sheet's own address, so that relative addresses inside the sheet are
      // resolved from there and not from the page.
      text = found->second;
      baseurl = address;
    } else if (std::find(missingSheets.begin(), missingSheets.end(), address) ==
               missingSheets.end()) {
      // A missing sheet is listed once however often it is asked for. The page is still parsed
      // without it; its rules count only in a document parsed with that sheet among its sheets.
      missingSheets.push_back(address);
    }
  }
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool,
                bool) override {
    // Outside HtmlDocument::draw there is no painter, and clip calls are ignored.
    if (painter_ != nullptr) painter_->pushClip(rectOf(pos), radiiOf(radius));
  }
  void del_clip() override {
    if (painter_ != nullptr) painter_->popClip();
  }
  void get_client_rect(litehtml::position& client) const override {
    client =
        litehtml::position(0, 0, static_cast<int>(view_.width), static_cast<int>(view_.height));
  }
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    // Null lets the library make its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    // The view stands for the device as well, so media queries on width and on device width get
    // the same answer.
    media.width = media.device_width = static_cast<int>(view_.width);
    media.height = media.device_height = static_cast<int>(view_.height);
    media.color = 8;
    media.color_index = 256;
    media.monochrome = 0;
    media.resolution = 96;
  }
  litehtml::tstring resolve_color(const litehtml::tstring& color) const override {
    // The library asks here about colour words it does not know itself. An empty answer leaves
    // such a word unresolved.
    if (color.find("gradient(") == std::string::npos) return {};
    auto gradient = readLinearGradient(color, readColor);
    if (!gradient || gradients_.size() >= gradientsPerPage) return "transparent";
    gradients_.push_back(std::move(*gradient));
    return gradientStandIn(gradients_.size() - 1);
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "zh";
    culture = "zh-TW";
  }

  // Set while drawing, so the clip calls reach the painter.
  void drawWith(PagePainter* painter) { painter_ = painter; }
  std::string resolve(const std::string& reference, const char* base) const {
    // Without a base of its own, a reference is resolved against the page's base.
    return resolveAddress(base != nullptr && base[0] != 0 ? std::string(base) : base_, reference);
  }

 private:
  void numberMarker(PagePainter& painter, const litehtml::list_marker& marker) {
    PagePainter::Scoped scoped(painter);
    const std::string text = std::to_string(marker.index) + ".";
    const int width = fonts_.textWidth(text, marker.font);
    // The number is set flush with the right edge of the marker box: with the box at 10, 40 wide,
    // and text 18 wide, it starts at 32. Text wider than the box sticks out to the left.
    fonts_.drawText(painter.context(), text, marker.font, colorOf(marker.color),
                    marker.pos.x + marker.pos.width - width, marker.pos.y);
  }

  // One colour word of a gradient, a name or a number as the layout engine reads them.
  static std::optional<Color> readColor(const std::string& word) {
    if (word.empty() || word.find("gradient(") != std::string::npos) return std::nullopt;
    // With null for the container, an unknown word cannot lead back into resolve_color.
    return colorOf(litehtml::web_color::from_string(word.c_str(), nullptr));
  }

  std::string base_;
  mutable std::vector<LinearGradient> gradients_;  // filled while styles are read
  const StyleSheets& sheets_;
  Size view_;
  PageFonts fonts_;
  PagePainter* painter_ = nullptr;
};

std::string trimmedText(std::string text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      // A run of white space is only remembered here and written as one space before the next
      // other character. Leading and trailing runs therefore vanish: "  a \n b " becomes "a b".
      space = !out.empty();
    } else {
      if (space) out += ' ';
      space = false;
      out += c;
    }
  }
  return out;
}

bool isTag(const litehtml::element& element, const std::string& name) {
  const char* tag = element.get_tagName();
  return tag != nullptr && g_ascii_strcasecmp(tag, name.c_str()) == 0;
}

// Visits every element of the tree, parents before children, without recursion.
template <typename Visit>
void forEachElement(const litehtml::element::ptr& root, Visit&& visit) {
  std::vector<litehtml::element::ptr> pending{root};
  while (!pending.empty()) {
    litehtml::element::ptr element = pending.back();
    pending.pop_back();
    if (!element) continue;
    visit(*element);
    // Children are pushed last to first, so the first child is popped next and the visit follows
    // document order. Counting down to 1 and using i - 1 keeps the unsigned index from wrapping.
    for (std::size_t i = element->get_children_count(); i > 0; --i) {
      pending.push_back(element->get_child(static_cast<int>(i - 1)));
    }
  }
}

Rect unite(const Rect& a, const Rect& b) {
  // A box without any extent counts as "nothing yet"; otherwise the starting box at 0,0 would
  // stretch every union to the page's corner. Uniting x 10, width 20 with x 35, width 5 gives x
  // 10, width 30.
  if (a.width <= 0 && a.height <= 0) return b;
  const double left = std::min(a.x, b.x);
  const double top = std::min(a.y, b.y);
  return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
          std::max(a.y + a.height, b.y + b.height) - top};
}

// An inline element has no box of its own: it covers the boxes of the leaves it holds.
Rect boxOf(const litehtml::element::ptr& element) {
  if (element->get_display() != litehtml::display_inline) return rectOf(element->get_placement());
  Rect box;
  forEachElement(element, [&box](litehtml::element& leaf) {
    if (leaf.get_children_count() == 0 && leaf.is_visible()) {
      const Rect placed = rectOf(leaf.get_placement());
      // Leaves without any extent are passed over, so they cannot pull the box towards their
      // position. With no leaf left the result is an empty box.
      if (placed.width > 0 || placed.height > 0) box = unite(box, placed);
    }
  });
  return box;
}

}  // namespace

struct HtmlDocument::Impl {
  // The container is given the member `sheets`, not the argument, so its reference stays good
  // after parse returns. This needs `sheets` to be declared before `container`.
  Impl(const std::string& address, const StyleSheets& givenSheets, Size view)
      : sheets(givenSheets), container(address, sheets, view) {}

  StyleSheets sheets;
  Container container;
  // Last, so that it goes first: the document calls the container as it is destroyed.
  litehtml::document::ptr document;
  // No real size equals -1, so the first layOut also counts as a change of media.
  int laidOutWidth = -1;
  int laidOutHeight = -1;
  bool stale = true;
};

HtmlDocument::HtmlDocument(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
HtmlDocument::~HtmlDocument() = default;

std::unique_ptr<HtmlDocument> HtmlDocument::parse(const std::string& html,
                                                  const std::string& address,
                                                  const StyleSheets& sheets, Size view) {
  // The depth is measured on the raw text, before the library builds a tree from it.
  if (nestsDeeperThan(html, kDeepestNesting)) return nullptr;
  auto impl = std::make_unique<Impl>(address, sheets, view);
  Impl& state = *impl;
  const bool parsed = guarded([&state, &html] {
    // The library keeps the container's address. Impl lives on the heap, so that address still
    // holds after the pointer to it has moved into the HtmlDocument.
    state.document =
        litehtml::document::createFromUTF8(html.c_str(), &state.container, &masterContext());
  });
  // Past this point a document and its root exist, which the other methods rely on without
  // checking.
  if (!parsed || !state.document || !state.document->root()) return nullptr;
  return std::unique_ptr<HtmlDocument>(new HtmlDocument(std::move(impl)));
}

const std::vector<std::string>& HtmlDocument::missingStyleSheets() const {
  return impl_->container.missingSheets;
}

const std::vector<std::string>& HtmlDocument::pictures() const {
  return impl_->container.pictures.wanted();
}

bool HtmlDocument::addPicture(const std::string& address, const std::string& bytes) {
  if (!impl_->container.pictures.store(address, bytes)) return false;
  // The picture's size can move everything around it, so the next layOut has to run even at an
  // unchanged size. A refused picture leaves the layout as it is.
  impl_->stale = true;
  return true;
}

void HtmlDocument::layOut(int width, int height) {
  Impl& state = *impl_;
  if (!state.stale && width == state.laidOutWidth && height == state.laidOutHeight) return;
  state.container.setView({static_cast<double>(width), static_cast<double>(height)});
  // The comparison has to come before the laid-out size is overwritten, and the view has to be set
  // before media_changed, which asks the container for it.
  const bool mediaChanged = width != state.laidOutWidth || height != state.laidOutHeight;
  state.laidOutWidth = width;
  state.laidOutHeight = height;
  // Cleared before the work starts: a layout that throws is not repeated until the size changes or
  // a picture arrives.
  state.stale = false;
  guarded([&state, width, mediaChanged] {
    if (mediaChanged) state.document->media_changed();
    state.document->render(std::max(1, width));
  });
}

int HtmlDocument::height() const {
  return std::max(0, impl_->document->height());
}

void HtmlDocument::draw(cairo_t* cr, int top, int width, int height) {
  PagePainter painter(cr);
  Impl& state = *impl_;
  state.container.drawWith(&painter);
  const litehtml::position clip(0, 0, width, height);
  guarded([&state, &painter, top, &clip] {
    // The page is shifted up by `top`, while the clip stays in the context's own coordinates: with
    // top 300, page row 300 lands on row 0.
    state.document->draw(reinterpret_cast<litehtml::uint_ptr>(&painter), 0, -top, &clip);
  });
  // The painter is local to this call, so the container must not keep its address. Because guarded
  // swallows exceptions, this line is reached after a failed drawing too.
  state.container.drawWith(nullptr);
}

std::optional<std::string> HtmlDocument::linkAt(Point point) const {
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  litehtml::element::ptr element;
  guarded([this, x, y, &element] {
    // The point serves as both page and window position. If the search throws, the element stays
    // null and no link is found.
    element = impl_->document->root()->get_element_by_point(x, y, x, y);
  });
  // The hit is usually something inside the link, such as a bold word, so the search climbs to the
  // nearest anchor with an address.
  for (; element; element = element->parent()) {
    const char* href = element->get_attr("href");
    if (isTag(*element, "a") && href != nullptr) {
      return impl_->container.resolve(href, nullptr);
    }
  }
  return std::nullopt;
}

std::vector<PageLink> HtmlDocument::links() const {
  std::vector<PageLink> found;
  forEachElement(impl_->document->root(), [this, &found](litehtml::element& element) {
    const char* href = element.get_attr("href");
    if (!isTag(element, "a") || href == nullptr) return;
    litehtml::tstring text;
    element.get_text(text);
    // Links come out in document order. Their boxes are those of the latest layout, so layOut has
    // to run before they mean anything.
    found.push_back({trimmedText(text), impl_->container.resolve(href, nullptr),
                     boxOf(element.shared_from_this())});
  });
  return found;
}

std::vector<Rect> HtmlDocument::boxesOf(const std::string& tagName) const {
  std::vector<Rect> boxes;
  forEachElement(impl_->document->root(), [&boxes, &tagName](litehtml::element& element) {
    if (isTag(element, tagName)) boxes.push_back(boxOf(element.shared_from_this()));
  });
  return boxes;
}

const std::string& HtmlDocument::title() const {
  return impl_->container.title;
}

}  // namespace platform::web

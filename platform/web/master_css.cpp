// Follows the rendering rules of the HTML standard (its suggested default style sheet), kept
// to what the layout engine understands. Sizes are in em, so they follow the view's default
// text size.
#include "platform/web/internal/master_css.h"

namespace platform::web {

namespace {

// Among rules of equal weight the later one wins, so the order counts. Weight comes first, though:
// [hidden] outweighs the plain div selector, so a hidden div stays hidden although the block rule
// follows, and "ul ul" takes away the margins that "ul" gives. A heading's margins are measured in
// its own text size: with a default of 16 pixels, h1 is 32 pixels high in type and has margins of
// 0.67 * 32 = 21.44. The line of an hr is its border, as its height is 0. The raw string ends only
// at its css delimiter, so quotes and parentheses may appear in the rules.
constexpr const char* kMaster = R"css(
html { display: block; position: relative; }
head, meta, title, link, style, script, template, base, area, datalist, param, [hidden] {
  display: none;
}
body { display: block; margin: 8px; }

address, article, aside, blockquote, center, details, dialog, dir, div, dl, fieldset,
figcaption, figure, footer, form, header, hgroup, hr, legend, listing, main, menu, nav, ol,
p, plaintext, pre, section, summary, ul, xmp, h1, h2, h3, h4, h5, h6, dd, dt, noscript {
  display: block;
}
noscript { display: block; }

p, dl, multicol { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin: 1em 40px; }
address, cite, dfn, em, i, var { font-style: italic; }
center { text-align: center; }

h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; font-weight: bold; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; font-weight: bold; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; font-weight: bold; }
h4 { font-size: 1em; margin-top: 1.33em; margin-bottom: 1.33em; font-weight: bold; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; font-weight: bold; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; font-weight: bold; }

b, strong, th, dt { font-weight: bold; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
mark { background-color: yellow; color: black; }
code, kbd, samp, tt, pre, listing, xmp, plaintext { font-family: monospace; }
pre, listing, xmp, plaintext { white-space: pre; margin-top: 1em; margin-bottom: 1em; }

a:link, a:visited, a[href] { color: #0645ad; text-decoration: underline; cursor: pointer; }

ul, ol, dir, menu { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, dir, menu { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
ul ul, ol ul, ul ol, ol ol { margin-top: 0; margin-bottom: 0; }
ul ul, ol ul { list-style-type: circle; }
ul ul ul, ol ul ul, ul ol ul, ol ol ul { list-style-type: square; }
dd { margin-left: 40px; }

hr {
  margin-top: 0.5em; margin-bottom: 0.5em; height: 0;
  border-style: solid; border-width: 1px; border-color: #a0a0a0;
}

img { display: inline-block; }
br { display: block; }

table {
  display: table; border-collapse: separate; border-spacing: 2px; text-indent: 0;
}
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
col { display: table-column; }
colgroup { display: table-column-group; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
table[border] td, table[border] th {
  border-style: solid; border-width: 1px; border-color: #808080;
}
table[border] { border-style: solid; border-width: 1px; border-color: #808080; }

input, button, select, textarea { display: inline-block; }
)css";

}  // namespace

// The text is a literal that lasts as long as the program, so the caller must not free it. The
// adapter loads it into a context shared by every document, which is why it can hold nothing that
// depends on a page or a view. A page's own rules override these in the usual CSS cascade.
const char* masterStyleSheet() {
  return kMaster;
}

}  // namespace platform::web

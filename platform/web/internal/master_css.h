// The web view's own default style sheet: how HTML elements look before a page styles them.
#pragma once

namespace platform::web {

// CSS text following the HTML rendering rules for the elements pages use.
const char* masterStyleSheet();

}  // namespace platform::web

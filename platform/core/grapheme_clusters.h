// Where one user-perceived character (a grapheme cluster) ends and the next begins in UTF-8
// text: a family emoji joined by zero-width joiners, a flag of two regional indicators, a letter
// with its combining marks, a keycap or a skin tone stays one. The rules are those of Unicode's
// extended grapheme clusters that typed Chinese, Latin and emoji text meets (Hangul jamo and
// Indic spacing marks, which a phone's keyboard composes before they arrive, are left out).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// The byte offsets where a cluster begins, and the text's end: {0, ..., text.size()}.
// Bytes that are no UTF-8 each stand alone.
std::vector<std::size_t> clusterBoundaries(std::string_view text);

}  // namespace platform

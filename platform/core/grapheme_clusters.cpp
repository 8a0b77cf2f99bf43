/*
 * Splits UTF-8 text into grapheme clusters in a single forward pass. Each code point is decoded,
 * sorted into a kind and compared with the kind before it to decide whether a boundary falls
 * between the two. A pair of kinds is not enough for joined emoji and flags, so the loop in
 * clusterBoundaries carries a little state from step to step and hands it to goesOn as two flags.
 */
#include "platform/core/grapheme_clusters.h"

namespace platform {

namespace {

enum class Kind { other, control, cr, lf, extend, zwj, regional, pictographic };

struct Range {
  char32_t first;
  char32_t last;
};

bool within(char32_t c, std::initializer_list<Range> ranges) {
  for (const Range& r : ranges) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

// The order of the tests matters: the regional indicators and the skin tones lie inside the
// pictographic range 0x1f000 to 0x1faff, so both must be picked out before that range is tried.
Kind kindOf(char32_t c) {
  if (c == '\r') return Kind::cr;
  if (c == '\n') return Kind::lf;
  if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0x2028 || c == 0x2029) return Kind::control;
  if (c == 0x200d) return Kind::zwj;
  if (c >= 0x1f1e6 && c <= 0x1f1ff) return Kind::regional;
  // Combining marks, variation selectors, the skin tones, tags and the zero-width non-joiner.
  if (within(c, {{0x0300, 0x036f},
                 {0x0483, 0x0489},
                 {0x0591, 0x05bd},
                 {0x0610, 0x061a},
                 {0x064b, 0x065f},
                 {0x0e31, 0x0e31},
                 {0x0e34, 0x0e3a},
                 {0x0e47, 0x0e4e},
                 {0x1ab0, 0x1aff},
                 {0x1dc0, 0x1dff},
                 {0x200c, 0x200c},
                 {0x20d0, 0x20ff},
                 {0x3099, 0x309a},
                 {0xfe00, 0xfe0f},
                 {0xfe20, 0xfe2f},
                 {0x1f3fb, 0x1f3ff},
                 {0xe0020, 0xe007f},
                 {0xe0100, 0xe01ef}})) {
    return Kind::extend;
  }
  if (within(c, {{0x00a9, 0x00a9},
                 {0x00ae, 0x00ae},
                 {0x203c, 0x203c},
                 {0x2049, 0x2049},
                 {0x2122, 0x2122},
                 {0x2139, 0x2139},
                 {0x2194, 0x21aa},
                 {0x231a, 0x23ff},
                 {0x24c2, 0x24c2},
                 {0x25aa, 0x25fe},
                 {0x2600, 0x27bf},
                 {0x2934, 0x2935},
                 {0x2b05, 0x2b55},
                 {0x3030, 0x3030},
                 {0x303d, 0x303d},
                 {0x3297, 0x3299},
                 {0x1f000, 0x1faff},
                 {0x1fc00, 0x1fffd}})) {
    return Kind::pictographic;
  }
  return Kind::other;
}

// Decodes the code point at `at`; `length` is its byte count, 1 for a byte that is no UTF-8.
char32_t decodeAt(std::string_view text, std::size_t at, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  // Bytes 0x80 to 0xc1 give 0: they are continuation bytes, or leads that could only begin an
  // overlong form.
  length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || at + length > text.size()) {
    length = 1;
    return 0xfffd;
  }
  // The mask keeps the lead's payload bits: for 0xe4 the length is 3, 0x7f >> 3 is 0x0f, and 4
  // remains.
  char32_t c = length == 1 ? lead : lead & (0x7f >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0) != 0x80) {
      // Only the lead is used up, so decoding resumes at the very next byte, which may start a
      // good character.
      length = 1;
      return 0xfffd;
    }
    c = (c << 6) | (next & 0x3f);
  }
  return c;
}

// Whether a cluster goes on from `before` to `after`; `joinedEmoji` says that `before` is a
// zero-width joiner after a pictograph (with its marks), `oddRegional` that an odd number of
// regional indicators stands right before `after`.
bool goesOn(Kind before, Kind after, bool joinedEmoji, bool oddRegional) {
  // Must come before the next test, which breaks after every CR.
  if (before == Kind::cr && after == Kind::lf) return true;
  if (before == Kind::control || before == Kind::cr || before == Kind::lf) return false;
  if (after == Kind::control || after == Kind::cr || after == Kind::lf) return false;
  if (after == Kind::extend || after == Kind::zwj) return true;
  if (joinedEmoji && after == Kind::pictographic) return true;
  // Indicators pair up from the start of their run: with four in a row, the counts before the
  // second, third and fourth are 1, 2 and 3, so the only break falls in the middle.
  return before == Kind::regional && after == Kind::regional && oddRegional;
}

}  // namespace

std::vector<std::size_t> clusterBoundaries(std::string_view text) {
  std::vector<std::size_t> boundaries{0};
  Kind before = Kind::control;
  bool inEmoji = false;  // a pictograph followed so far only by marks
  bool joinedEmoji = false;
  int regionalRun = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 1;
    const Kind kind = kindOf(decodeAt(text, at, length));
    if (at > 0 && !goesOn(before, kind, joinedEmoji, regionalRun % 2 == 1)) {
      boundaries.push_back(at);
    }
    // Worked out before inEmoji changes, because the joiner itself clears inEmoji. For pictograph,
    // skin tone, joiner, pictograph: the tone keeps inEmoji, the joiner sets joinedEmoji, and the
    // last pictograph stays in the cluster.
    joinedEmoji = inEmoji && kind == Kind::zwj;
    inEmoji = kind == Kind::pictographic || (inEmoji && kind == Kind::extend);
    regionalRun = kind == Kind::regional ? regionalRun + 1 : 0;
    before = kind;
    at += length;
  }
  // Empty text keeps the single offset 0, which would otherwise appear twice.
  if (!text.empty()) boundaries.push_back(text.size());
  return boundaries;
}

}  // namespace platform

#include "platform/core/time_code.h"

#include <vector>

namespace platform::time_code {

namespace {

// GF(16) with the primitive polynomial x^4 + x + 1.
struct Field {
  std::array<std::uint8_t, 15> power{};
  std::array<int, 16> log{};
  Field() {
    int value = 1;
    for (int i = 0; i < 15; ++i) {
      power[i] = static_cast<std::uint8_t>(value);
      log[value] = i;
      value <<= 1;
      if (value & 0x10) value ^= 0x13;
    }
  }
  std::uint8_t times(std::uint8_t a, std::uint8_t b) const {
    if (a == 0 || b == 0) return 0;
    return power[(log[a] + log[b]) % 15];
  }
};

const Field& field() {
  static const Field gf;
  return gf;
}

// The generator polynomial, highest power first: the product of (x + a^i) for i = 1..10.
std::array<std::uint8_t, checkSymbols + 1> generator() {
  std::array<std::uint8_t, checkSymbols + 1> g{};
  g[0] = 1;
  for (int root = 1; root <= checkSymbols; ++root) {
    const std::uint8_t a = field().power[root % 15];
    for (int i = root; i > 0; --i) g[i] ^= field().times(g[i - 1], a);
  }
  return g;
}

std::vector<Codeword> makeCodebook() {
  std::vector<Codeword> book;
  for (int airing = firstAiring; airing <= lastAiring; ++airing) {
    for (int second = 0; second <= lastSecond; ++second) book.push_back(encode({airing, second}));
  }
  return book;
}

Mark markAt(std::size_t index) {
  return {firstAiring + static_cast<int>(index) / (lastSecond + 1),
          static_cast<int>(index) % (lastSecond + 1)};
}

}  // namespace

bool carries(Mark mark) {
  return mark.airing >= firstAiring && mark.airing <= lastAiring && mark.second >= 0 &&
         mark.second <= lastSecond;
}

Codeword encode(Mark mark) {
  const unsigned value =
      static_cast<unsigned>(mark.airing) << 12 | static_cast<unsigned>(mark.second);
  Codeword word{};
  for (int i = 0; i < messageSymbols; ++i) {
    word[i] = static_cast<std::uint8_t>(value >> (4 * (messageSymbols - 1 - i)) & 0xF);
  }
  // The check symbols are the remainder of message(x) * x^10 divided by the generator.
  static const auto g = generator();
  std::array<std::uint8_t, checkSymbols> rest{};
  for (int i = 0; i < messageSymbols; ++i) {
    const std::uint8_t feedback = word[i] ^ rest[0];
    for (int j = 0; j + 1 < checkSymbols; ++j)
      rest[j] = rest[j + 1] ^ field().times(feedback, g[j + 1]);
    rest[checkSymbols - 1] = field().times(feedback, g[checkSymbols]);
  }
  for (int j = 0; j < checkSymbols; ++j) word[messageSymbols + j] = rest[j];
  return word;
}

FrameTones frameTones(Mark mark) {
  FrameTones tones{};
  const Codeword word = encode(mark);
  for (int i = 0; i < syncSymbols; ++i) tones[i] = syncTones[i];
  for (int i = 0; i < codeSymbols; ++i) {
    tones[syncSymbols + i] = static_cast<std::uint8_t>(codeTone(i, word[i]));
  }
  return tones;
}

// Only 12288 marks exist, so the nearest codeword is found by comparing with each of them: the
// code's distance (11) makes a match within a few symbols unique, and a random word of noise
// lies that close to one of them very rarely.
std::optional<Mark> decode(const Codeword& received, int maxWrong) {
  static const std::vector<Codeword> book = makeCodebook();
  for (std::size_t index = 0; index < book.size(); ++index) {
    int wrong = 0;
    for (int i = 0; i < codeSymbols && wrong <= maxWrong; ++i)
      wrong += book[index][i] != received[i];
    if (wrong <= maxWrong) return markAt(index);
  }
  return std::nullopt;
}

int codeTone(int symbol, int value) {
  return (value + 7 * symbol) % toneCount;
}

int codeValue(int symbol, int tone) {
  return (tone + toneCount * symbol - 7 * symbol) % toneCount;
}

double toneHz(int tone) {
  return firstToneHz + toneSpacingHz * tone;
}

bool supportedRate(int sampleRate) {
  // A block is a hundredth of a second.
  return sampleRate > 0 && sampleRate % 100 == 0 && toneHz(toneCount - 1) < sampleRate / 2.0;
}

}  // namespace platform::time_code

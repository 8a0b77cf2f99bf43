// The show's time code: a quiet mark the channel's playout mixes into the show's sound, which the
// app hears through the microphone. This header is the mark's format, shared by the channel's
// track writer and the app's detector; it is pure arithmetic.
//
// A frame starts at every whole second of the show and lasts 0.9 s: 18 symbols of 50 ms, each
// one of 16 tones 200 Hz apart from 16.2 to 19.2 kHz (high enough that a child hardly hears it at
// a low level, low enough for a TV speaker and a phone microphone). Four fixed symbols are the
// sync; 14 are a Reed-Solomon codeword over GF(16) of four message symbols (the airing and the
// second) and ten check symbols, so a frame survives several wrong symbols.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace platform::time_code {

inline constexpr int toneCount = 16;
inline constexpr double firstToneHz = 16200;
inline constexpr double toneSpacingHz = 200;
// The detector's analysis unit: every tone makes whole cycles in it, at any supported rate.
inline constexpr double blockSeconds = 0.010;
inline constexpr int blocksPerSymbol = 5;
inline constexpr double symbolSeconds = blockSeconds * blocksPerSymbol;
inline constexpr int syncSymbols = 4;
inline constexpr int messageSymbols = 4;
inline constexpr int checkSymbols = 10;
inline constexpr int codeSymbols = messageSymbols + checkSymbols;
inline constexpr int frameSymbols = syncSymbols + codeSymbols;
inline constexpr std::array<std::uint8_t, syncSymbols> syncTones = {1, 14, 5, 10};

inline constexpr int firstAiring = 1;
inline constexpr int lastAiring = 3;
inline constexpr int lastSecond = 4095;

// What a frame carries: the airing (1 to 3) and the show second at which the frame starts.
struct Mark {
  int airing = 0;
  int second = 0;
  bool operator==(const Mark&) const = default;
};

using Codeword = std::array<std::uint8_t, codeSymbols>;
using FrameTones = std::array<std::uint8_t, frameSymbols>;

// Whether a mark can be carried (airing 1..3, second 0..lastSecond).
bool carries(Mark mark);
// The codeword of a mark that `carries` accepts.
Codeword encode(Mark mark);
// The tones of the frame of a mark, sync first.
FrameTones frameTones(Mark mark);
// The tone that carries `value` in code symbol `symbol`: the tones hop from symbol to symbol,
// so a tone that a room cancels costs scattered symbols the code corrects, never the same one.
int codeTone(int symbol, int value);
// The value that tone `tone` carries in code symbol `symbol`.
int codeValue(int symbol, int tone);
// The mark whose codeword is nearest to `received`, when at most `maxWrong` symbols differ.
std::optional<Mark> decode(const Codeword& received, int maxWrong);
// The frequency of tone 0..15.
double toneHz(int tone);
// The sample rates at which the mark can be written and heard: a whole number of samples per
// block and every tone under the Nyquist frequency (44100 and 48000 among them).
bool supportedRate(int sampleRate);

}  // namespace platform::time_code

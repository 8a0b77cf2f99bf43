// The recipes behind synthesise(): effects write into a buffer of their catalog length; tunes
// are composed from a small description.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "tools/assetgen/sound_synth.h"

namespace assetgen::sound {

using Effect = void (*)(Samples& out);
const std::map<std::string_view, Effect>& effects();

struct TuneSpec {
  double bpm;
  int root;                   // MIDI note of the key's tonic
  bool minor;                 // dorian colour instead of major
  std::array<int, 8> chords;  // each bar's chord as a scale degree, 0 = tonic; bars 5 and 6
                              // repeat the melody of bars 1 and 2, so they repeat their chords
  Voice lead;
  Voice bass;
  Voice pad;
  bool bouncyBass;  // eighth-note octave bounce instead of root and fifth
  bool drums;
  std::uint32_t seed;
};
const std::map<std::string_view, TuneSpec>& tunes();

// Fills `out` (its whole length) with the tune, ending on a held tonic chord.
void composeTune(Samples& out, const TuneSpec& spec);

}  // namespace assetgen::sound

// The programme under the mark: the app's own tunes one after the other, as a stand-in for the
// show's sound.
#pragma once

#include <vector>

namespace broadcast_track {

// `seconds` of the tunes at `sampleRate`, starting `skip` seconds into their sequence.
std::vector<float> programme(int sampleRate, double skip, double seconds);

}  // namespace broadcast_track

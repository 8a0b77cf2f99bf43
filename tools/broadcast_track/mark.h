// The channel's side of the time code: the show's sound with the mark mixed in, as the playout
// writes it. The track tool and the detector's tests make their sound with these.
#pragma once

#include <span>
#include <vector>

namespace broadcast_track {

// Adds the mark of `airing` to `samples` at `sampleRate`, whose first sample is show second
// `from`: a frame at every whole second, each tone at peak `amplitude`.
void addMark(std::span<float> samples, int sampleRate, int airing, double from, float amplitude);

// The root mean square of the samples (0 for none).
double rms(std::span<const float> samples);

// The peak amplitude of a tone that is `decibels` above (negative: under) sound of `rms`.
float toneAmplitude(double rms, double decibels);

}  // namespace broadcast_track

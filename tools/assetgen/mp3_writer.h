// Encodes a mono buffer as a constant-bitrate MP3 file with libmp3lame: no ID3 tag and no
// Xing/Info frame, so the bytes depend only on the samples.
#pragma once

#include <string>

#include "tools/assetgen/sound_synth.h"

namespace assetgen::sound {

// Writes `samples` (22050 Hz, -1..1) to `path` at `kbps`; false when encoding or writing fails.
bool writeMp3(const Samples& samples, const std::string& path, int kbps);

}  // namespace assetgen::sound

/*
 * Turns a mono sample buffer into MP3 bytes in memory, then puts them on disk through a temporary
 * file. writeMp3 calls encode, which gets a configured encoder from openEncoder and feeds it the
 * samples in chunks. A failure while encoding comes back as an empty string, and writeMp3 turns
 * that into false before it touches the disk.
 */
#include "tools/assetgen/mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "tools/assetgen/art.h"

namespace assetgen::sound {

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

Lame openEncoder(int kbps) {
  Lame lame(lame_init());
  if (!lame) return nullptr;
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_in_samplerate(lame.get(), sampleRate);
  lame_set_out_samplerate(lame.get(), sampleRate);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 0);
  lame_set_write_id3tag_automatic(lame.get(), 0);
  // Applies the settings above, so they all have to come before it.
  if (lame_init_params(lame.get()) < 0) return nullptr;
  return lame;
}

std::string encode(const Samples& samples, int kbps) {
  Lame lame = openEncoder(kbps);
  if (!lame) return {};
  std::string bytes;
  constexpr int chunk = 8192;
  // lame's own bound on the output of one call: 1.25 x samples + 7200.
  std::string buffer(chunk * 5 / 4 + 7200, '\0');
  auto* out = reinterpret_cast<unsigned char*>(buffer.data());
  const int capacity = static_cast<int>(buffer.size());
  // 20000 samples go in as 8192, 8192 and 3616.
  for (std::size_t at = 0; at < samples.size(); at += chunk) {
    const int count = static_cast<int>(std::min<std::size_t>(chunk, samples.size() - at));
    // Mono input: the same samples are passed for left and right.
    const int written = lame_encode_buffer_ieee_float(lame.get(), samples.data() + at,
                                                      samples.data() + at, count, out, capacity);
    if (written < 0) return {};
    bytes.append(buffer.data(), static_cast<std::size_t>(written));
  }
  // lame holds samples back between calls; without the flush the end of the sound would be lost.
  const int tail = lame_encode_flush(lame.get(), out, capacity);
  if (tail < 0) return {};
  bytes.append(buffer.data(), static_cast<std::size_t>(tail));
  return bytes;
}

}  // namespace

bool writeMp3(const Samples& samples, const std::string& path, int kbps) {
  const std::string bytes = encode(samples, kbps);
  if (bytes.empty()) return false;
  const std::string temporary = path + ".part";
  std::error_code error;
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The block above has closed the stream, so a short write shows up here as a size mismatch.
  if (std::filesystem::file_size(temporary, error) != bytes.size()) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return art::replaceFile(temporary, path);
}

}  // namespace assetgen::sound

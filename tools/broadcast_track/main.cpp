// zolbi-broadcast-track: writes the show's sound for a span of an airing with the time code
// mixed in, over the app's own tunes as the programme, so the stand-in's operator can play it
// to a phone and tests can feed it to the microphone.
//
//   zolbi-broadcast-track --airing N --from SECOND --length SECONDS --out FILE.wav
//                         [--rate 44100|48000] [--level DB]

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/time_code.h"
#include "tools/broadcast_track/mark.h"
#include "tools/broadcast_track/programme.h"
#include "tools/broadcast_track/wav_writer.h"

namespace {

struct Options {
  int airing = 0;
  int from = -1;
  int length = 0;
  int rate = 44100;
  int level = -20;
  std::string out;
};

// The longest span one file holds: an airing and a half of mono 16-bit sound, about 470 MB.
constexpr int longestSpan = 5400;

std::optional<int> number(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Options> read(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    const auto n = number(value);
    if (name == "--out") {
      options.out = value;
    } else if (!n) {
      return std::nullopt;
    } else if (name == "--airing") {
      options.airing = *n;
    } else if (name == "--from") {
      options.from = *n;
    } else if (name == "--length") {
      options.length = *n;
    } else if (name == "--rate") {
      options.rate = *n;
    } else if (name == "--level") {
      options.level = *n;
    } else {
      return std::nullopt;
    }
  }
  namespace tc = platform::time_code;
  if (argc % 2 == 0 || options.out.empty() || !tc::carries({options.airing, options.from}) ||
      options.length < 1 || options.length > longestSpan ||
      (options.rate != 44100 && options.rate != 48000) || options.level > 0 ||
      options.level < -60) {
    return std::nullopt;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = read(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: zolbi-broadcast-track --airing 1..3 --from SECOND --length SECONDS "
                 "--out FILE.wav [--rate 44100|48000] [--level DB under the programme, 0..-60]\n");
    return 2;
  }
  auto sound = broadcast_track::programme(options->rate, options->from, options->length);
  const float amplitude =
      broadcast_track::toneAmplitude(broadcast_track::rms(sound), options->level);
  broadcast_track::addMark(sound, options->rate, options->airing, options->from, amplitude);
  if (!broadcast_track::writeWav(options->out, sound, options->rate)) {
    std::fprintf(stderr, "zolbi-broadcast-track: cannot write %s\n", options->out.c_str());
    return 1;
  }
  return 0;
}

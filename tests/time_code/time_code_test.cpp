// The time code's error correction, and the detector over generated sound: marked sound in
// the situations a phone meets it, and an hour of unmarked sound that must never lock.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/time_code.h"
#include "platform/core/time_code_detector.h"
#include "tests/time_code/test_sounds.h"
#include "tools/broadcast_track/mark.h"
#include "tools/broadcast_track/programme.h"

namespace {

namespace tc = platform::time_code;

// One set of damage to a codeword, and whether the mark must still be read from it.
struct WrongSymbolsRow {
  const char* name;
  std::vector<int> wrong;  // the symbols changed
  bool read;
};

TEST(TimeCode, ReadsThroughWrongSymbolsUpToFour) {
  const std::vector<WrongSymbolsRow> rows = {
      {"clean", {}, true},
      {"one message symbol", {0}, true},
      {"two check symbols", {5, 13}, true},
      {"four anywhere", {1, 3, 8, 12}, true},
      {"five is refused, not read as another mark", {0, 2, 4, 6, 9}, false},
  };
  for (const tc::Mark mark : {tc::Mark{1, 0}, tc::Mark{2, 725}, tc::Mark{3, 4095}}) {
    for (const auto& row : rows) {
      tc::Codeword word = tc::encode(mark);
      // Adding 7 modulo 16 changes any symbol and keeps it in 0..15: 12 becomes 3. The positions
      // in a row are distinct, so each one counts as a separate error.
      for (const int at : row.wrong) word[at] = static_cast<std::uint8_t>((word[at] + 7) % 16);
      const auto read = tc::decode(word, 4);
      if (row.read) {
        // Holds only if a mark was read and it is the right one; a wrong correction fails just as
        // a refusal does.
        EXPECT_EQ(read, mark) << row.name << ", airing " << mark.airing << " " << mark.second;
      } else {
        EXPECT_FALSE(read) << row.name << ", airing " << mark.airing << " " << mark.second;
      }
    }
  }
}

// One listening situation for the detector. The lead is mostly a fraction of a second, so that
// listening starts in the middle of a show second.
struct HeardRow {
  const char* name;
  int sampleRate;
  int airing;
  int second;                            // the show second at the start of the sound
  std::optional<double> underProgramme;  // the mark's level; none: the mark alone
  bool room;
  double lead;  // seconds of the sound played before the phone listens
};

// The programme and the mark both start at the row's second. With a programme, the mark's
// amplitude follows from the programme's RMS, which has to be measured before the mark is mixed
// in. The room comes last, so it colours programme and mark alike, with noise 10 dB under them.
std::vector<float> showSound(const HeardRow& row, double seconds) {
  std::vector<float> sound =
      row.underProgramme ? broadcast_track::programme(row.sampleRate, row.second, seconds)
                         : std::vector<float>(static_cast<std::size_t>(seconds * row.sampleRate));
  const float amplitude = row.underProgramme ? broadcast_track::toneAmplitude(
                                                   broadcast_track::rms(sound), *row.underProgramme)
                                             : 0.02f;
  broadcast_track::addMark(sound, row.sampleRate, row.airing, row.second, amplitude);
  return row.room ? time_code_test::throughRoom(sound, row.sampleRate, 10) : sound;
}

// The size of a microphone's buffer of samples.
constexpr std::size_t chunk = 1024;
// Seconds, counted from when the phone starts to listen and not from the start of the sound.
constexpr double lockWithin = 6;

TEST(TimeCodeDetector, LocksWithinSixSecondsOnTheSecondHeard) {
  const std::vector<HeardRow> rows = {
      {"airing 1 at second 0", 44100, 1, 0, std::nullopt, false, 0.37},
      {"airing 2 at second 719", 44100, 2, 719, std::nullopt, false, 0.37},
      {"airing 3 at second 720", 44100, 3, 720, std::nullopt, false, 0.37},
      {"airing 1 at second 3599", 44100, 1, 3599, std::nullopt, false, 0.37},
      {"at 48 kHz", 48000, 2, 1200, std::nullopt, false, 0.81},
      {"as loud as the programme", 44100, 2, 1500, 0.0, false, 0.52},
      {"10 dB under the programme", 44100, 2, 1500, -10.0, false, 0.52},
      {"20 dB under the programme", 44100, 3, 1500, -20.0, false, 0.52},
      {"20 dB under, across a room", 44100, 1, 725, -20.0, true, 0.64},
      {"20 dB under, across a room at 48 kHz", 48000, 3, 2000, -20.0, true, 0.29},
      {"37 s into a recording", 44100, 3, 600, -20.0, false, 37.0},
  };
  for (const auto& row : rows) {
    // One second more than the limit, so that a lock coming slightly late shows up as a late one
    // instead of none.
    const std::vector<float> sound = showSound(row, row.lead + lockWithin + 1);
    tc::Detector detector(row.sampleRate);
    std::optional<tc::Heard> heard;
    auto at = static_cast<std::size_t>(row.lead * row.sampleRate);
    const std::size_t listening = at;
    // The step runs once more after the chunk that locked, so afterwards the position is the end
    // of the last chunk fed, the moment the answer belongs to.
    for (; at + chunk <= sound.size() && !heard; at += chunk) {
      heard = detector.feed(std::span(sound).subspan(at, chunk));
    }
    ASSERT_TRUE(heard) << row.name;
    const double listened = static_cast<double>(at - listening) / row.sampleRate;
    // The truth counts from the start of the sound, lead included. For second 725 with a lead of
    // 0.64 s at 44100 Hz, a lock after 100 chunks leaves the position at 28224 + 102400 = 130624:
    // about 2.32 s listened, and the truth is about 727.96.
    const double truth = row.second + static_cast<double>(at) / row.sampleRate;
    EXPECT_LE(listened, lockWithin) << row.name;
    EXPECT_EQ(heard->airing, row.airing) << row.name;
    EXPECT_NEAR(heard->second, truth, 0.5) << row.name;
  }
}

TEST(TimeCodeDetector, AnHourOfUnmarkedSoundNeverLocks) {
  constexpr int rate = 44100;
  // Made once and repeated, since 128 seconds of tunes are enough to fill the twenty minutes.
  const std::vector<float> tunes = broadcast_track::programme(rate, 0, 128);
  // One detector hears the whole hour, so anything it gathers from earlier sound carries on across
  // the changes of material.
  tc::Detector detector(rate);
  time_code_test::Noise noise(11);
  std::vector<float> second(rate);
  int heard = 0;
  for (int s = 0; s < 3600; ++s) {
    // Twenty minutes each: the app's tunes, speech-like babble, silence.
    std::fill(second.begin(), second.end(), 0.0f);
    if (s < 1200) {
      const auto from = static_cast<std::size_t>(s % 128) * rate;
      std::copy_n(tunes.begin() + static_cast<std::ptrdiff_t>(from), rate, second.begin());
    } else if (s < 2400) {
      // Adds to the buffer, which is why it is cleared each second. The shared noise source keeps
      // the seconds different, though the syllable rhythm restarts with each call.
      time_code_test::addSpeechLike(second, rate, noise, 0.3f);
    }
    // 441 samples are 10 ms and divide the second into exactly 100 pieces, so the last piece ends
    // at the buffer's end.
    for (std::size_t at = 0; at < second.size(); at += 441) {
      heard += detector.feed(std::span(second).subspan(at, 441)).has_value();
    }
  }
  EXPECT_EQ(heard, 0);
}

}  // namespace

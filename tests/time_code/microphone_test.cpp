// The microphone on the headless host: the system's permission asked once and kept, no
// listening without it, a WAV file heard on virtual time, and WAV files read or refused.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/played_capture.h"
#include "platform/core/wav_sound.h"
#include "tests/unit/engine_fixture.h"
#include "tools/broadcast_track/mark.h"

namespace {

using platform::PermissionState;
using platform::testing::EngineFixture;

const platform::PermissionPrompt prompt{"「ZOLBI DEDU」想要使用麥克風", "聽節目的聲音"};
constexpr const char* microphone = platform::Microphone::permissionKind;

// Silence carrying only the mark, at amplitude 0.02. The show second given is the one at the first
// sample: with 725, the sample three seconds in belongs to second 728.
std::shared_ptr<const platform::WavSound> markedSound(int airing, int second, double seconds) {
  auto sound = std::make_shared<platform::WavSound>();
  sound->sampleRate = 44100;
  sound->samples.assign(static_cast<std::size_t>(seconds * 44100), 0.0f);
  broadcast_track::addMark(sound->samples, 44100, airing, second, 0.02f);
  return sound;
}

// The second request gets the kept denial before it returns, with no wait and no new alert, which
// is why two answers are there at once.
TEST(Permissions, AskedOnceAndTheAnswerKept) {
  EngineFixture fixture;
  auto& permissions = fixture.engine->permissions();
  std::vector<bool> answers;
  platform::Scope owner;
  permissions.request(
      microphone, prompt, [&](bool granted) { answers.push_back(granted); }, owner.token());
  ASSERT_NE(fixture.engine->alerts().current(), nullptr);
  EXPECT_EQ(permissions.state(microphone), PermissionState::asking);
  ASSERT_TRUE(fixture.engine->alerts().pressLabel(platform::Permissions::denyLabel));
  permissions.request(
      microphone, prompt, [&](bool granted) { answers.push_back(granted); }, owner.token());
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));
  EXPECT_EQ(fixture.engine->alerts().current(), nullptr) << "a denial is not asked again";
  EXPECT_FALSE(permissions.answer(microphone, true)) << "no prompt is open";

  // A second object over the same files stands for the next run of the app: it can know the denial
  // only from what the first one stored.
  platform::Permissions again(fixture.engine->files(), fixture.engine->alerts());
  EXPECT_EQ(again.state(microphone), PermissionState::denied) << "kept across runs";
}

TEST(Microphone, ListensOnlyWithThePermission) {
  EngineFixture fixture;
  auto& mic = fixture.engine->microphone();
  // The capture takes its time from the host's virtual clock, so fixture.wait moves the sound
  // along without real waiting. The function refers to the fixture, which therefore has to outlive
  // the capture.
  mic.setCapture(std::make_unique<platform::PlayedCapture>(
      markedSound(1, 725, 10), [&] { return fixture.host.appMillis(); }));
  platform::Scope owner;
  std::optional<platform::time_code::Heard> heard;
  const auto listener = [&](const platform::time_code::Heard& h) { heard = h; };
  // Without the permission, listen returns false and does not open a prompt by itself; asking is a
  // separate step.
  EXPECT_FALSE(mic.listen(listener, owner.token())) << "not asked yet";

  fixture.engine->permissions().request(
      microphone, prompt, [](bool) {}, owner.token());
  ASSERT_TRUE(fixture.engine->permissions().answer(microphone, true));
  // This second passes before the microphone opens and must not count as played sound.
  fixture.wait(1000);
  ASSERT_TRUE(mic.listen(listener, owner.token()));
  // The file began when the microphone first opened, one second of play later than the clock.
  fixture.wait(3000);
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->airing, 1);
  // Three seconds of listening give second 728. Had the file been running since the clock started,
  // it would be 729, outside the tolerance.
  EXPECT_NEAR(heard->second, 725 + 3.0, 0.5);

  // Closing the scope ends the listener's ownership; the short wait gives the engine time to act
  // on it.
  owner.close();
  fixture.wait(100);
  EXPECT_FALSE(mic.listening()) << "its owner gone, the microphone closes";
}

// Builds a WAV file with a 44-byte header at 48 kHz. The data size is given apart from the samples
// so that a row can claim more bytes than follow. Each entry of frames is the raw bit pattern of
// one channel's sample, so a stereo frame takes two entries.
std::string wav(int encoding, int channels, int bits, const std::vector<std::uint32_t>& frames,
                std::uint32_t dataSize) {
  std::string out;
  const auto put = [&](std::uint32_t value, int bytes) {
    // WAV numbers are little-endian, lowest byte first: 0x4000 in two bytes becomes 00 40.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
  };
  out += "RIFF";
  put(36 + dataSize, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(static_cast<std::uint32_t>(encoding), 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(48000, 4);
  put(48000u * static_cast<std::uint32_t>(channels * bits / 8), 4);
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  out += "data";
  put(dataSize, 4);
  for (const std::uint32_t sample : frames) put(sample, bits / 8);
  return out;
}

// Copies the bits instead of converting the value: 0.25f becomes 0x3E800000.
std::uint32_t floatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

TEST(WavSound, ReadsItsFormatsAndRefusesTheRest) {
  struct Row {
    const char* name;
    std::string bytes;
    // Without a value, the file must be refused.
    std::optional<std::vector<float>> samples;
  };
  // Samples are scaled by their full range: 0x4000 is 16384 / 32768 = 0.5, and 0xC00000 in 24 bits
  // is -4194304 / 8388608 = -0.5. Stereo is averaged, (0.5 + 0) / 2 = 0.25.
  const std::vector<Row> rows = {
      {"16-bit mono", wav(1, 1, 16, {0x4000, 0xC000}, 4), std::vector<float>{0.5f, -0.5f}},
      {"16-bit stereo is mixed down", wav(1, 2, 16, {0x4000, 0x0000}, 4),
       std::vector<float>{0.25f}},
      {"24-bit", wav(1, 1, 24, {0xC00000}, 3), std::vector<float>{-0.5f}},
      {"float, a NaN as silence", wav(3, 1, 32, {floatBits(0.25f), 0x7FC00000}, 8),
       std::vector<float>{0.25f, 0.0f}},
      {"data longer than the file", wav(1, 1, 16, {0x4000}, 400), std::nullopt},
      {"8-bit", wav(1, 1, 8, {0x80}, 1), std::nullopt},
      {"not a WAV file", "ID3\x03 not a wave", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& row : rows) {
    const auto sound = platform::readWav(row.bytes);
    if (!row.samples) {
      EXPECT_FALSE(sound) << row.name;
      continue;
    }
    ASSERT_TRUE(sound) << row.name;
    EXPECT_EQ(sound->sampleRate, 48000) << row.name;
    // Exact comparison works because the expected values are zero or powers of two, which a float
    // holds without rounding.
    EXPECT_EQ(sound->samples, *row.samples) << row.name;
  }
}

}  // namespace

/*
 * Checks the sounds module through the engine's record of audio actions. Each test first writes
 * three silent files of known length and loads the sounds, then plays, stops and waits, and reads
 * back the newest action or the number of actions for a file. The waits are chosen against those
 * lengths, so changing a length means redoing the sums in the tests.
 */
#include "app/module/mod_sounds.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine_fixture.h"

namespace app::mod_sounds {
namespace {

// Writes `seconds` of silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz: 417 bytes each).
void writeMp3(const std::filesystem::path& file, double seconds) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  // A frame holds 1152 samples, about 26 ms, and the count rounds down: 2 seconds give 76 frames,
  // or 1985 ms.
  const int frames = static_cast<int>(seconds * 44100 / 1152);
  std::string frame(417, '\0');
  frame[0] = '\xff';
  frame[1] = '\xfb';
  frame[2] = '\x90';
  for (int i = 0; i < frames; ++i) out << frame;
}

class TunesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeMp3(f.folder / "assets/sounds/app_background.mp3", 2);
    writeMp3(f.folder / "assets/sounds/game_background.mp3", 60);
    writeMp3(f.folder / "assets/sounds/buttonClick.mp3", 0.2);
    sounds.load();
  }

  // The last action recorded for a sound file.
  std::string lastAction(const std::string& file) {
    const auto& records = f.engine->audio().records();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      if (it->sound == file) return it->action;
    }
    return "none";
  }
  int actions(const std::string& file, const std::string& action) {
    int n = 0;
    for (const auto& r : f.engine->audio().records()) n += r.sound == file && r.action == action;
    return n;
  }

  // Must stay declared above `sounds`, which is built from its engine.
  platform::testing::EngineFixture f;
  Sounds sounds{*f.engine};
  const std::string appTune = "assets/sounds/app_background.mp3";
  const std::string gameTune = "assets/sounds/game_background.mp3";
};

TEST_F(TunesTest, StartingOneTunePausesTheOtherAndTheFirstResumesWhereItWas) {
  sounds.playAppBackground();
  f.wait(500);
  sounds.playGameBackground();
  EXPECT_EQ(lastAction(appTune), "pause");
  EXPECT_EQ(lastAction(gameTune), "play");
  f.wait(3000);  // longer than the whole app tune: a paused tune does not run on
  sounds.playAppBackground();
  EXPECT_EQ(lastAction(appTune), "resume");
  EXPECT_EQ(lastAction(gameTune), "pause");
  EXPECT_EQ(actions(appTune, "play"), 1);
  // With the first 500 ms this makes 1900 ms played, short of 1985; the next 300 pass the end. The
  // 3000 ms spent paused do not count.
  f.wait(1400);
  EXPECT_EQ(lastAction(appTune), "resume");
  f.wait(300);
  EXPECT_EQ(lastAction(appTune), "end");
}

TEST_F(TunesTest, ATuneThatPlayedToItsEndNeverPlaysAgain) {
  sounds.playAppBackground();
  f.wait(2200);
  ASSERT_EQ(lastAction(appTune), "end");
  sounds.playGameBackground();
  sounds.playAppBackground();
  EXPECT_EQ(lastAction(appTune), "end");
  // Asking for the finished app tune still pauses the game tune, so afterwards neither one plays.
  EXPECT_EQ(lastAction(gameTune), "pause");
  sounds.stopAppBackground();
  EXPECT_EQ(lastAction(appTune), "end");
}

TEST_F(TunesTest, StoppingATuneThatNeverStartedChangesNothing) {
  const auto before = f.engine->audio().records().size();
  sounds.stopAppBackground();
  sounds.stopGameBackground();
  EXPECT_EQ(f.engine->audio().records().size(), before);
}

TEST_F(TunesTest, EffectsPlayOnceOnAFreeChannelAndUnknownNamesPlayNothing) {
  sounds.play("buttonClick");
  sounds.play("buttonClick");
  sounds.play("no such sound");
  EXPECT_EQ(actions("assets/sounds/buttonClick.mp3", "play"), 2);
  // The click's seven frames last about 183 ms, so both overlapping plays have ended by now.
  f.wait(300);
  EXPECT_EQ(actions("assets/sounds/buttonClick.mp3", "end"), 2);
}

}  // namespace
}  // namespace app::mod_sounds

// The simulator's sound on SDL's dummy device (plays into nothing, on time): long tunes share
// SDL_mixer's one music stream, a paused tune gets it back where it was, a second tune heard at
// once and the short effects play decoded on their own mixer channels.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/mixer_audio.h"

namespace {

constexpr int appTune = 1, gameTune = 2, click = 3;

std::string sound(const char* file) {
  return std::string(ZOLBI_SOUNDS) + "/" + file;
}

class MixerTunes : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(device_.audible());
    device_.load(appTune, sound("app_background.mp3"), 43'000);
    device_.load(gameTune, sound("game_background.mp3"), 43'000);
    device_.load(click, sound("buttonClick.mp3"), 60);
  }

  // Set before the device opens: SDL's device that plays into nothing.
  static inline const int dummy = setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::desktop::MixerAudioDevice device_;
};

TEST_F(MixerTunes, TunesTakeTurnsOnTheStreamAndEffectsPlayDecoded) {
  device_.play(appTune, 1);
  device_.play(click, 2);
  EXPECT_EQ(device_.streamingChannel(), 1);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(Mix_Playing(1));  // engine channel 2

  // The app's tune pauses for the game's, which takes the stream.
  device_.pause(1);
  EXPECT_TRUE(Mix_PausedMusic());
  device_.play(gameTune, 3);
  EXPECT_EQ(device_.streamingChannel(), 3);
  EXPECT_FALSE(Mix_PausedMusic());

  // Resumed while the game's tune is heard, the app's plays decoded on its own channel.
  device_.resume(1);
  EXPECT_EQ(device_.streamingChannel(), 3);
  EXPECT_TRUE(Mix_Playing(0));

  device_.stop(3);
  EXPECT_EQ(device_.streamingChannel(), 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  device_.stop(1);
  EXPECT_FALSE(Mix_Playing(0));
}

TEST_F(MixerTunes, APausedTuneGetsTheStreamBackOnceTheOtherHasStopped) {
  device_.play(appTune, 1);
  device_.pause(1);
  device_.play(gameTune, 2);
  device_.stop(2);
  device_.resume(1);
  EXPECT_EQ(device_.streamingChannel(), 1);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_FALSE(Mix_PausedMusic());
  EXPECT_FALSE(Mix_Playing(0));
}

TEST_F(MixerTunes, TheStreamTakesTheAppsVolumeTimesThePhones) {
  device_.setVolume(0.5);
  device_.setSystemVolume(0.5);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
}

}  // namespace

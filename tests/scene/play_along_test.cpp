// Playing along with the show: the home screen's "一起看" on airing days, the microphone asked
// once behind the parental gate, the game menu opened by the heard second instead of the
// clock, and the clock again without a lock, after a denial, or once the app goes to the
// background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app_fixture.h"
#include "platform/core/wav_sound.h"
#include "platform/headless/state_dump.h"
#include "tools/broadcast_track/mark.h"

namespace app {
namespace {

using testing::AppFixture;
using testing::AppOptions;

// Frames of the game buttons in the menu, as menuFrames() reads them.
constexpr int open = 1;
constexpr int locked = 3;

// The show's sound from `second` of `airing` on, the mark alone, as the TV in the room plays it.
std::shared_ptr<const platform::WavSound> showSound(int airing, int second, double seconds = 40) {
  // Starts from silence at 44100 zero samples a second, so the default 40 seconds make 1,764,000.
  // Airing 0 adds no mark and stays silent.
  auto sound = std::make_shared<platform::WavSound>();
  sound->sampleRate = 44100;
  sound->samples.assign(static_cast<std::size_t>(seconds * 44100), 0.0f);
  if (airing != 0) broadcast_track::addMark(sound->samples, 44100, airing, second, 0.02f);
  return sound;
}

class PlayAlongFixture {
 public:
  // Starts the offline app with the sound as its microphone input and waits until the home scene's
  // buttons work. A null sound will do for a test that does not listen.
  PlayAlongFixture(const char* now, std::shared_ptr<const platform::WavSound> sound,
                   bool gate = false)
      : app_({.now = now, .offline = true, .parentalGate = gate, .microphone = std::move(sound)}) {
    d().wait(500);
  }
  platform::headless::Driver& d() { return *app_.driver; }
  platform::Engine& engine() { return app_.engine(); }
  // Dumps the state anew at each call, so the value is the current one. at() throws when the
  // pointer leads nowhere, so a misspelt path fails the test.
  platform::Json state(const std::string& pointer) {
    return platform::headless::stateDump(engine()).at(platform::Json::json_pointer(pointer));
  }
  // Taps "一起看" and answers the system's prompt, if it shows.
  void playAlong(bool allow = true) {
    ASSERT_TRUE(d().tap("button_playAlong"));
    // The prompt needs a frame to come up after the tap. The result of answer() is left unchecked
    // because there may be no prompt to take it.
    d().frame();
    engine().permissions().answer(platform::Microphone::permissionKind, allow);
  }
  // Goes straight to the menu without the play button, so the calendar's choice of scene plays no
  // part. It leaves the home scene, so checks on that scene's objects have to come before it.
  std::vector<int> menuFrames() {
    engine().scenes().gotoScene("event_game_menu");
    d().wait(700);
    std::vector<int> frames;
    for (int game = 1; game <= 4; ++game) {
      frames.push_back(state("/objects/game" + std::to_string(game) + "_btn/frame").get<int>());
    }
    return frames;
  }

 private:
  AppFixture app_;
};

// One morning and one late evening row show that the button stays for the day and not just for the
// hours of the show.
TEST(PlayAlong, TheButtonShowsOnAiringDaysOnly) {
  const struct {
    const char* now;
    bool shown;
  } rows[] = {{"2014-08-30 09:00:00", true},
              {"2014-08-31 22:00:00", true},
              {"2014-08-29 18:00:00", false},
              {"2014-09-01 18:00:00", false}};
  for (const auto& row : rows) {
    PlayAlongFixture f(row.now, nullptr);
    // The objects exist on the other days too and are merely hidden, so find() can be
    // dereferenced.
    EXPECT_EQ(f.d().find("button_playAlong")->isVisible, row.shown) << row.now;
    EXPECT_EQ(f.d().find("label_playAlong")->isVisible, row.shown) << row.now;
  }
}

TEST(PlayAlong, TheMenuOpensTheGamesOfTheHeardSecond) {
  const struct {
    const char* name;
    int airing, second;
    std::vector<int> frames;
    int row;  // the airing row a result goes to
  } rows[] = {
      {"just after the first break, with the clock past the show",
       1,
       725,
       {open, locked, locked, locked},
       1},
      {"a rebroadcast's third break", 2, 2170, {open, open, open, locked}, 2},
      {"before the first break nothing opens", 3, 600, {locked, locked, locked, locked}, 0},
  };
  for (const auto& row : rows) {
    // At 19:30 the clock alone would open nothing, so an open game must come from the heard
    // second.
    PlayAlongFixture f("2014-08-30 19:30:00", showSound(row.airing, row.second));
    f.playAlong();
    EXPECT_EQ(f.state("/playAlong/listening"), true) << row.name;
    EXPECT_TRUE(f.d().find("playAlong_ear")->isVisible) << row.name;
    f.d().wait(3000);
    ASSERT_EQ(f.state("/playAlong/locked"), true) << row.name;
    EXPECT_EQ(f.state("/playAlong/airing"), row.airing) << row.name;
    // The position moves on with the time: second 725 should read about 728 after the wait of
    // three seconds.
    EXPECT_NEAR(f.state("/playAlong/second").get<double>(), row.second + 3, 1) << row.name;
    EXPECT_FALSE(f.d().find("playAlong_ear")->isVisible) << "heard: the microphone closes";
    EXPECT_EQ(f.menuFrames(), row.frames) << row.name;
    // 0 stands for the row in which no game opens, so there is no result to place.
    if (row.row != 0) {
      EXPECT_EQ(f.state("/parameters/gameScroeSection"), row.row) << row.name;
      EXPECT_EQ(f.state("/parameters/isScoreCount"), true) << row.name;
    }
  }
}

TEST(PlayAlong, WithoutALockTheClockRules) {
  const struct {
    const char* name;
    int airing;  // 0: the TV plays no marked sound
    bool allow;
    bool suspend;
  } rows[] = {
      {"nothing heard", 0, true, false},
      {"the microphone denied", 1, false, false},
      {"the app left the foreground before it heard", 1, true, true},
  };
  for (const auto& row : rows) {
    // 18:30: the clock opens games 1 and 2 of the premiere; the mark says second 725.
    PlayAlongFixture f("2014-08-30 18:30:00", showSound(row.airing, 725));
    f.playAlong(row.allow);
    // Comes right after the permission, before the microphone has had time to hear the mark.
    if (row.suspend) f.engine().deliverSystemEvent(platform::SystemEvent::applicationSuspend);
    // Long enough for the listening to give up by itself, while the 40 seconds of sound are still
    // running.
    f.d().wait(25000);
    EXPECT_EQ(f.state("/playAlong/locked"), false) << row.name;
    EXPECT_EQ(f.state("/playAlong/listening"), false) << row.name;
    EXPECT_FALSE(f.d().find("playAlong_ear")->isVisible) << row.name;
    EXPECT_EQ(f.menuFrames(), (std::vector<int>{open, open, locked, locked})) << row.name;
  }
}

TEST(PlayAlong, TheMicrophoneIsAskedForOnlyOnceAParentPassedTheGate) {
  // The last argument turns the gate on, so the tap asks the parent first and the system's prompt
  // waits for the right answer.
  PlayAlongFixture f("2014-08-30 19:30:00", showSound(1, 725), true);
  ASSERT_TRUE(f.d().tap("button_playAlong"));
  f.d().frame();
  EXPECT_EQ(f.state("/parentalGate/action"), "playAlong");
  EXPECT_EQ(f.state("/playAlong/permission"), "notAsked");
  ASSERT_TRUE(appOf(f.engine()).parentalGate->answer(true));
  f.d().frame();
  EXPECT_EQ(f.state("/playAlong/permission"), "asking");
}

TEST(PlayAlong, ADenialIsNotAskedAgain) {
  PlayAlongFixture f("2014-08-30 19:30:00", showSound(1, 725));
  f.playAlong(false);
  EXPECT_EQ(f.state("/playAlong/permission"), "denied");
  ASSERT_TRUE(f.d().tap("button_playAlong"));
  f.d().frame();
  // false means that no prompt was open to take the answer.
  EXPECT_FALSE(f.engine().permissions().answer(platform::Microphone::permissionKind, true))
      << "no prompt a second time";
  EXPECT_EQ(f.state("/alerts/0/title"), "無法一起看");
  EXPECT_EQ(f.state("/playAlong/listening"), false);
}

TEST(PlayAlong, ItListensAgainEveryFewMinutesAndStopsAtTheShowsEnd) {
  // Second 3400 of airing 1: the show ends 200 s later.
  PlayAlongFixture f("2014-08-30 19:30:00", showSound(1, 3400, 400));
  // The sound lasts 400 seconds, twice what is left of the show, so the end comes from the heard
  // position and not from silence.
  f.playAlong();
  f.d().wait(3000);
  ASSERT_EQ(f.state("/playAlong/locked"), true);
  // Ends 180.5 seconds after the first listening began, just past the three minutes.
  f.d().wait(177500);
  EXPECT_EQ(f.state("/playAlong/listening"), true) << "three minutes on, it checks again";
  f.d().wait(3000);
  EXPECT_EQ(f.state("/playAlong/listening"), false);
  // About 183.5 seconds have passed since second 3400, which makes 3583.
  EXPECT_NEAR(f.state("/playAlong/second").get<double>(), 3583, 1.5);
  // Brings the position to about 3603, past the end at 3600.
  f.d().wait(20000);
  EXPECT_EQ(f.state("/playAlong/locked"), false) << "the show is over";
  // With the lock gone the clock rules again, and by the clock the show is over too.
  EXPECT_EQ(f.menuFrames(), (std::vector<int>{locked, locked, locked, locked}));
}

}  // namespace
}  // namespace app

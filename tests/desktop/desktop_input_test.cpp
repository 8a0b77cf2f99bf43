// The simulator's window input as the app receives it: mouse fingers in content units, the
// phone's keys, the network switch and the shake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/civil_time.h"
#include "platform/core/scroll_view.h"
#include "platform/core/text_field.h"
#include "platform/desktop/desktop_host.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/phone_window.h"
#include "platform/desktop/simulator_input.h"
#include "platform/desktop/simulator_overlay.h"

namespace {

using platform::Point;
using platform::Size;
using platform::TouchPhase;

// One window pixel covers two device pixels, which is where the rounding allowed for in
// expectTouch comes from.
constexpr double windowScale = 0.5;
// A clock some hours off UTC, so that a typed moment is read in the zone it was typed in.
constexpr platform::WallZone zone{.name = "Test", .offsetSeconds = 5 * 3600};

// One touch as the pad in openPhone heard it, with its place in content units.
struct Touch {
  int id;
  TouchPhase phase;
  Point at;
};

// Builds a whole simulator around a real engine and feeds it SDL events by hand through
// SimulatorInput::handle. No event loop runs, so things happen only when a test sends an event,
// runs a frame or takes a sample. What reaches the app ends up in touches_ and keys_.
class SimulatorInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No display is needed; and no sound: there is no audio driver of that name, so the
    // simulator takes its silent path, which opens at once.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "none", 1);
    // The driver names must be in the environment before this call, as SDL picks its video driver
    // while it starts.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    // The reverse of the order in openPhone, so that nothing outlives what it was built on.
    // Leaving this to the members' destructors would be too late: they run after SDL_Quit, when
    // the window must already be closed. Resetting a pointer that was never filled does nothing.
    input_.reset();
    banner_.reset();
    overlay_.reset();
    window_.reset();
    engine_.reset();
    host_.reset();
    audio_.reset();
    SDL_Quit();
  }

  // Must be called once by each test that sends input, before the first event: until then the
  // pointers are empty. The screen is in device pixels, and the system decides whether there is a
  // back key.
  void openPhone(Size screen, platform::PlatformName system = platform::PlatformName::ios,
                 const std::filesystem::path& documents = {}) {
    screen_ = screen;
    audio_ = std::make_unique<platform::desktop::MixerAudioDevice>();
    host_ = std::make_unique<platform::desktop::DesktopHost>(*audio_, std::nullopt, true, zone);
    engine_ = std::make_unique<platform::Engine>(
        *host_,
        platform::EngineConfig{
            .platform = system, .screenPixels = screen, .documents = documents, .zone = zone});
    window_ =
        platform::desktop::PhoneWindow::open(screen, windowScale, renderer_, engine_->files());
    ASSERT_TRUE(window_);
    overlay_ = std::make_unique<platform::desktop::SimulatorOverlay>(
        system == platform::PlatformName::android);
    banner_ = std::make_unique<platform::desktop::SystemBanner>(*engine_);
    input_ = std::make_unique<platform::desktop::SimulatorInput>(*engine_, *host_, *window_,
                                                                 *overlay_, *banner_);
    // Notices of the host become toasts, which is how ClockKeyTest can see through showing() that
    // a clock key announced the new time.
    host_->onNotice([this](const std::string& line) { overlay_->toast(line, SDL_GetTicks64()); });
    engine_->input().setMultitouch(true);
    // The pad is larger than either screen used here and takes each touch it gets, so an empty
    // touches_ means that the simulator or something above the pad kept the touch from it.
    auto pad = engine_->sceneLayer().insert(std::make_shared<platform::RectShape>(4000, 4000));
    pad->touch = [this](const platform::TouchEvent& t) {
      touches_.push_back({t.touchId, t.phase, {t.x, t.y}});
      return true;
    };
    engine_->input().setKeyHandler([this](const platform::KeyEvent& k) {
      keys_.push_back(k.keyName + (k.phase == platform::KeyPhase::down ? " down" : " up"));
      // Only the back key is reported as taken. The volume keys come back as not taken, and
      // PhoneKeyTest relies on that to see the phone's volume change.
      return k.keyName == "back";
    });
  }

  // The window point showing content point `content`.
  std::pair<int, int> windowPoint(Point content) const {
    // Runs the mapping from window to content backwards: content units times the viewport's scale
    // plus its offset give device pixels on the screen, the phone's border is added, and
    // windowScale turns the sum into window pixels. The cast cuts off the fraction, so up to one
    // window pixel, or two device pixels, is lost.
    const auto phone = platform::desktop::PhoneGeometry::around(screen_);
    const platform::Viewport& v = engine_->viewport();
    return {static_cast<int>((phone.side + v.offset.x + content.x * v.scale) * windowScale),
            static_cast<int>((phone.top + v.offset.y + content.y * v.scale) * windowScale)};
  }
  // Returns what handle says, that is whether the event was taken as input.
  bool mouse(Uint32 type, Point content) {
    SDL_Event event{};
    event.type = type;
    const auto [x, y] = windowPoint(content);
    // SDL_Event is a union, so the position must go into the member that belongs to the type. The
    // motion event carries no button state here: whether a finger is down has to be known from the
    // press before it.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.button = SDL_BUTTON_LEFT;
      event.button.x = x;
      event.button.y = y;
    }
    return input_->handle(event);
  }
  // Leaves the repeat field at zero, which marks a fresh press; the tests of held keys build their
  // own events.
  void key(SDL_Keycode code, Uint32 type, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    input_->handle(event);
  }
  void press(SDL_Keycode code, Uint16 mod = KMOD_NONE) {
    key(code, SDL_KEYDOWN, mod);
    key(code, SDL_KEYUP, mod);
  }
  void type(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL 2 gives the text of one event 32 bytes with the closing zero, and anything longer would
    // be cut without a word, so typed strings have to stay short.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    input_->handle(event);
  }

  Size screen_;
  platform::render::Renderer renderer_;
  std::unique_ptr<platform::desktop::MixerAudioDevice> audio_;
  std::unique_ptr<platform::desktop::DesktopHost> host_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::desktop::PhoneWindow> window_;
  std::unique_ptr<platform::desktop::SimulatorOverlay> overlay_;
  std::unique_ptr<platform::desktop::SystemBanner> banner_;
  std::unique_ptr<platform::desktop::SimulatorInput> input_;
  std::vector<Touch> touches_;
  std::vector<std::string> keys_;
};

void expectTouch(const Touch& touch, int id, TouchPhase phase, Point at) {
  EXPECT_EQ(touch.id, id);
  EXPECT_EQ(touch.phase, phase);
  // Window pixels are whole numbers at half scale: a content unit or two of rounding.
  EXPECT_NEAR(touch.at.x, at.x, 2.5);
  EXPECT_NEAR(touch.at.y, at.y, 2.5);
}

struct ShapeCase {
  const char* name;
  Size screen;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. A failure then shows the case's name instead of raw bytes.
void PrintTo(const ShapeCase& row, std::ostream* out) {
  *out << row.name;
}

class MouseFingerTest : public SimulatorInputTest,
                        public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(MouseFingerTest, MouseIsOneFingerInContentUnits) {
  openPhone(GetParam().screen);
  EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, {100, 200}));
  EXPECT_TRUE(mouse(SDL_MOUSEMOTION, {300, 400}));
  EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, {600, 900}));
  EXPECT_FALSE(mouse(SDL_MOUSEMOTION, {10, 10}));  // no button held: no finger
  ASSERT_EQ(touches_.size(), 3u);
  expectTouch(touches_[0], 1, TouchPhase::began, {100, 200});
  expectTouch(touches_[1], 1, TouchPhase::moved, {300, 400});
  expectTouch(touches_[2], 1, TouchPhase::ended, {600, 900});
}

// Two aspect ratios, 1136/640 = 1.775 and 1024/768 = 1.333, so that the mapping is tried with more
// than one viewport.
INSTANTIATE_TEST_SUITE_P(Screens, MouseFingerTest,
                         ::testing::Values(ShapeCase{"tall_16x9", {640, 1136}},
                                           ShapeCase{"letterboxed_4x3", {768, 1024}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimulatorInputTest, PressOnThePhoneBodyIsNoTouch) {
  openPhone({640, 1136});
  // A negative y lies above the content. The release is refused as well, because no finger went
  // down with the press.
  EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, {320, -60}));  // the speaker's bezel
  EXPECT_FALSE(mouse(SDL_MOUSEBUTTONUP, {320, -60}));
  EXPECT_TRUE(touches_.empty());
}

TEST_F(SimulatorInputTest, ExtraFingersHoldStillBesideThePressAndEndWithIt) {
  openPhone({640, 1136});
  press(SDLK_f);
  EXPECT_TRUE(input_->extraFingers());
  mouse(SDL_MOUSEBUTTONDOWN, {320, 500});
  mouse(SDL_MOUSEMOTION, {330, 600});
  mouse(SDL_MOUSEBUTTONUP, {340, 700});
  // Seven touches are three that began, one that moved and three that ended. The extra fingers
  // stand 120 units to either side of the press, 320 - 120 = 200 and 320 + 120 = 440, and they end
  // where they began although the mouse has gone on to (340, 700).
  ASSERT_EQ(touches_.size(), 7u);
  expectTouch(touches_[1], 2, TouchPhase::began, {200, 500});
  expectTouch(touches_[2], 3, TouchPhase::began, {440, 500});
  expectTouch(touches_[3], 1, TouchPhase::moved, {330, 600});
  expectTouch(touches_[5], 2, TouchPhase::ended, {200, 500});
  expectTouch(touches_[6], 3, TouchPhase::ended, {440, 500});
  // The second F switches the extra fingers off again, so a click is back to one began and one
  // ended.
  press(SDLK_f);
  touches_.clear();
  mouse(SDL_MOUSEBUTTONDOWN, {320, 500});
  mouse(SDL_MOUSEBUTTONUP, {320, 500});
  EXPECT_EQ(touches_.size(), 2u);
}

TEST_F(SimulatorInputTest, LostWindowCancelsTheFingersDown) {
  openPhone({640, 1136});
  mouse(SDL_MOUSEBUTTONDOWN, {320, 500});
  input_->cancelTouches();
  input_->cancelTouches();  // nothing is down any more
  mouse(SDL_MOUSEBUTTONUP, {320, 500});
  // One began and one cancelled: neither the second cancel nor the late release of the button may
  // add a touch.
  ASSERT_EQ(touches_.size(), 2u);
  EXPECT_EQ(touches_[1].phase, TouchPhase::cancelled);
}

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  std::string appSees;
  int volumeAfter;  // the phone's volume after the key (16 is full)
};
void PrintTo(const KeyCase& row, std::ostream* out) {
  *out << row.name;
}

class PhoneKeyTest : public SimulatorInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(PhoneKeyTest, KeysAreThePhonesButtons) {
  openPhone({640, 1136}, platform::PlatformName::android);
  // A press is a key down and a key up, yet the volume moves by a single step, from 16 to 15 and
  // not to 14.
  press(GetParam().key);
  ASSERT_EQ(keys_.size(), 2u);
  EXPECT_EQ(keys_[0], GetParam().appSees + " down");
  EXPECT_EQ(keys_[1], GetParam().appSees + " up");
  EXPECT_EQ(host_->systemVolume(), GetParam().volumeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PhoneKeyTest,
    ::testing::Values(KeyCase{"escape_is_back", SDLK_ESCAPE, "back", 16},
                      KeyCase{"backspace_is_back", SDLK_BACKSPACE, "back", 16},
                      // The app passes the volume keys on; the phone's volume follows them.
                      KeyCase{"page_down_lowers", SDLK_PAGEDOWN, "volumeDown", 15},
                      KeyCase{"minus_lowers", SDLK_MINUS, "volumeDown", 15},
                      KeyCase{"page_up_at_full_stays", SDLK_PAGEUP, "volumeUp", 16},
                      KeyCase{"plus_at_full_stays", SDLK_PLUS, "volumeUp", 16}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimulatorInputTest, AnIPhoneHasNoBackKey) {
  openPhone({640, 1136}, platform::PlatformName::ios);
  press(SDLK_ESCAPE);
  press(SDLK_BACKSPACE);
  EXPECT_TRUE(keys_.empty());
  press(SDLK_MINUS);
  EXPECT_EQ(keys_.size(), 2u) << "the volume keys are there on every phone";
}

TEST_F(SimulatorInputTest, HeldKeyRepeatsAreNotNewPresses) {
  openPhone({640, 1136}, platform::PlatformName::android);
  SDL_Event event{};
  event.type = event.key.type = SDL_KEYDOWN;
  event.key.keysym.sym = SDLK_ESCAPE;
  // SDL marks the keyboard's automatic repeats with this field. On Android a first press of the
  // same key would have reached the app as "back down".
  event.key.repeat = 1;
  input_->handle(event);
  EXPECT_TRUE(keys_.empty());
}

TEST_F(SimulatorInputTest, NSwitchesTheNetwork) {
  openPhone({640, 1136});
  EXPECT_TRUE(engine_->system().networkConnected());
  press(SDLK_n);
  EXPECT_FALSE(engine_->system().networkConnected());
  press(SDLK_n);
  EXPECT_TRUE(engine_->system().networkConnected());
}

// One reading the app heard, stamped with the test's own clock now_ and not with real time, so the
// shake tests need no waiting.
struct Sample {
  platform::Millis at;
  platform::AccelerometerEvent event;
};

// Holds S for `holdMs` (0: a quick press) with the keyboard's repeats coming in meanwhile,
// frame by frame at 30 frames a second, up to `runMs`; the app hears at 10 samples a second.
class ShakeKeyTest : public SimulatorInputTest {
 protected:
  void SetUp() override {
    SimulatorInputTest::SetUp();
    openPhone({640, 1136});
    engine_->input().addAccelerometerListener(
        [this](const platform::AccelerometerEvent& e) {
          samples_.push_back({now_, e});
        },
        platform::appToken());
    // Ten samples a second, so gravity is due every 100 ms; the times in the tests below are built
    // on that.
    engine_->input().setAccelerometerInterval(10);
  }
  void holdS(platform::Millis holdMs, platform::Millis runMs) {
    key(SDLK_s, SDL_KEYDOWN);
    bool released = false;
    // Multiplying before dividing keeps the frames from drifting: they fall at 0, 33, 66 and 100
    // ms, not at 99. The loop leaves now_ at the first frame past runMs.
    for (int frame = 0; now_ <= runMs; now_ = ++frame * 1000 / 30) {
      // The key goes up at the first frame at or after holdMs. With 0 that is before the first
      // sample is taken, and the shake must still come.
      if (now_ >= holdMs && !released) {
        key(SDLK_s, SDL_KEYUP);
        released = true;
      } else if (!released) {
        repeatS();
      }
      // Counts the frames in which sampling reported something new, to be compared with the number
      // of shakes.
      news_ += sampleAt(now_);
    }
  }
  bool sampleAt(platform::Millis now) {
    now_ = now;
    return input_->sampleAccelerometer(now);
  }
  // What the keyboard sends while S stays down. Taken as presses, these would bring a shake in
  // every frame.
  void repeatS() {
    SDL_Event event{};
    event.type = event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_s;
    event.key.repeat = 1;
    input_->handle(event);
  }
  std::vector<Sample> samples_;
  platform::Millis now_ = 0;
  int news_ = 0;
};

std::vector<Sample> shakesOf(const std::vector<Sample>& samples) {
  std::vector<Sample> shakes;
  for (const Sample& s : samples) {
    if (s.event.isShake) shakes.push_back(s);
  }
  return shakes;
}

struct HoldCase {
  const char* name;
  platform::Millis holdMs;
  std::size_t shakes;
};
void PrintTo(const HoldCase& row, std::ostream* out) {
  *out << row.name;
}

class HeldShakeTest : public ShakeKeyTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldShakeTest, HeldSShakesAtOnceThenEvery350MsUntilReleased) {
  // Runs on for 1500 ms after the release, so that a rhythm that failed to stop would show up as
  // extra shakes.
  holdS(GetParam().holdMs, GetParam().holdMs + 1500);
  const auto shakes = shakesOf(samples_);
  ASSERT_EQ(shakes.size(), GetParam().shakes);
  EXPECT_EQ(shakes.front().at, 0);
  for (std::size_t i = 1; i < shakes.size(); ++i) {
    // Rainbow Rain counts shakes at least 300 ms apart: each one of the rhythm counts.
    const platform::Millis gap = shakes[i].at - shakes[i - 1].at;
    EXPECT_GE(gap, 350) << "shake " << i;
    // A shake can come only on a frame, so it may be late by one frame of at most 34 ms: 350 + 34
    // = 384, still below 400.
    EXPECT_LT(gap, 400) << "shake " << i;
  }
  EXPECT_EQ(news_, static_cast<int>(shakes.size()));  // a resting phone brings nothing new
}

// The rhythm counts from the last shake and waits for a frame. Held for a second, S shakes at 0,
// 366 and 733 ms, and the next would be due after the release. Held for two, it goes on at 1100,
// 1466 and 1833 ms, which makes six.
INSTANTIATE_TEST_SUITE_P(Holds, HeldShakeTest,
                         ::testing::Values(HoldCase{"quick_press", 0, 1},
                                           HoldCase{"released_before_the_rhythm", 300, 1},
                                           HoldCase{"held_a_second", 1000, 3},
                                           HoldCase{"held_two_seconds", 2000, 6}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ShakeKeyTest, ShakesSwingAboutTheRestingPhoneBetweenSamplesOfGravity) {
  holdS(1000, 1200);
  // Zero means no jolt yet, so the first may go to either side; from then on each must go to the
  // side opposite the last.
  int swing = 0;
  for (const Sample& s : samples_) {
    // Upright and still: gravity straight down the screen; a shake jolts it sideways.
    EXPECT_DOUBLE_EQ(s.event.yGravity, -1.0) << "at " << s.at;
    if (!s.event.isShake) {
      EXPECT_DOUBLE_EQ(s.event.xGravity, 0) << "at " << s.at;
      continue;
    }
    EXPECT_GT(std::abs(s.event.xGravity), 1) << "at " << s.at;
    const int side = s.event.xGravity > 0 ? 1 : -1;
    EXPECT_NE(side, swing) << "two jolts to one side at " << s.at;
    swing = side;
  }
  // Gravity samples at the app's 10 a second go on around the shakes.
  EXPECT_GE(samples_.size(), 12u);
}

TEST_F(ShakeKeyTest, EachPressShakesAtOnceWithoutWaitingForTheNextSample) {
  // A quick press whose frames run up to 100 ms. Its shake is then cleared away, so only the
  // second press counts below.
  holdS(0, 100);
  samples_.clear();
  press(SDLK_s);
  EXPECT_TRUE(sampleAt(150));  // the next sample is due at 200 ms
  // Both later calls come after the key is up and find only the resting phone, which is not news.
  EXPECT_FALSE(sampleAt(220));
  EXPECT_FALSE(sampleAt(600));
  ASSERT_EQ(shakesOf(samples_).size(), 1u);
  EXPECT_EQ(shakesOf(samples_).front().at, 150);
}

TEST_F(SimulatorInputTest, TheWheelScrollsTheListUnderTheMouseAndNothingElse) {
  openPhone({640, 1136});
  // The list covers y from 100 to 500, so the wheel at y 300 is over it and at y 800 is not.
  auto list = engine_->sceneLayer().insert(
      std::make_shared<platform::ScrollView>(*engine_, 0, 100, 640, 400));
  list->setScrollHeight(2000);
  auto wheel = [this](Point at, float notches) {
    const auto [x, y] = windowPoint(at);
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    // preciseY holds the fraction of a notch and y only whole notches, 1 for a turn of 1.5. The
    // offset expected after that turn comes out right only if the fraction is used.
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return input_->handle(event);
  };
  EXPECT_TRUE(wheel({320, 300}, -2));  // towards the user: the content moves up
  // A notch is worth 60 units: two towards the user give 120, one and a half back leave 120 - 90 =
  // 30, and five more would give -270, which stops at 0.
  EXPECT_NEAR(list->scrollOffset(), 120, 0.01);
  EXPECT_TRUE(wheel({320, 300}, 1.5));
  EXPECT_NEAR(list->scrollOffset(), 30, 0.01);
  EXPECT_TRUE(wheel({320, 300}, 5));
  EXPECT_EQ(list->scrollOffset(), 0) << "no further than the top";
  EXPECT_FALSE(wheel({320, 800}, -2)) << "below the list nothing scrolls";
  EXPECT_TRUE(touches_.empty()) << "a wheel turn is no touch: no button under it acts";
}

TEST_F(SimulatorInputTest, TheFirstClickIntoTheWindowIsATouch) {
  openPhone({640, 1136});
  // By default SDL swallows the click that gives a window the focus; this hint lets it through as
  // a normal press.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH), "1");
}

struct ResizeCase {
  const char* name;
  int width;
  int height;
};
void PrintTo(const ResizeCase& row, std::ostream* out) {
  *out << row.name;
}

class ResizeTest : public SimulatorInputTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, ThePhoneKeepsItsShapeCentredInTheWindow) {
  openPhone({640, 1136});
  SDL_Window* window = SDL_GetWindowFromID(window_->windowId());
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, GetParam().width, GetParam().height);
  // Stands in for the window event that would otherwise tell the phone window of its new size.
  window_->resized();
  const auto body = platform::desktop::PhoneGeometry::around(screen_).body();
  // The smaller ratio is the largest scale at which the body fits both ways; the other direction
  // keeps a margin.
  const double scale = std::min(GetParam().width / body.width, GetParam().height / body.height);
  // The window's centre is the phone's centre; a step of one window pixel is 1/scale device
  // pixels in both directions, so the phone is neither stretched nor squeezed.
  const Point centre = window_->toScreen(GetParam().width / 2, GetParam().height / 2);
  const auto phone = platform::desktop::PhoneGeometry::around(screen_);
  EXPECT_NEAR(centre.x, phone.screen.width / 2, 1 / scale + 0.01);
  // toScreen measures from the top of the screen and not of the body, so the border above the
  // screen is taken off the body's centre.
  EXPECT_NEAR(centre.y, body.height / 2 - phone.top, 1 / scale + 0.01);
  const Point step = window_->toScreen(GetParam().width / 2 + 10, GetParam().height / 2 + 10);
  // The difference of two points cancels the offset and its rounding, hence the much tighter
  // tolerance than for the centre.
  EXPECT_NEAR(step.x - centre.x, 10 / scale, 1e-6);
  EXPECT_NEAR(step.y - centre.y, 10 / scale, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Windows, ResizeTest,
                         ::testing::Values(ResizeCase{"wide", 1600, 500},
                                           ResizeCase{"tall", 300, 1400},
                                           ResizeCase{"larger", 900, 1500}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimulatorInputTest, HelpAndScreenshotKeys) {
  openPhone({640, 1136});
  EXPECT_FALSE(overlay_->helpShown());
  press(SDLK_h);
  EXPECT_TRUE(overlay_->helpShown());
  EXPECT_TRUE(overlay_->showing());
  // The second way to the same switch: H opened the help and "?" closes it.
  press(SDLK_SLASH, KMOD_LSHIFT);  // "?"
  EXPECT_FALSE(overlay_->helpShown());
  EXPECT_FALSE(input_->takeScreenshotRequest());
  press(SDLK_p);
  EXPECT_TRUE(input_->takeScreenshotRequest());
  EXPECT_FALSE(input_->takeScreenshotRequest()) << "one screenshot a press";
  press(SDLK_F12);
  EXPECT_TRUE(input_->takeScreenshotRequest());
  EXPECT_TRUE(keys_.empty()) << "the simulator's keys never reach the app";
}

TEST_F(SimulatorInputTest, TheHelpListsTheBackKeyForThePhoneSystem) {
  // With no line for Esc this returns an empty string, which fails both expectations below.
  auto backLine = [](bool android) {
    for (const auto& key : platform::desktop::simulatorKeys(android)) {
      if (key.keys.starts_with("Esc")) return key.does;
    }
    return std::string();
  };
  EXPECT_EQ(backLine(true), "the back key");
  EXPECT_NE(backLine(false).find("Android only"), std::string::npos);
}

struct ClockKeyCase {
  const char* name;
  SDL_Keycode key;
  Uint16 mod;
  std::int64_t seconds;  // how far the phone's clock moves
  bool world;            // whether the world's time (the channel's clock) moves with it
};
void PrintTo(const ClockKeyCase& row, std::ostream* out) {
  *out << row.name;
}

class ClockKeyTest : public SimulatorInputTest,
                     public ::testing::WithParamInterface<ClockKeyCase> {};

TEST_P(ClockKeyTest, MovesTheTaipeiClock) {
  openPhone({640, 1136});
  const std::int64_t before = host_->utcSeconds();
  press(GetParam().key, GetParam().mod);
  // The real clock may tick on by a second meanwhile.
  EXPECT_NEAR(static_cast<double>(host_->utcSeconds() - before), GetParam().seconds, 1);
  // Compared exactly, unlike utcSeconds, because the shift is a sum of key steps and does not run
  // on with the real clock.
  EXPECT_EQ(host_->worldShiftSeconds(), GetParam().world ? GetParam().seconds : 0);
  EXPECT_TRUE(overlay_->showing()) << "the new time is shown as a notice";
}

// Shift and Ctrl each appear in their left and right form, so a check of one side's bit alone
// would fail. The last case holds Alt and Ctrl together: the step is still a day, and the world's
// time stays put.
INSTANTIATE_TEST_SUITE_P(
    Keys, ClockKeyTest,
    ::testing::Values(ClockKeyCase{"minute_on", SDLK_RIGHTBRACKET, KMOD_NONE, 60, true},
                      ClockKeyCase{"minute_back", SDLK_LEFTBRACKET, KMOD_NONE, -60, true},
                      ClockKeyCase{"hour_on", SDLK_RIGHTBRACKET, KMOD_LSHIFT, 3600, true},
                      ClockKeyCase{"hour_back", SDLK_LEFTBRACKET, KMOD_RSHIFT, -3600, true},
                      ClockKeyCase{"day_on", SDLK_RIGHTBRACKET, KMOD_LCTRL, 86400, true},
                      ClockKeyCase{"day_back", SDLK_LEFTBRACKET, KMOD_RCTRL, -86400, true},
                      ClockKeyCase{"phone_minute_on", SDLK_RIGHTBRACKET, KMOD_LALT, 60, false},
                      ClockKeyCase{"phone_day_back", SDLK_LEFTBRACKET, KMOD_LALT | KMOD_LCTRL,
                                   -86400, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SimulatorInputTest, ATypedMomentSetsTheClockAndAWrongOneKeepsThePromptOpen) {
  openPhone({640, 1136});
  press(SDLK_t);
  ASSERT_TRUE(overlay_->prompting());
  type("2014-08-30 18:1");
  type("x");
  // Takes back only the "x", so the "2" that follows completes 18:12. On a phone with a back key
  // this must still edit the prompt.
  press(SDLK_BACKSPACE);
  type("2");
  EXPECT_EQ(overlay_->promptText(), "2014-08-30 18:12");
  press(SDLK_ESCAPE);
  EXPECT_FALSE(overlay_->prompting());
  EXPECT_TRUE(keys_.empty()) << "keys typed into the prompt never reach the app";

  press(SDLK_t);
  type("tomorrow at six");
  press(SDLK_RETURN);
  // Text that is no moment leaves the prompt open for another try, where a good one closes it.
  EXPECT_TRUE(overlay_->prompting());
  overlay_->promptText() = "2014-08-30 18:12";
  press(SDLK_RETURN);
  EXPECT_FALSE(overlay_->prompting());
  // The expected moment is read in the zone the host was given; read as UTC it would be off by 5 *
  // 3600 = 18000 seconds, far beyond the one second allowed for the running clock.
  EXPECT_NEAR(
      static_cast<double>(host_->utcSeconds() - *platform::readMoment("2014-08-30 18:12", zone)), 0,
      1);
}

TEST(MixerAudioDeviceTest, PlaysThroughAnOpenDeviceAndIgnoresBadChannels) {
  // The environment lasts as long as the process, so this must replace the "none" that the
  // fixture's tests may have left there.
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's device that plays into nothing
  platform::desktop::MixerAudioDevice device;
  ASSERT_TRUE(device.audible());
  device.load(1, "/no/such/sound.mp3", 100);  // reported at its first play, then silent
  device.play(1, 1);
  // Nothing is asserted about these channels or the volumes after them: getting through the calls
  // without a crash is the result.
  for (int channel : {0, 33, -1}) {
    device.play(1, channel);
    device.pause(channel);
    device.resume(channel);
    device.stop(channel);
  }
  device.setVolume(2);
  device.setSystemVolume(-1);
}

}  // namespace

namespace {

// Typing into a focused field: SDL's text input, an input method's composition, the editing
// keys (Backspace edits instead of being the back key), paste, and Escape closing the keyboard.
TEST_F(SimulatorInputTest, AFocusedFieldTakesTheTypingAndTheEditingKeys) {
  // Android, because only there is Backspace the back key. On an iPhone keys_ would stay empty
  // whether the field took the key or not.
  openPhone({640, 1136}, platform::PlatformName::android);
  auto field = platform::TextField::create(*engine_, {50, 200, 540, 80});
  // The middle of the field: 50 + 540 / 2 = 320 across and 200 + 80 / 2 = 240 down.
  mouse(SDL_MOUSEBUTTONDOWN, {320, 240});
  mouse(SDL_MOUSEBUTTONUP, {320, 240});
  ASSERT_TRUE(field->focused());
  SDL_Event composing{};
  composing.type = SDL_TEXTEDITING;
  std::snprintf(composing.edit.text, sizeof composing.edit.text, "%s", "ㄨㄤˊ");
  input_->handle(composing);
  // Text still being composed is kept apart from the field's text until the input method commits
  // it.
  EXPECT_EQ(field->composing(), "ㄨㄤˊ");
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "王小明s");
  input_->handle(typed);
  // The committed text ended the composition, so this removes the "s" just typed.
  press(SDLK_BACKSPACE);
  EXPECT_EQ(field->text(), "王小明");
  EXPECT_EQ(field->composing(), "");
  SDL_SetClipboardText("&+=");
  SDL_Event paste{};
  paste.type = SDL_KEYDOWN;
  paste.key.keysym.sym = SDLK_v;
  paste.key.keysym.mod = KMOD_LCTRL;
  input_->handle(paste);
  EXPECT_EQ(field->text(), "王小明&+=");
  EXPECT_TRUE(keys_.empty());  // Backspace edited; it was not the back key
  press(SDLK_ESCAPE);
  EXPECT_FALSE(field->focused());
  press(SDLK_BACKSPACE);
  // Only the last Backspace shows up: with the focus gone it is the back key again, and the Escape
  // that closed the keyboard was never passed on.
  EXPECT_EQ(keys_, (std::vector<std::string>{"back down", "back up"}));
}

}  // namespace

// The system's panels: the permission prompt answered by a click on its button, and the banner
// of a notification that the clock keys move past, which a click opens.
class SystemBannerTest : public SimulatorInputTest {
 protected:
  void SetUp() override {
    SimulatorInputTest::SetUp();
    // mkdtemp writes the folder's real name over the six X's, so it needs a string it may change.
    // documents_ keeps a copy of that name.
    std::string pattern = (std::filesystem::temp_directory_path() / "zolbi-banner-XXXXXX").string();
    documents_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    // The engine goes first, so that nothing still works on the folder when it is removed.
    SimulatorInputTest::TearDown();
    std::filesystem::remove_all(documents_);
  }
  // The system keeps its answer in the test's own folder.
  void openPhoneWithDocuments() { openPhone({640, 1136}, platform::PlatformName::ios, documents_); }
  // Clicks a content point; true when the click was taken as input.
  bool click(Point content) {
    // Only the press decides the result; the release is sent in any case, so that no finger stays
    // down for the next click.
    const bool down = mouse(SDL_MOUSEBUTTONDOWN, content);
    mouse(SDL_MOUSEBUTTONUP, content);
    return down;
  }

  std::filesystem::path documents_;
};

TEST_F(SystemBannerTest, ThePromptTakesItsAnswerAndTheBannerOpensTheApp) {
  openPhoneWithDocuments();
  platform::Notifications& notifications = engine_->notifications();
  bool allowed = false;
  notifications.permission().request([&allowed](bool answer) { allowed = answer; },
                                     platform::appToken());
  EXPECT_TRUE(banner_->showing());
  // The prompt's buttons lie along its bottom edge: "不允許" left, "允許" right.
  EXPECT_TRUE(click({160, 30}));
  EXPECT_TRUE(touches_.empty()) << "a click on the prompt never reaches the app";
  // The first click hit the prompt but neither button, so it is swallowed and the question stays
  // open.
  EXPECT_EQ(notifications.permission().state(), platform::PermissionState::asking);
  // Right of the middle, 480 of 640, and low enough to meet the button that allows.
  click({480, 250});
  EXPECT_TRUE(allowed);
  EXPECT_FALSE(banner_->showing());

  const std::int64_t now = engine_->utcSeconds();
  ASSERT_TRUE(notifications.schedule(
      {.id = "airing1", .utc = now + 90, .title = "佐比週末秀", .text = "10 分鐘後開播！"}, now));
  engine_->frame();
  EXPECT_FALSE(banner_->showing());
  press(SDLK_RIGHTBRACKET);
  // One minute would not do: the notice is due after 90 seconds, and two presses make 120.
  press(SDLK_RIGHTBRACKET);  // two minutes on
  // The engine looks for due notices in its frame, so one must run after the clock has moved and
  // before the banner can be expected.
  engine_->frame();
  ASSERT_TRUE(banner_->showing());
  std::vector<std::string> opened;
  notifications.onOpened(
      [&opened](const platform::LocalNotification& n) { opened.push_back(n.id); },
      platform::appToken());
  // At y 900 the click passes the banner by and opens nothing; the one at y 60 hits it, which
  // reports the notice's id and puts the banner away.
  click({320, 900});
  EXPECT_FALSE(touches_.empty()) << "below the banner the app takes the click";
  EXPECT_TRUE(opened.empty());
  click({320, 60});
  EXPECT_EQ(opened, std::vector<std::string>{"airing1"});
  EXPECT_FALSE(banner_->showing());
}

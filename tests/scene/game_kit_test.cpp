// The game display kit, drawn with the real renderer and the generated pictures: the bar shows
// its full image from the left edge over the value, the circle uncovers its ring clockwise from
// the top; and the animation controller's oscillation and entrances on the app clock.
#include <cmath>
#include <numbers>

#include "app/asset_catalog.h"
#include "app/module/mod_anima.h"
#include "app/module/mod_view.h"
#include "app/scene_kit.h"
#include "game_fixture.h"
#include "platform/render/renderer.h"

namespace app {
namespace {

using testing::GameFixture;

// Sheet behind the pictures drawn here. frame() looks up frame numbers in assets::image_sheet(),
// so that table has to describe this image.
constexpr const char* sheetFile = "assets/progress_bar_sheet.png";

// An unknown name becomes 0 instead of failing here. If both names of a reference pair were
// missing, the two pictures would be equal, no point would be compared, and the EXPECT_GT on
// `compared` would report it.
int frame(const char* name) {
  return assets::image_sheet().getFrameIndex(name).value_or(0);
}

// Draws `object` alone, its centre at the middle of a canvas of `size`, and reads pixels.
class Picture {
 public:
  // Renders once, in the constructor, so later changes to the object do not reach the picture. The
  // object's x and y are overwritten to centre it: a canvas of 900 by 200 puts it at 450, 100. The
  // group and renderer are dropped afterwards; the canvas keeps the pixels.
  Picture(GameFixture& f, platform::DisplayPtr object, platform::Size size)
      : canvas_(static_cast<int>(size.width), static_cast<int>(size.height)) {
    platform::Group root;
    object->x = size.width / 2;
    object->y = size.height / 2;
    root.insert(std::move(object));
    platform::render::Renderer renderer;
    renderer.drawTree(root, f.engine().files(), canvas_, 1);
  }
  // Takes the nearest pixel and checks no bounds here, so callers must stay on the canvas. The bar
  // test samples x from 72 to at most 870 of 900, the circle test stays within 68 of the centre of
  // a 200 square.
  std::uint32_t at(double x, double y) const {
    return canvas_.at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }

 private:
  platform::render::Canvas canvas_;
};

// Compares the four 8-bit channels of two pixels and allows a difference of 12 in each, so
// blending and rounding do not count as another picture. 0xff against 0xf3 differs by 12 and
// passes; 0xf2 differs by 13 and fails.
bool same(std::uint32_t a, std::uint32_t b) {
  for (int shift = 0; shift < 32; shift += 8) {
    // Signed values are needed for the subtraction below, because unsigned ones would wrap around
    // when cb is the larger.
    const int ca = static_cast<int>((a >> shift) & 0xff);
    const int cb = static_cast<int>((b >> shift) & 0xff);
    if (std::abs(ca - cb) > 12) return false;
  }
  return true;
}

// A reference picture: one frame of the sheet without mask or value, to hold against what the kit
// draws.
std::shared_ptr<platform::SpriteObject> plain(int frameNumber) {
  auto sprite = std::make_shared<platform::SpriteObject>(sheetFor(sheetFile));
  sprite->frame = frameNumber;
  return sprite;
}

struct BarCase {
  const char* name;
  std::optional<double> value;  // none: as built
  double shownUpTo;             // the fraction of the width that shows the full image
};

class BarProgress : public ::testing::TestWithParam<BarCase> {};

// Draws the bar under test and its two source images on equal canvases, then decides at sample
// points which of the two the bar must match there.
TEST_P(BarProgress, ShowsTheFullImageFromTheLeftOverTheValue) {
  GameFixture f;
  const platform::Size size{900, 200};
  auto bar = mod_view::progressBar({.sheet = sheetFor(sheetFile),
                                    .sheetInfo = &assets::image_sheet(),
                                    .emptyFrame = frame("bar_level_empty"),
                                    .fullFrame = frame("bar_level_full")});
  // Without a value scaleBar is not called at all, which tests the state the bar is built in.
  if (GetParam().value) bar->scaleBar(*GetParam().value);
  const Picture drawn(f, bar, size);
  const Picture full(f, plain(frame("bar_level_full")), size);
  const Picture empty(f, plain(frame("bar_level_empty")), size);
  int compared = 0;
  for (double fraction = 0.05; fraction < 1; fraction += 0.05) {
    // With a value of 0.11 the sample at 0.10 is skipped and the one at 0.15 is kept. With 0 and
    // 1.0 the nearest samples, 0.05 and 0.95, are both far enough away to be checked.
    if (std::abs(fraction - GetParam().shownUpTo) < 0.02) continue;  // the mask's soft edge
    for (double y = 70; y <= 130; y += 10) {
      // The value runs over 840 of the 900 pixels, with 30 left over at either end: a fraction of
      // 0.5 samples x 450, the centre.
      const double x = 30 + 840 * fraction;
      // Where the two images agree, the pixel cannot tell which one is shown, so the point is
      // neither checked nor counted.
      if (same(full.at(x, y), empty.at(x, y))) continue;
      const bool shown = fraction < GetParam().shownUpTo;
      EXPECT_TRUE(same(drawn.at(x, y), (shown ? full : empty).at(x, y)))
          << "at " << fraction << " of the width, " << (shown ? "full" : "empty") << " expected";
      ++compared;
    }
  }
  // Guards against a test that passes because nearly all points were skipped.
  EXPECT_GT(compared, 20) << "the full and empty images differ enough to tell";
}

// A shownUpTo of 0 expects the empty image at all samples. The value 1.2 expects the same as 1.0,
// so values above one must be cut off and not stretch or shift the image.
INSTANTIATE_TEST_SUITE_P(Values, BarProgress,
                         ::testing::Values(BarCase{"as_built_it_is_empty", std::nullopt, 0},
                                           BarCase{"a_half", 0.5, 0.5},
                                           BarCase{"a_tenth", 0.11, 0.11},
                                           BarCase{"above_one_shows_all", 1.2, 1.0}),
                         testing::ByName{});

struct CircleCase {
  const char* name;
  double degrees;
};

class CircleProgress : public ::testing::TestWithParam<CircleCase> {};

// Compares the circle at points along its radii with two references: the dial without a ring, and
// the same circle with its ring uncovered. The angle decides which one is expected.
TEST_P(CircleProgress, UncoversTheRingClockwiseFromTheTop) {
  GameFixture f;
  const platform::Size size{200, 200};
  const auto options =
      mod_circle_progressbar::Options{.sheet = sheetFor(sheetFile),
                                      .sheetInfo = &assets::image_sheet(),
                                      .circleBar = frame("circle_bar"),
                                      .circleBarBackground = frame("circle_bar_background")};
  auto circle = mod_view::circleProgressBar(options);
  circle->scaleBar(GetParam().degrees);
  auto whole = mod_view::circleProgressBar(options);
  // The full ring lies on two halves, each with its own mask. Removing both masks gives the
  // reference without relying on scaleBar, the method under test.
  whole->circleBarLeft->mask.reset();
  whole->circleBarRight->mask.reset();
  const Picture drawn(f, circle, size);
  const Picture ring(f, whole, size);
  const Picture dial(f, plain(frame("circle_bar_background")), size);
  int compared = 0;
  // Starting at 5 keeps the samples off the multiples of 90 used as cases. For 90 degrees the
  // samples at 85 and 95 fall to the soft edge rule below, while 75 and 105 are checked.
  for (double angle = 5; angle < 360; angle += 10) {
    if (std::abs(angle - GetParam().degrees) < 8) continue;  // the masks' soft edges
    const double radians = angle * std::numbers::pi / 180;
    for (double radius = 20; radius < 70; radius += 3) {
      // Angle 0 points up and grows clockwise, because y grows downwards: 90 degrees at radius 20
      // gives x 120, y 100, to the right of the centre.
      const double x = 100 + radius * std::sin(radians);
      const double y = 100 - radius * std::cos(radians);
      if (same(ring.at(x, y), dial.at(x, y))) continue;
      const bool shown = angle < GetParam().degrees;
      EXPECT_TRUE(same(drawn.at(x, y), (shown ? ring : dial).at(x, y)))
          << angle << "° at radius " << radius << ", " << (shown ? "ring" : "dial") << " expected";
      ++compared;
    }
  }
  EXPECT_GT(compared, 30) << "the ring stands out from the dial";
}

// The ends matter as much as the middle: 0 expects the dial at all checked angles, 360 expects the
// ring.
INSTANTIATE_TEST_SUITE_P(Degrees, CircleProgress,
                         ::testing::Values(CircleCase{"none", 0}, CircleCase{"a_quarter", 90},
                                           CircleCase{"half", 180},
                                           CircleCase{"three_quarters", 270},
                                           CircleCase{"all", 360}),
                         testing::ByName{});

// The animation controller on the app clock of a running app.
class Anima : public ::testing::Test {
 protected:
  // The place 300, 400 is the rest position the tests below measure from; changing it means
  // changing their numbers too.
  platform::DisplayPtr target() {
    auto object = std::make_shared<platform::RectShape>(100, 100);
    object->x = 300;
    object->y = 400;
    return object;
  }
  // Declared before the scope so that it is destroyed after it: the scope goes while the engine
  // its animations run on still exists.
  GameFixture f;
  platform::Scope scope;
};

// The last argument `true` starts the oscillation at once; the entrance test passes `false` and
// finds it not running.
TEST_F(Anima, AnOscillationSwingsAboutItsStartAndStopsAfterItsDuration) {
  auto box = target();
  auto animation = mod_anima::createAnimation(
      f.engine(), scope, box, {.duration = 950, .frequency = 40, .xRange = 7, .yRange = 7}, true);
  double farthest = 0;
  for (int i = 0; i < 20; ++i) {
    f.d().frame();
    const double off = std::hypot(box->x - 300, box->y - 400);
    EXPECT_NEAR(off, 7, 1e-6) << "it circles its place";
    // The distance check alone would also accept a box resting at 300, 407, so the swing in x is
    // recorded and must exceed 5.
    farthest = std::max(farthest, std::abs(box->x - 300));
  }
  EXPECT_GT(farthest, 5);
  EXPECT_TRUE(animation->running());
  // The twenty frames above end before the duration of 950 ms and the further 400 ms carry the
  // clock past it.
  f.d().wait(400);
  EXPECT_FALSE(animation->running()) << "stopped on the first step after 950 ms";
  const double x = box->x;
  f.d().wait(200);
  EXPECT_EQ(box->x, x) << "it keeps the values of its last step";
}

// A duration of 0 means no limit, so the animation must still run after 5 seconds, and
// stopAnimation must freeze the rotation exactly where it was.
TEST_F(Anima, WithoutADurationItRunsUntilStopped) {
  auto box = target();
  auto animation = mod_anima::createAnimation(
      f.engine(), scope, box, {.duration = 0, .frequency = 100, .rotationRange = 10}, true);
  f.d().wait(5000);
  EXPECT_TRUE(animation->running());
  EXPECT_NE(box->rotation, 0);
  animation->stopAnimation();
  const double rotation = box->rotation;
  f.d().wait(200);
  EXPECT_EQ(box->rotation, rotation);
}

// No frequency is passed, so the default of the options applies. The xRange of 7 is there so that
// a running oscillation would show in x.
TEST_F(Anima, AFrequencyOfZeroLeavesTheTargetAlone) {
  auto box = target();
  auto animation = mod_anima::createAnimation(f.engine(), scope, box, {.xRange = 7}, true);
  f.d().wait(200);
  EXPECT_EQ(box->x, 300);
}

// `animation` is still held at the end, so the stop comes from closing the scope and not from the
// animation being destroyed.
TEST_F(Anima, ItStopsWhenItsSceneScopeCloses) {
  auto box = target();
  auto animation = mod_anima::createAnimation(f.engine(), scope, box,
                                              {.duration = 0, .frequency = 40, .xRange = 7}, true);
  f.d().wait(100);
  scope.close();
  const double x = box->x;
  f.d().wait(200);
  EXPECT_EQ(box->x, x);
}

// The name serves twice: it is the entrance passed to createAnimation and the name of the test
// case.
struct EntranceCase {
  const char* name;
  bool horizontal;
  double farthestPast;  // the extreme beyond the place on the way in, signed
};

// Anima already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would add a second Test base.
class Entrance : public Anima, public ::testing::WithParamInterface<EntranceCase> {};

TEST_P(Entrance, ComesFromOffScreenOvershootsAndSettles) {
  auto box = target();
  auto animation =
      mod_anima::createAnimation(f.engine(), scope, box, {.xRange = 7}, false, GetParam().name);
  const double home = GetParam().horizontal ? 300 : 400;
  // A reference, so it follows the box through the frames; a copy would stay at the starting
  // position.
  const double& place = GetParam().horizontal ? box->x : box->y;
  const double content =
      GetParam().horizontal ? f.engine().content().width : f.engine().content().height;
  EXPECT_GT(std::abs(place - home), content / 2) << "off screen first";
  double extreme = 0;
  for (int i = 0; i < 30; ++i) {
    f.d().frame();
    // Distances of 40 or more belong to the way in and are left out. Of the rest the largest is
    // kept with its sign: x 270 with home 300 gives -30, the value expected of shift.left.
    if (std::abs(place - home) < 40 && std::abs(place - home) > std::abs(extreme)) {
      extreme = place - home;
    }
  }
  EXPECT_NEAR(extreme, GetParam().farthestPast, 1);
  EXPECT_NEAR(place, home, 1e-9);
  EXPECT_FALSE(animation->running()) << "the oscillation waits for startAnimation";
}

INSTANTIATE_TEST_SUITE_P(Names, Entrance,
                         ::testing::Values(EntranceCase{"shift.left", true, -30},
                                           EntranceCase{"shift.right", true, 30},
                                           EntranceCase{"shift.up", false, -30},
                                           EntranceCase{"shift.down", false, 30}),
                         testing::ByName{});

// Runs an entrance by itself, without an oscillation. The scale is 0.1 before the first frame, so
// the target is never seen at full size beforehand. The peak has a tolerance of 0.05, as a frame
// need not fall exactly on it.
TEST_F(Anima, GrowSwellsPastItsSizeAndSettles) {
  auto box = target();
  mod_anima::runEntrance(f.engine(), scope, box, "grow");
  EXPECT_DOUBLE_EQ(box->xScale, 0.1);
  double largest = 0;
  for (int i = 0; i < 15; ++i) {
    f.d().frame();
    largest = std::max(largest, box->xScale);
  }
  EXPECT_NEAR(largest, 1.2, 0.05);
  EXPECT_NEAR(box->xScale, 1, 1e-9);
  EXPECT_NEAR(box->yScale, 1, 1e-9);
}

}  // namespace
}  // namespace app

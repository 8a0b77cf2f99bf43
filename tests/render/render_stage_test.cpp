// Where shapes land on the screen: places, letterboxing, transforms and alpha.
#include "render_fixture.h"

namespace render_test {
namespace {

using platform::Color;

// The probes pair the first and last pixel inside the rect with the neighbours just outside. 100 +
// 50 covers columns 100 to 149, so 99 and 150 stay black; 200 + 40 covers rows 200 to 239. The
// numbers hold only while one content unit is one pixel.
TEST_F(RenderTest, RedRectColoursItsPixelsAndNoOthers) {
  addRect(100, 200, 50, 40, {1, 0, 0, 1});
  draw();
  EXPECT_PRED2(near, at(100, 200), red);
  EXPECT_PRED2(near, at(149, 239), red);
  EXPECT_PRED2(near, at(125, 220), red);
  EXPECT_PRED2(near, at(99, 220), black);
  EXPECT_PRED2(near, at(150, 220), black);
  EXPECT_PRED2(near, at(125, 199), black);
  EXPECT_PRED2(near, at(125, 240), black);
}

TEST_F(RenderTest, PositionIsTheAnchorPoint) {
  auto centred = addRect(0, 0, 40, 40, {0, 1, 0, 1});
  // With both anchors at 0.5 the rect lies evenly about (300, 300), from 280 to 320, so 281 and
  // 318 are inside and 322 is past the edge.
  centred->anchorX = centred->anchorY = 0.5;
  centred->x = 300;
  centred->y = 300;
  auto cornered = addRect(300, 500, 40, 40, {0, 0, 1, 1});
  // Anchor 1 puts the bottom right corner on (300, 500). The rect then reaches up and left to
  // (260, 460), which is why (302, 502) is black.
  cornered->anchorX = cornered->anchorY = 1;
  draw();
  EXPECT_PRED2(near, at(281, 281), green);
  EXPECT_PRED2(near, at(318, 318), green);
  EXPECT_PRED2(near, at(322, 300), black);
  EXPECT_PRED2(near, at(262, 462), blue);
  EXPECT_PRED2(near, at(298, 498), blue);
  EXPECT_PRED2(near, at(302, 502), black);
}

struct ScreenCase {
  const char* name;
  platform::Size pixels;
  // A pixel that must stay black however the content area is filled, if the shape has bands.
  std::optional<platform::Point> band;
};
// GoogleTest finds this by argument type and prints the row's name when a case fails, instead of
// the struct's bytes.
void PrintTo(const ScreenCase& row, std::ostream* out) {
  *out << row.name;
}

class LetterboxTest : public RenderTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LetterboxTest, ContentFillsTheScreenLeavingBlackBands) {
  // The screen must be set before the content size is read, because the size depends on the
  // screen's shape and the white rect has to match it.
  useScreen(GetParam().pixels);
  const platform::Size content = engine().content();
  addRect(0, 0, content.width, content.height, {1, 1, 1, 1});
  draw();
  ASSERT_EQ(canvas_.width, static_cast<int>(GetParam().pixels.width));
  ASSERT_EQ(canvas_.height, static_cast<int>(GetParam().pixels.height));
  EXPECT_PRED2(near, at(canvas_.width / 2, canvas_.height / 2), white);
  if (const auto band = GetParam().band) {
    EXPECT_PRED2(near, at(static_cast<int>(band->x), static_cast<int>(band->y)), black);
    // The mirrored pixel checks the right band: on the 768 wide tablet, x 20 becomes 768 - 1 - 20
    // = 747, beyond the content's right edge at about 725.
    EXPECT_PRED2(near, at(canvas_.width - 1 - static_cast<int>(band->x), static_cast<int>(band->y)),
                 black);
  } else {
    // Without bands, two opposite corners are enough to show that the white rect reaches all four
    // edges.
    EXPECT_PRED2(near, at(0, 0), white);
    EXPECT_PRED2(near, at(canvas_.width - 1, canvas_.height - 1), white);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LetterboxTest,
    ::testing::Values(ScreenCase{"tall_16x9", {640, 1136}, std::nullopt},
                      ScreenCase{"classic_3x2", {640, 960}, std::nullopt},
                      // 640 by 960 scaled by 1024/960 is 683 wide: 42 black columns each side.
                      ScreenCase{"tablet_4x3", {768, 1024}, platform::Point{20, 512}}),
    CaseName{});

TEST_F(RenderTest, ObjectsMayDrawIntoTheLetterboxMargins) {
  useScreen({768, 1024});
  addRect(-30, 100, 60, 60, {1, 0, 0, 1});
  draw();
  // The content area starts about 42.7 pixels in; the rect's left half lies in the margin.
  EXPECT_PRED2(near, at(20, 130), red);
  // The rect begins 30 units left of the content area, which is 32 pixels at a scale of 1024/960.
  // Its edge is therefore near 42.7 - 32 = 10.7, and column 5 is margin that nothing has painted.
  EXPECT_PRED2(near, at(5, 130), black);
}

TEST_F(RenderTest, GroupsMoveScaleAndRotateTheirChildren) {
  auto group = add(std::make_shared<platform::Group>());
  group->x = 200;
  group->y = 300;
  group->xScale = group->yScale = 2;
  auto rect = group->insert(std::make_shared<platform::RectShape>(20, 10));
  // Anchor 0 puts the child's top left corner on the group's origin, so the doubling extends it
  // only right and down from (200, 300).
  rect->anchorX = rect->anchorY = 0;
  rect->fill = {1, 0, 0, 1};
  auto turned = add(std::make_shared<platform::RectShape>(100, 10));
  turned->x = 400;
  turned->y = 600;
  turned->rotation = 90;
  turned->fill = {0, 0, 1, 1};
  draw();
  EXPECT_PRED2(near, at(238, 318), red);  // 20 by 10 doubled: x 200..240, y 300..320
  EXPECT_PRED2(near, at(242, 310), black);
  // The blue probes tell a turned bar from an unturned one. Without the rotation it would cover x
  // 350 to 450 and y 595 to 605, making (400, 645) black and (440, 600) blue.
  EXPECT_PRED2(near, at(400, 645), blue);  // turned upright: x 395..405, y 550..650
  EXPECT_PRED2(near, at(440, 600), black);
}

struct AlphaCase {
  const char* name;
  double groupAlpha;
  double ownAlpha;
  bool visible;
  int expectedRed;  // the red channel over black
};
void PrintTo(const AlphaCase& row, std::ostream* out) {
  *out << row.name;
}

class AlphaTest : public RenderTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaTest, AlphaMultipliesDownTheTree) {
  auto group = add(std::make_shared<platform::Group>());
  group->alpha = GetParam().groupAlpha;
  auto rect = group->insert(std::make_shared<platform::RectShape>(100, 100));
  rect->x = 320;
  rect->y = 500;
  rect->alpha = GetParam().ownAlpha;
  rect->isVisible = GetParam().visible;
  rect->fill = {1, 0, 0, 1};
  draw();
  // Half of half leaves a quarter of 255, about 64. The tolerance of 3 leaves room for rounding in
  // the blend.
  EXPECT_NEAR(at(320, 500).r, GetParam().expectedRed, 3);
  EXPECT_EQ(at(320, 500).g, 0);
}

INSTANTIATE_TEST_SUITE_P(Alphas, AlphaTest,
                         ::testing::Values(AlphaCase{"opaque", 1, 1, true, 255},
                                           AlphaCase{"own_zero", 1, 0, true, 0},
                                           AlphaCase{"group_zero", 0, 1, true, 0},
                                           AlphaCase{"halves_multiply", 0.5, 0.5, true, 64},
                                           AlphaCase{"hidden", 1, 1, false, 0}),
                         CaseName{});

TEST_F(RenderTest, ObjectsScaledToNothingDrawNothingAndSpoilNoLaterObject) {
  auto flat = addRect(100, 100, 50, 50, {1, 0, 0, 1});
  flat->xScale = 0;
  auto broken = addRect(200, 100, 50, 50, {1, 0, 0, 1});
  // NaN compares false with everything, itself included, so a check for zero such as the flat rect
  // needs does not catch this one.
  broken->rotation = std::nan("");
  auto unanchored = addRect(200, 300, 50, 50, {1, 0, 0, 1});
  unanchored->anchorX = std::nan("");
  auto unsized = addRect(200, 500, 50, 50, {1, 0, 0, 1});
  unsized->height = std::nan("");
  unsized->mask = platform::Mask{"assets/any.png"};
  // The green rect is added last, after the four degenerate ones, so it is the one to suffer if
  // any of them left a bad transform or other state behind.
  addRect(300, 100, 50, 50, {0, 1, 0, 1});
  draw();
  EXPECT_PRED2(near, at(110, 110), black);
  EXPECT_PRED2(near, at(210, 110), black);
  EXPECT_PRED2(near, at(310, 110), green);
}

TEST_F(RenderTest, StrokeAndLineDrawInTheirColours) {
  // The fill has alpha 0, so the frame's middle shows the black behind it and only the stroke can
  // colour (101, 150).
  auto framed = addRect(100, 100, 100, 100, {0, 0, 0, 0});
  framed->stroke = Color{0, 1, 0, 1};
  framed->strokeWidth = 6;
  auto line = add(
      std::make_shared<platform::LineShape>(platform::Point{100, 400}, platform::Point{300, 400}));
  line->color = {0, 0, 1, 1};
  // However the 8 units of width lie about y 400, they cannot reach 410.
  line->width = 8;
  draw();
  EXPECT_PRED2(near, at(101, 150), green);
  EXPECT_PRED2(near, at(150, 150), black);
  EXPECT_PRED2(near, at(200, 400), blue);
  EXPECT_PRED2(near, at(200, 410), black);
}

}  // namespace
}  // namespace render_test

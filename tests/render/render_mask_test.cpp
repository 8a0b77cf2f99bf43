// Masks: an object shows only where its mask picture is white, nowhere outside the picture.
#include "render_fixture.h"

namespace render_test {
namespace {

struct MaskCase {
  const char* name;
  platform::Mask mask;
  platform::Point shown;   // a screen pixel where the red object must show
  platform::Point hidden;  // one where it must not
};
void PrintTo(const MaskCase& row, std::ostream* out) {
  *out << row.name;
}

class MaskTest : public RenderTest, public ::testing::WithParamInterface<MaskCase> {
 protected:
  void SetUp() override {
    // 100 by 100: the left half white (shows), the right half black (hides).
    ASSERT_TRUE(platform::render::writePng(
        pictureOf(100, 100, [](int x, int) { return x < 50 ? white : black; }),
        resource("assets/half.png")));
  }
};

TEST_P(MaskTest, ShowsOnlyWhereTheMaskIsWhite) {
  // A red square 300 wide centred on (320, 500): it spans 170..470 by 350..650.
  auto rect = add(std::make_shared<platform::RectShape>(300, 300));
  rect->x = 320;
  rect->y = 500;
  rect->fill = {1, 0, 0, 1};
  rect->mask = GetParam().mask;
  draw();
  const auto [sx, sy] = GetParam().shown;
  const auto [hx, hy] = GetParam().hidden;
  EXPECT_PRED2(near, at(static_cast<int>(sx), static_cast<int>(sy)), red);
  EXPECT_PRED2(near, at(static_cast<int>(hx), static_cast<int>(hy)), black);
}

platform::Mask half(double x, double y, double xScale, double yScale, double rotation) {
  return {"assets/half.png", x, y, xScale, yScale, rotation};
}

INSTANTIATE_TEST_SUITE_P(
    Placements, MaskTest,
    ::testing::Values(
        // Centred on the object: white over x 270..320, black over 320..370.
        MaskCase{"white_half_shows", half(0, 0, 1, 1, 0), {290, 500}, {350, 500}},
        MaskCase{"outside_the_picture_hides", half(0, 0, 1, 1, 0), {290, 500}, {200, 500}},
        MaskCase{"moved_with_the_object_centre", half(-100, 0, 1, 1, 0), {190, 500}, {290, 500}},
        // Doubled: white over 220..320.
        MaskCase{"scaled", half(0, 0, 2, 2, 0), {230, 500}, {330, 500}},
        // A half turn puts the white half on the right: 320..370.
        MaskCase{"rotated", half(0, 0, 1, 1, 180), {350, 500}, {290, 500}}),
    CaseName{});

TEST_F(RenderTest, MaskIsPlacedRelativeToTheCentreWhateverTheAnchor) {
  ASSERT_TRUE(platform::render::writePng(pictureOf(20, 20, [](int, int) { return white; }),
                                         resource("assets/dot.png")));
  auto rect = addRect(100, 100, 200, 200, {1, 0, 0, 1});  // corner-anchored: centre at 200, 200
  rect->mask = platform::Mask{"assets/dot.png"};
  draw();
  EXPECT_PRED2(near, at(200, 200), red);
  EXPECT_PRED2(near, at(120, 120), black);
}

TEST_F(RenderTest, MissingMaskPictureShowsNothing) {
  auto rect = addRect(100, 100, 200, 200, {1, 0, 0, 1});
  rect->mask = platform::Mask{"assets/no_such_mask.png"};
  draw();
  EXPECT_PRED2(near, at(200, 200), black);
}

}  // namespace
}  // namespace render_test

/*
 * Checks how a screen's size becomes a content area 640 units wide, and how that area is scaled
 * and centred on the screen.
 */
#include "platform/core/viewport.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct ScreenCase {
  const char* name;
  Size screen;
  double contentHeight;
};

TEST(Viewport, ContentHeightFollowsTheScreenShape) {
  // Height divided by width decides: 1920 / 1080 is about 1.78, above 1.7, and gives 1136, while
  // 1700 / 1000 is exactly 1.7 and still gives 960.
  const ScreenCase cases[] = {
      {"16:9 phone (ratio 1.78)", {640, 1136}, 1136},
      {"16:9 phone at another resolution", {1080, 1920}, 1136},
      {"3:2 phone", {640, 960}, 960},
      {"4:3 tablet", {768, 1024}, 960},
      {"ratio exactly 1.7 is not taller than 1.7", {1000, 1700}, 960},
  };
  for (const auto& c : cases) {
    const Viewport v = Viewport::fit(c.screen);
    EXPECT_EQ(v.content.width, 640) << c.name;
    EXPECT_EQ(v.content.height, c.contentHeight) << c.name;
  }
}

TEST(Viewport, LetterboxKeepsTheContentWholeAndCentred) {
  for (Size screen : {Size{768, 1024}, Size{1080, 1920}, Size{640, 960}, Size{1200, 1300}}) {
    const Viewport v = Viewport::fit(screen);
    const double w = v.content.width * v.scale;
    const double h = v.content.height * v.scale;
    EXPECT_LE(w, screen.width + 1e-9);
    EXPECT_LE(h, screen.height + 1e-9);
    // One side has to fill the screen, or the scale would be too small. For 768 x 1024 it is 1024
    // / 960, so the width is about 683 and some 43 remain on either side.
    EXPECT_TRUE(std::abs(w - screen.width) < 1e-9 || std::abs(h - screen.height) < 1e-9);
    EXPECT_NEAR(v.offset.x * 2 + w, screen.width, 1e-9);
    EXPECT_NEAR(v.offset.y * 2 + h, screen.height, 1e-9);
    const Point centre = v.toContent({screen.width / 2, screen.height / 2});
    EXPECT_NEAR(centre.x, 320, 1e-9);
    EXPECT_NEAR(centre.y, v.content.height / 2, 1e-9);
  }
}

}  // namespace
}  // namespace platform

// The screens on the three phone shapes: backgrounds reach the phone's edges, and the home
// scene's cast peeks over the hills just above the banner however tall the screen is.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app_fixture.h"
#include "platform/core/display.h"

namespace app {
namespace {

// Walks the tree depth-first and appends matches to `found`. The visibility test looks at the
// image's own flag alone: a hidden group is still entered, so an image inside one is collected
// too. The pointers do not own the images, which belong to the stage.
void collectImages(const platform::DisplayObject& object, const std::string& path,
                   std::vector<const platform::ImageObject*>& found) {
  if (object.kind() == platform::DisplayKind::image) {
    const auto& image = static_cast<const platform::ImageObject&>(object);
    if (image.path == path && image.isVisible) found.push_back(&image);
  }
  if (object.kind() == platform::DisplayKind::group) {
    for (const auto& child : static_cast<const platform::Group&>(object).children()) {
      collectImages(*child, path, found);
    }
  }
}

std::vector<const platform::ImageObject*> images(testing::AppFixture& app,
                                                 const std::string& path) {
  std::vector<const platform::ImageObject*> found;
  collectImages(app.engine().stage(), path, found);
  return found;
}

struct ShapeCase {
  const char* name;
  platform::Size screen;
};

class ScreenShapes : public ::testing::TestWithParam<ShapeCase> {
 protected:
  // Set here because SetUp runs before the test body, so the variable is in place when the body
  // builds its fixture and the app starts.
  void SetUp() override { setenv("ZOLBI_SERVER_URL", "http://127.0.0.1:9", 1); }
  void TearDown() override { unsetenv("ZOLBI_SERVER_URL"); }
};

TEST_P(ScreenShapes, TheHomeBackgroundReachesThePhonesEdgesAndTheCastStandsAboveTheBanner) {
  testing::AppFixture app({.screen = GetParam().screen});
  app.driver->wait(1000);
  ASSERT_EQ(app.driver->currentScene(), "main_menu");
  const platform::Rect visible = app.engine().viewport().visibleContent();
  // The extremes start the wrong way round so that the first picture replaces both. If no picture
  // is found they stay as they are, and both checks below fail.
  double left = 1e9;
  double right = -1e9;
  for (const auto* picture : images(app, "assets/00_1_home_bg.png")) {
    // An image's x and y are its centre, hence the half widths here and the half height for the
    // cast.
    left = std::min(left, picture->x - picture->width / 2);
    right = std::max(right, picture->x + picture->width / 2);
  }
  EXPECT_LE(left, visible.x);
  EXPECT_GE(right, visible.x + visible.width);

  const auto cast = images(app, "assets/00_1_home_cast.png");
  ASSERT_EQ(cast.size(), 1u);
  const double content = app.engine().content().height;
  // With a content height of 1136, for example, the banner's top is 1036: the cast has to begin
  // above 936 and end below 1036.
  const double bannerTop = content - 100;
  const double castTop = cast[0]->y - cast[0]->height / 2;
  // Most of the cast stands above the banner: only its feet go behind it.
  EXPECT_LT(castTop, bannerTop - 100);
  EXPECT_GT(castTop + cast[0]->height, bannerTop);
}

// The last argument turns each name into the test's suffix. GoogleTest accepts letters, digits and
// underscores there, and each name has to be unique.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapes,
                         ::testing::Values(ShapeCase{"tall_16x9", {640, 1136}},
                                           ShapeCase{"short_3x2", {640, 960}},
                                           ShapeCase{"wide_4x3", {768, 1024}}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace app

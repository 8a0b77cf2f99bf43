#include "platform/core/scroll_view.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TouchEvent at(TouchPhase phase, double x, double y, double xStart = 0, double yStart = 0) {
  return TouchEvent{
      .touchId = 1, .phase = phase, .x = x, .y = y, .xStart = xStart, .yStart = yStart};
}

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = root.insert(std::make_shared<ScrollView>(input, 0, 100, 640, 500));
    view->setScrollHeight(1500);
    // A picture in the list acts on release, unless the finger moved enough to become a drag.
    picture = view->content().insert(std::make_shared<RectShape>(200, 200));
    picture->x = 320;
    picture->y = 150;
    picture->touch = [this](const TouchEvent& e) {
      if (e.phase == TouchPhase::moved && ScrollView::movedEnough(e)) view->takeFocus(e);
      if (e.phase == TouchPhase::ended) ++pictureActed;
      return true;
    };
  }
  Group root;
  Input input{root};
  std::shared_ptr<ScrollView> view;
  std::shared_ptr<RectShape> picture;
  int pictureActed = 0;
};

TEST_F(ScrollViewTest, ADragScrollsWithinTheContent) {
  input.deliverTouch(at(TouchPhase::began, 320, 550));
  input.deliverTouch(at(TouchPhase::moved, 320, 150));
  EXPECT_EQ(view->scrollOffset(), 400);
  input.deliverTouch(at(TouchPhase::moved, 320, -2000));
  EXPECT_EQ(view->scrollOffset(), 1000);  // no further than the end
  input.deliverTouch(at(TouchPhase::ended, 320, -2000));
  view->scrollToTop();
  EXPECT_EQ(view->scrollOffset(), 0);
}

TEST_F(ScrollViewTest, APressThatMovesMoreThanFiveUnitsIsHandedToTheList) {
  struct MoveCase {
    const char* name;
    double dx;
    double dy;
    bool acts;
  };
  const MoveCase cases[] = {
      {"still", 0, 0, true},
      {"five units down", 0, 5, true},
      {"six units down", 0, -6, false},
      {"six units sideways", 6, 0, false},
  };
  for (const auto& c : cases) {
    view->scrollToTop();
    pictureActed = 0;
    input.deliverTouch(at(TouchPhase::began, 320, 250));
    input.deliverTouch(at(TouchPhase::moved, 320 + c.dx, 250 + c.dy));
    input.deliverTouch(at(TouchPhase::ended, 320 + c.dx, 250 + c.dy));
    EXPECT_EQ(pictureActed == 1, c.acts) << c.name;
  }
}

TEST_F(ScrollViewTest, NothingOutsideTheWindowTakesTouches) {
  picture->y = 700;  // scrolled out of the 500-unit window
  input.deliverTouch(at(TouchPhase::began, 320, 100 + 700));
  input.deliverTouch(at(TouchPhase::ended, 320, 100 + 700));
  EXPECT_EQ(pictureActed, 0);
}

}  // namespace
}  // namespace platform

/*
 * Sends touches through the engine's input to a list and checks its offset, its scroll bar and who
 * gets a press. The window is 500 units high with its top at 100 and the content is 1500, so the
 * offset runs from 0 to 1000. A picture inside the list gets the press first and gives it up
 * through takeFocus once the finger has moved enough.
 */
#include "platform/core/scroll_view.h"

#include <gtest/gtest.h>

#include "tests/unit/engine_fixture.h"

namespace platform {
namespace {

// The tests leave the start at 0, 0. Taken literally, even a still press at 320, 250 would then
// count as a drag, so the results rely on the input knowing where the press began.
TouchEvent at(TouchPhase phase, double x, double y, double xStart = 0, double yStart = 0) {
  return TouchEvent{
      .touchId = 1, .phase = phase, .x = x, .y = y, .xStart = xStart, .yStart = yStart};
}

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = root.insert(std::make_shared<ScrollView>(*f.engine, 0, 100, 640, 500));
    view->setScrollHeight(1500);
    // A picture in the list acts on release, unless the finger moved enough to become a drag.
    picture = view->content().insert(std::make_shared<RectShape>(200, 200));
    picture->x = 320;
    picture->y = 150;
    picture->touch = [this](const TouchEvent& e) {
      // After the list has taken the focus, the release no longer reaches the picture, so a drag
      // leaves pictureActed at 0.
      if (e.phase == TouchPhase::moved && ScrollView::movedEnough(e)) view->takeFocus(e);
      if (e.phase == TouchPhase::ended) ++pictureActed;
      return true;
    };
  }
  testing::EngineFixture f;
  // These references are set from f.engine, so f has to be declared before them: members are
  // initialised in the order of their declaration.
  Group& root = f.engine->stage();
  Input& input = f.engine->input();
  std::shared_ptr<ScrollView> view;
  std::shared_ptr<RectShape> picture;
  int pictureActed = 0;
};

TEST_F(ScrollViewTest, ADragScrollsWithinTheContent) {
  input.deliverTouch(at(TouchPhase::began, 320, 550));
  input.deliverTouch(at(TouchPhase::moved, 320, 150));
  EXPECT_EQ(view->scrollOffset(), 400);
  // From 550 to -2000 the finger has gone 2550 units, but the offset stops at 1500 - 500 = 1000.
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
    // A row that drags leaves the list a few units down, so each row starts again from the top
    // with a fresh count.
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
  // Content y 700 lies at 100 + 700 = 800 on the stage, below the window's lower edge at 600.
  input.deliverTouch(at(TouchPhase::began, 320, 100 + 700));
  input.deliverTouch(at(TouchPhase::ended, 320, 100 + 700));
  EXPECT_EQ(pictureActed, 0);
}

// The bar shows while the content is longer than the view: for a moment when the list
// appears, and while a finger moves it; it fades soon after, and marks where the window stands.
TEST_F(ScrollViewTest, TheScrollBarShowsWhileTheListMovesAndFadesAfter) {
  const RectShape& bar = view->scrollBar();
  ASSERT_TRUE(bar.isVisible);
  EXPECT_EQ(bar.alpha, 1) << "shown as the list appears";
  EXPECT_GT(bar.x, 620) << "at the right edge";
  EXPECT_NEAR(bar.height, 494.0 / 3, 1) << "a third of the track: the view shows a third";
  f.wait(ScrollView::barFadeDelay + ScrollView::barFadeTime + 100);
  EXPECT_EQ(bar.alpha, 0) << "faded once the list rests";

  input.deliverTouch(at(TouchPhase::began, 320, 550));
  EXPECT_EQ(bar.alpha, 0) << "a touch alone does not show it";
  input.deliverTouch(at(TouchPhase::moved, 320, 50));
  f.wait(2000);
  EXPECT_EQ(bar.alpha, 1) << "shown as long as the finger holds the list";
  // The finger went up 500 units, half of the 1000 possible, so the bar's middle is at 250, half
  // the window's height.
  EXPECT_NEAR(bar.y + bar.height / 2, 250, 1) << "half way down: the window is at 500 of 1000";
  input.deliverTouch(at(TouchPhase::ended, 320, 50));
  f.wait(ScrollView::barFadeDelay / 2);
  EXPECT_EQ(bar.alpha, 1) << "it lingers a moment";
  f.wait(ScrollView::barFadeDelay + ScrollView::barFadeTime);
  EXPECT_EQ(bar.alpha, 0);

  view->scrollBy(5000);
  EXPECT_EQ(bar.alpha, 1) << "a wheel turn shows it too";
  EXPECT_NEAR(bar.y + bar.height, 497, 1) << "at the bottom of the track";
}

TEST_F(ScrollViewTest, ContentThatFitsTheViewShowsNoScrollBar) {
  for (double height : {0.0, 300.0, 500.0}) {
    view->setScrollHeight(height);
    EXPECT_FALSE(view->scrollBar().isVisible) << height;
  }
  view->setScrollHeight(501);
  EXPECT_TRUE(view->scrollBar().isVisible);
  EXPECT_GE(view->scrollBar().height, ScrollView::barShortest - 0.01);
  // In proportion the bar would be 494 * 500 / 100000, about 2.5 units, so the shortest length
  // takes over.
  view->setScrollHeight(100000);
  EXPECT_NEAR(view->scrollBar().height, ScrollView::barShortest, 0.01) << "never thinner than that";
}

}  // namespace
}  // namespace platform

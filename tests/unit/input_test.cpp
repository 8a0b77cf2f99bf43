/*
 * Sends hand-made touches through Input into a small tree of groups and shapes and checks who gets
 * them. A test fills the root group, builds an Input on it and delivers touches; the shapes write
 * their ids to a shared log, whose order shows the order of the offers. The button test counts
 * releases and reads the frame shown instead.
 */
#include "platform/core/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/button.h"

namespace platform {
namespace {

// The square is centred on x and y, so one at 100, 100 covers 50 to 150. It logs the id before
// answering, so a touch it declines is recorded too. The log is held by reference and must outlive
// the deliveries.
std::shared_ptr<RectShape> square(Group& parent, const char* id, double x, double y,
                                  std::vector<std::string>& log, bool takes = true) {
  auto r = parent.insert(std::make_shared<RectShape>(100, 100));
  r->id = id;
  r->x = x;
  r->y = y;
  r->touch = [&log, id, takes](const TouchEvent& e) {
    if (e.phase == TouchPhase::began) log.push_back(id);
    return takes;
  };
  return r;
}

// Touches with the same id belong to one finger, so a test that needs a single finger can leave it
// out.
TouchEvent touchAt(TouchPhase phase, double x, double y, int id = 1) {
  return TouchEvent{.touchId = id, .phase = phase, .x = x, .y = y};
}

TEST(Input, TheTopmostObjectTakesTheTouchFirst) {
  Group root;
  std::vector<std::string> log;
  square(root, "bottom", 100, 100, log);
  square(root, "top", 120, 120, log);
  Input input(root);
  // The point lies in both squares, 50 to 150 and 70 to 170; the one inserted later is on top.
  input.deliverTouch(touchAt(TouchPhase::began, 110, 110));
  EXPECT_EQ(log, std::vector<std::string>{"top"});
}

TEST(Input, ATouchNotTakenGoesToTheObjectBelow) {
  Group root;
  std::vector<std::string> log;
  square(root, "bottom", 100, 100, log);
  square(root, "top", 120, 120, log, /*takes=*/false);
  Input input(root);
  input.deliverTouch(touchAt(TouchPhase::began, 110, 110));
  EXPECT_EQ(log, (std::vector<std::string>{"top", "bottom"}));
}

TEST(Input, HiddenObjectsAndHiddenGroupsTakeNoTouch) {
  Group root;
  std::vector<std::string> log;
  // Its child stays visible itself, so only the state of the parent can keep the touch away.
  auto hiddenGroup = root.insert(std::make_shared<Group>());
  square(*hiddenGroup, "inHiddenGroup", 100, 100, log);
  hiddenGroup->isVisible = false;
  auto hidden = square(root, "hidden", 100, 100, log);
  hidden->isVisible = false;
  Input input(root);
  input.deliverTouch(touchAt(TouchPhase::began, 100, 100));
  EXPECT_TRUE(log.empty());
}

TEST(Input, WithoutMultitouchOnlyTheFirstFingerCounts) {
  Group root;
  std::vector<std::string> log;
  square(root, "a", 100, 100, log);
  square(root, "b", 400, 400, log);
  Input input(root);
  input.deliverTouch(touchAt(TouchPhase::began, 100, 100, 1));
  input.deliverTouch(touchAt(TouchPhase::began, 400, 400, 2));
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  input.setMultitouch(true);
  // A new id is used because finger 2 began while it did not count.
  input.deliverTouch(touchAt(TouchPhase::began, 400, 400, 3));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST(Input, AButtonActsOnlyWhenTheTouchEndsOnIt) {
  Group root;
  Input input(root);
  int released = 0;
  // The three frames are, as the expectations show, 1 at rest, 2 pressed and 3 disabled.
  auto sheet = std::make_shared<const ImageSheet>(ImageSheet::strip("b.png", 100, 100, 3));
  auto button = root.insert(std::make_shared<Button>(
      input,
      ButtonSpec{.id = "b", .sheet = sheet, .x = 100, .y = 100, .onRelease = [&] { ++released; }}));
  input.deliverTouch(touchAt(TouchPhase::began, 100, 100));
  EXPECT_EQ(button->frame, 2);
  input.deliverTouch(touchAt(TouchPhase::moved, 400, 400));
  input.deliverTouch(touchAt(TouchPhase::ended, 400, 400));
  EXPECT_EQ(released, 0);
  EXPECT_EQ(button->frame, 1);
  input.deliverTouch(touchAt(TouchPhase::began, 100, 100));
  // The finger may shift between press and release as long as it ends within 50 to 150.
  input.deliverTouch(touchAt(TouchPhase::ended, 105, 95));
  EXPECT_EQ(released, 1);
  button->setEnabled(false);
  EXPECT_EQ(button->frame, 3);
  input.deliverTouch(touchAt(TouchPhase::began, 100, 100));
  input.deliverTouch(touchAt(TouchPhase::ended, 100, 100));
  EXPECT_EQ(released, 1);
}

TEST(Input, ScaledGroupsMoveTheirChildrensTargets) {
  Group root;
  std::vector<std::string> log;
  auto group = root.insert(std::make_shared<Group>());
  group->x = 200;
  group->xScale = group->yScale = 2;
  // The child's own range 0 to 100 is doubled and then moved by 200 across, giving 200 to 400;
  // down the screen it is 0 to 200. The point 390, 190 is inside only if the scale is applied.
  square(*group, "child", 50, 50, log);  // covers 200..400 in content units
  Input input(root);
  input.deliverTouch(touchAt(TouchPhase::began, 150, 150));
  EXPECT_TRUE(log.empty());
  // Lifts the finger, so that the next touch starts afresh with multitouch off.
  input.deliverTouch(touchAt(TouchPhase::ended, 150, 150));
  input.deliverTouch(touchAt(TouchPhase::began, 390, 190));
  EXPECT_EQ(log, std::vector<std::string>{"child"});
}

}  // namespace
}  // namespace platform

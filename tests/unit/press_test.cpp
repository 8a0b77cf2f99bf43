// The one press behaviour of keys, tick boxes and links: pressed while the finger that began on
// the control stays on it, acting once when it lifts there, where "on it" is the hit test's.
#include "platform/core/press.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Step {
  TouchPhase phase;
  Point at;
};

TEST(Press, ActsOnlyWhenTheFingerLiftsOnTheControlAsAnchorScaleAndParentPlaceIt) {
  // A 50-unit square anchored at its corner, at 10,10 in a group at 100,100 scaled twice: on the
  // screen it covers 120,120 to 220,220, where its own x, y and size alone would not put it.
  struct Row {
    const char* name;
    std::vector<Step> touch;
    bool acts;
    std::vector<bool> looks;
  };
  const Row rows[] = {
      {"lifted inside the scaled part",
       {{TouchPhase::began, {130, 130}}, {TouchPhase::ended, {210, 210}}},
       true,
       {true, false}},
      {"lifted past the scaled edge",
       {{TouchPhase::began, {130, 130}}, {TouchPhase::ended, {225, 150}}},
       false,
       {true, false}},
      {"slid off and back before lifting",
       {{TouchPhase::began, {130, 130}},
        {TouchPhase::moved, {300, 300}},
        {TouchPhase::moved, {150, 150}},
        {TouchPhase::ended, {150, 150}}},
       true,
       {true, false, true, false}},
      {"cancelled by the system on the control",
       {{TouchPhase::began, {130, 130}}, {TouchPhase::cancelled, {130, 130}}},
       false,
       {true, false}},
  };
  for (const Row& row : rows) {
    Group root;
    Input input(root);
    auto group = root.insert(std::make_shared<Group>());
    group->x = 100;
    group->y = 100;
    group->xScale = group->yScale = 2;
    auto key = group->insert(std::make_shared<RectShape>(50, 50));
    key->anchorX = key->anchorY = 0;
    key->x = key->y = 10;
    int acted = 0;
    std::vector<bool> looks;
    makePressable(input, key,
                  {.look = [&looks](bool pressed) { looks.push_back(pressed); },
                   .act = [&acted] { ++acted; }});
    for (const Step& step : row.touch) {
      input.deliverTouch({.touchId = 1, .phase = step.phase, .x = step.at.x, .y = step.at.y});
    }
    EXPECT_EQ(acted, row.acts ? 1 : 0) << row.name;
    EXPECT_EQ(looks, row.looks) << row.name;
  }
}

}  // namespace
}  // namespace platform

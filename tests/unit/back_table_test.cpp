/*
 * Checks where going back leads: a name without a rule goes to the main menu, the main menu to
 * exit, and the rules page to the scene named in its parameters.
 */
#include "app/back_navigation.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(BackTable, AnUnknownSceneLeadsHome) {
  const platform::SceneParameters none;
  EXPECT_EQ(backTargetFor("no_such_scene", none), "main_menu");
  EXPECT_EQ(backTargetFor("", none), "main_menu");
  EXPECT_EQ(backTargetFor("main_menu", none), "exit");
}

TEST(BackTable, TheRulesPageReturnsToTheSceneThatOpenedIt) {
  platform::SceneParameters parameters;
  parameters.set("back_sence", std::string("checkIn_lottery"));
  EXPECT_EQ(backTargetFor("rules_scene", parameters), "checkIn_lottery");
}

}  // namespace
}  // namespace app

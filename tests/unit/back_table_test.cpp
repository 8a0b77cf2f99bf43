#include "app/back_navigation.h"

#include <gtest/gtest.h>

namespace app {
namespace {

struct BackCase {
  const char* scene;
  const char* target;
};

TEST(BackTable, EverySceneLeadsWhereTheBackRuleSays) {
  const BackCase cases[] = {
      {"main_menu", "exit"},
      {"news_web", "main_menu"},
      {"checkIn_lottery", "main_menu"},
      {"event_checkin_shake", "main_menu"},
      {"event_game_menu", "main_menu"},
      {"event_game_tooth", "event_game_menu"},
      {"event_game_failed", "event_game_menu"},
      {"second_show_menu", "first_show_menu"},
      {"third_show_menu", "second_show_menu"},
      {"play_show", "third_show_menu"},
      {"fb_share", "score_menu"},
      {"setting.main_setting", "main_menu"},
      {"setting.score_setting", "setting.main_setting"},
      {"setting.test_setting", "score_menu"},
  };
  const platform::SceneParameters none;
  for (const auto& c : cases) EXPECT_EQ(backTargetFor(c.scene, none), c.target) << c.scene;
}

TEST(BackTable, TheRulesPageReturnsToTheSceneThatOpenedIt) {
  platform::SceneParameters parameters;
  parameters.set("back_sence", std::string("checkIn_lottery"));
  EXPECT_EQ(backTargetFor("rules_scene", parameters), "checkIn_lottery");
}

}  // namespace
}  // namespace app

/*
 * Ties each scene name to a factory for its class, so that scenes can open one another by name
 * without including each other's headers. registerScenes hands the factories to the engine's scene
 * manager and builds no scene itself. It must run before the first change to one of these scenes.
 * The operator screens join in only when ZOLBI_OPERATOR_SCREENS is on.
 */
#include "app/scene_registry.h"

#include <memory>
#include <utility>

#include "app/activity_web.h"
#include "app/app.h"
#include "app/checkIn_lottery.h"
#include "app/checkIn_scene.h"
#include "app/event_checkin_rotate.h"
#include "app/event_checkin_shake.h"
#include "app/event_checkin_tap.h"
#include "app/event_game_bone.h"
#include "app/event_game_cake.h"
#include "app/event_game_failed.h"
#include "app/event_game_menu.h"
#include "app/event_game_rain.h"
#include "app/event_game_success.h"
#include "app/event_game_tooth.h"
#include "app/fb_share.h"
#include "app/first_show_menu.h"
#include "app/main_menu.h"
#include "app/news_web.h"
#include "app/operator_screens.h"
#include "app/play_show.h"
#include "app/rules_scene.h"
#include "app/score_camera.h"
#include "app/score_checkIn_reward.h"
#include "app/score_lottery.h"
#include "app/score_menu.h"
#include "app/second_show_menu.h"
#include "app/third_show_menu.h"
#if ZOLBI_OPERATOR_SCREENS
#include "app/setting/main_setting.h"
#include "app/setting/score_setting.h"
#include "app/setting/test_setting.h"
#include "app/setting/time_setting.h"
#endif

namespace app {

namespace {

// Registers SceneType under `name`. The class needs a constructor that takes App&. The factory
// makes a new object at each call and passes its ownership to the caller.
template <typename SceneType>
void add(App& app, const char* name) {
  // Captured by reference: `app` must live as long as the scene manager may call the factory.
  app.engine.scenes().add(name, [&app] { return std::make_unique<SceneType>(app); });
}

// The operator screens, in builds that keep them.
void addOperatorScenes([[maybe_unused]] App& app) {
#if ZOLBI_OPERATOR_SCREENS
  // These classes are declared only under the same condition as their includes above, so the two
  // blocks must change together.
  add<setting::MainSetting>(app, "setting.main_setting");
  add<setting::TestSetting>(app, "setting.test_setting");
  add<setting::TimeSetting>(app, "setting.time_setting");
  add<setting::ScoreSetting>(app, "setting.score_setting");
#endif
}

}  // namespace

bool operatorScreensBuilt() {
  // The macro is used as a value here, so it must be defined as 0 or 1. Leaving it undefined would
  // satisfy the #if lines but not compile here.
  return ZOLBI_OPERATOR_SCREENS;
}

void registerScenes(App& app) {
  // The names are plain strings that must match the gotoScene calls letter for letter, as
  // "rules_scene" does in openRulesPage; the compiler can't notice a difference.
  add<MainMenu>(app, "main_menu");
  add<RulesScene>(app, "rules_scene");
  add<NewsWeb>(app, "news_web");
  add<ActivityWeb>(app, "activity_web");
  add<EventCheckinTap>(app, "event_checkin_tap");
  add<EventCheckinRotate>(app, "event_checkin_rotate");
  add<EventCheckinShake>(app, "event_checkin_shake");
  add<EventGameMenu>(app, "event_game_menu");
  add<EventGameRain>(app, "event_game_rain");
  add<EventGameBone>(app, "event_game_bone");
  add<EventGameCake>(app, "event_game_cake");
  add<EventGameTooth>(app, "event_game_tooth");
  add<EventGameSuccess>(app, "event_game_success");
  add<EventGameFailed>(app, "event_game_failed");
  add<FirstShowMenu>(app, "first_show_menu");
  add<SecondShowMenu>(app, "second_show_menu");
  add<ThirdShowMenu>(app, "third_show_menu");
  add<PlayShow>(app, "play_show");
  add<ScoreMenu>(app, "score_menu");
  add<ScoreCamera>(app, "score_camera");
  add<FbShare>(app, "fb_share");
  add<ScoreCheckInReward>(app, "score_checkIn_reward");
  // An empty call in builds without the operator screens.
  addOperatorScenes(app);
  add<CheckInScene>(app, "checkIn_scene");
  add<CheckInLottery>(app, "checkIn_lottery");
  add<ScoreLottery>(app, "score_lottery");
}

}  // namespace app

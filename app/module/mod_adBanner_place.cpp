/*
 * Works out the banner strip's rectangle from the screen size and picks an analytics label by
 * scene name, with one shared label for scenes not in the table.
 */
#include "app/module/mod_adBanner_place.h"

#include <cmath>
#include <string_view>

#include "platform/core/engine.h"

namespace app::mod_adBanner_place {

namespace {

constexpr double kWidth = 640;
constexpr double kHeight = 100;

struct SceneLabel {
  std::string_view scene;
  std::string_view label;
};

constexpr SceneLabel kLabels[] = {
    {"main_menu", "【首頁】"},
    {"checkIn_scene", "【打卡點點名】"},
};
constexpr std::string_view kOtherScenes = "【ZOLBI TV】";

}  // namespace

platform::Rect bannerFrame(const platform::Engine& engine) {
  const double content = engine.content().height;
  const double visible = engine.viewport().visibleContent().height;
  const bool android = engine.config().platform == platform::PlatformName::android;
  // Half of the extra visible height lies below the content. With content 960 and visible 1136,
  // the bottom is 960 + 88 = 1048, the centre 998 (999 on Android) and the top 948.
  const double centreY =
      std::ceil(content + (visible - content) / 2) - kHeight / 2 + (android ? 1 : 0);
  return {320 - kWidth / 2, centreY - kHeight / 2, kWidth, kHeight};
}

std::string bannerLabel(const std::string& currentScene) {
  for (const SceneLabel& entry : kLabels) {
    if (entry.scene == currentScene) return std::string(entry.label);
  }
  return std::string(kOtherScenes);
}

}  // namespace app::mod_adBanner_place

/*
 * Builds the title strip, 640 by 88 units, as a group holding a clear bar, the title, the back
 * button where the platform calls for one, and the caller's extra on top. The title is fitted by
 * measuring it at falling font sizes, both when the banner is built and whenever a screen sets a
 * new text.
 */
#include "app/module/mod_banner.h"

#include "app/app.h"
#include "app/app_scene.h"
#include "app/module/mod_colors.h"
#include "app/scene_kit.h"
#include "platform/core/button.h"

namespace app::mod_banner {

namespace {

constexpr double titleSize = 40;
constexpr double smallestTitleSize = 28;
// The title keeps clear of the 108-unit buttons at both ends of the bar.
constexpr double titleWidth = 640 - 2 * 108;

void onBackButton(App& app) {
  app.sounds.play("buttonClick");
  // The scene is looked up when the button is released, not when the banner is built. With no
  // current scene, or one that is not an AppScene, the cast gives null and only the click is
  // heard.
  if (auto* scene = dynamic_cast<AppScene*>(app.engine.scenes().current())) scene->onBannerBack();
}

}  // namespace

bool hasBackButton(const platform::Engine& engine) {
  return engine.config().platform == platform::PlatformName::ios || engine.config().simulator;
}

std::shared_ptr<platform::Button> rightButton(App& app, std::string id, const std::string& sheet,
                                              std::function<void()> onRelease) {
  return std::make_shared<platform::Button>(
      app.engine.input(), platform::ButtonSpec{.id = std::move(id),
                                               .sheet = sheetFor(sheet),
                                               .x = 640 - 54,
                                               .y = 44,
                                               .onRelease = std::move(onRelease)});
}

void setTitle(platform::TextObject& title, const std::string& text) {
  title.text = text;
  // Wrapping and size are reset before measuring, because an earlier long title may have left the
  // label wrapped or small. The size then falls from 40 one unit at a time, to 28 at the least,
  // until the text fits 424 units; wrapping is used only if 28 is still too wide.
  title.wrapWidth = 0;
  title.fontSize = titleSize;
  while (title.size().width > titleWidth && title.fontSize > smallestTitleSize) --title.fontSize;
  if (title.size().width > titleWidth) title.wrapWidth = titleWidth;
}

std::shared_ptr<platform::Group> createbanner(App& app, const std::string& title,
                                              platform::DisplayPtr extra) {
  auto banner = std::make_shared<platform::Group>();
  auto bar = banner->insert(std::make_shared<platform::RectShape>(640, 88));
  bar->x = 320;
  bar->y = 44;
  bar->fill = {1, 1, 1, 0};

  auto label = banner->insert(std::make_shared<platform::TextObject>("", titleSize));
  label->id = "banner_title";
  label->x = 320;
  label->y = 44;
  label->color = mod_colors::getRGB("zbc_darkbrown");
  label->align = platform::TextAlign::center;
  setTitle(*label, title);

  if (hasBackButton(app.engine)) {
    banner->insert(std::make_shared<platform::Button>(
        app.engine.input(), platform::ButtonSpec{.id = "back_button",
                                                 .sheet = sheetFor("assets/back_btn.png"),
                                                 .x = 44,
                                                 .y = 44,
                                                 .onRelease = [&app] { onBackButton(app); }}));
  }
  // A null extra is allowed and adds nothing.
  if (extra) banner->insert(std::move(extra));
  return banner;
}

}  // namespace app::mod_banner

/*
 * Builds the display pieces that scenes have in common and opens the rules page. The builders that
 * take a parent insert their result into it; the others leave that to the caller, who also decides
 * the stacking order by when it inserts. Bars, lines and the white background are measured once,
 * from the viewport's visible rectangle at the time of the call, so they don't follow a later
 * change of it. Shapes are placed by their centres, hence the many half widths and heights. The
 * image sheets in sheetFor are the one thing kept between calls.
 */
#include "app/scene_kit.h"

#include <cstdlib>
#include <map>

#include "app/asset_catalog.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "platform/core/button.h"

namespace app {

namespace {

// Reads a positive number that the preferences hold as text. A value of another type gives
// `fallback`.
double systemNumber(App& app, const char* key, double fallback) {
  const StoredValue value = app.preference.system(key);
  if (!value.isString()) return fallback;
  const double number = std::atof(value.string().c_str());
  // atof gives 0 for text that doesn't start with a number, so this one test catches unreadable
  // text as well as zero and negative values.
  return number > 0 ? number : fallback;
}

}  // namespace

platform::Size backgroundSize(App& app) {
  // Each side falls back by itself: a bad width still leaves a good height in use.
  return {systemNumber(app, "background_width", 640), systemNumber(app, "background_height", 1138)};
}

std::shared_ptr<platform::ImageObject> addFullScreenBackground(platform::Group& parent, App& app,
                                                               const std::string& path) {
  // Three rectangles matter here: the picture's size, the content area it is centred on, and the
  // visible part, which may begin left of the content, at a negative x.
  const platform::Size size = backgroundSize(app);
  const platform::Size content = app.engine.content();
  const platform::Rect visible = app.engine.viewport().visibleContent();
  auto place = [&](double x, double xScale) {
    auto picture =
        parent.insert(std::make_shared<platform::ImageObject>(path, size.width, size.height));
    picture->x = x;
    picture->y = content.height / 2;
    // A scale of -1 flips the picture about its own centre, so it covers the same span either way.
    picture->xScale = xScale;
    return picture;
  };
  // Each mirrored copy meets the picture at its edge, so the scenery runs on; they overlap by
  // a unit so that the picture's soft edge lies over scenery, not over the black behind.
  if (visible.x < content.width / 2 - size.width / 2) {
    // With content and picture both 640 wide, the left copy is centred at 320 - 640 + 1 = -319 and
    // ends at x = 1; the right one is centred at 959 and begins at 639.
    place(content.width / 2 - size.width + 1, -1);
    place(content.width / 2 + size.width - 1, -1);
  }
  // Inserted last, so that it lies above the two copies at the seams.
  return place(content.width / 2, 1);
}

std::shared_ptr<platform::RectShape> whiteBackground(App& app) {
  const platform::Rect visible = app.engine.viewport().visibleContent();
  auto background = std::make_shared<platform::RectShape>(visible.width, visible.height);
  // A visible area from x = -100 that is 840 wide gives -100 + 420 = 320.
  background->x = visible.x + visible.width / 2;
  background->y = visible.y + visible.height / 2;
  background->fill = {1, 1, 1, 1};
  return background;
}

std::shared_ptr<platform::RectShape> whiteTitleBar(App& app) {
  const platform::Rect visible = app.engine.viewport().visibleContent();
  auto bar = std::make_shared<platform::RectShape>(visible.width, titleBarHeight);
  bar->x = visible.x + visible.width / 2;
  bar->y = titleBarHeight / 2;
  bar->fill = {1, 1, 1, 1};
  return bar;
}

platform::Rect belowTitleBar(App& app) {
  const platform::Size content = app.engine.content();
  // Measured on the content, not on the visible rectangle: content 1136 high leaves 1136 - 88 =
  // 1048 for the view.
  return {0, titleBarHeight, content.width, content.height - titleBarHeight};
}

std::shared_ptr<const platform::ImageSheet> sheetFor(const std::string& path) {
  // Sheets are shared by every object that shows them, for the whole run.
  static std::map<std::string, std::shared_ptr<const platform::ImageSheet>> sheets;
  // Creates an empty entry on the first request for a path and finds the filled one afterwards.
  // The reference lets the assignment below store the sheet without a second lookup.
  auto& sheet = sheets[path];
  if (!sheet) {
    platform::ImageSheet cut{path, platform::ImageFolder::resources, {}};
    for (const assets::Frame& f : assets::frames(path)) {
      cut.frames.push_back({static_cast<double>(f.x), static_cast<double>(f.y),
                            static_cast<double>(f.width), static_cast<double>(f.height)});
    }
    // Stored as const because the objects that show the sheet share it; changing a sheet would
    // change them all.
    sheet = std::make_shared<const platform::ImageSheet>(std::move(cut));
  }
  return sheet;
}

std::shared_ptr<platform::Group> captionPill(const std::string& text, double x, double y) {
  auto group = std::make_shared<platform::Group>();
  group->x = x;
  group->y = y;
  // The caption is made first because the pill's width depends on its measured size, but inserted
  // last so that it lies above the pill.
  auto caption = label(text, 26, 0, 0, {1, 1, 1, 1});
  // 16 units of padding at each side: a caption 100 wide gets a pill 132 wide.
  const double width = caption->size().width + 32;
  auto pill = group->insert(std::make_shared<platform::RectShape>(width, 40));
  pill->fill = mod_colors::getRGB("zbc_darkbrown");
  pill->fill.a = 0.6;
  // Half of the height of 40, which makes the ends full half circles.
  pill->cornerRadius = 20;
  group->insert(caption);
  return group;
}

TitleBar closeTitleBar(App& app, const std::string& title, std::function<void()> onClose) {
  constexpr double barHeight = titleBarHeight;
  const platform::Rect visible = app.engine.viewport().visibleContent();
  TitleBar bar{.group = std::make_shared<platform::Group>()};
  bar.group->id = "bannerGroup";
  bar.strip = bar.group->insert(std::make_shared<platform::RectShape>(visible.width, barHeight));
  bar.strip->x = visible.x + visible.width / 2;
  bar.strip->y = barHeight / 2;
  // Alpha 0 makes the strip invisible. It is returned in TitleBar, so a caller can still give it a
  // colour.
  bar.strip->fill = {1, 1, 1, 0};
  bar.title =
      bar.group->insert(label(title, 40, 320, barHeight / 2, mod_colors::getRGB("zbc_darkbrown")));
  // Without a back button `onClose` is dropped and never called; such a screen needs another way
  // out.
  if (mod_banner::hasBackButton(app.engine)) {
    bar.group->insert(std::make_shared<platform::Button>(
        app.engine.input(), platform::ButtonSpec{.id = "back_button",
                                                 .sheet = sheetFor("assets/cancel_btn.png"),
                                                 .x = 54,
                                                 .y = barHeight / 2,
                                                 .onRelease = [&app, onClose = std::move(onClose)] {
                                                   // The handler keeps a reference to `app`, which must
                                                   // outlive the button, and owns `onClose`.
                                                   app.sounds.play("buttonClick");
                                                   onClose();
                                                 }}));
  }
  bar.group->insert(titleDivider(app));
  return bar;
}

std::shared_ptr<platform::ScrollView> addScrollView(platform::Group& parent, App& app, double top,
                                                    const std::string& id) {
  const platform::Size content = app.engine.content();
  auto scroll = parent.insert(std::make_shared<platform::ScrollView>(
      app.engine, 0, top, content.width, content.height - top));
  scroll->id = id;
  return scroll;
}

std::shared_ptr<platform::RectShape> titleDivider(App& app) {
  const platform::Rect visible = app.engine.viewport().visibleContent();
  auto line = std::make_shared<platform::RectShape>(visible.width, 2);
  line->x = visible.x + visible.width / 2;
  // The centre of a 2-unit line at 89 puts its upper edge at 88, exactly where the title bar ends.
  line->y = titleBarHeight + 1;
  line->fill = {179 / 255.0, 153 / 255.0, 153 / 255.0, 1};
  return line;
}

void openRulesPage(App& app, const std::string& backScene, const std::string& title,
                   const std::string& text) {
  // The scene parameters carry the page's contents, so they are set before the scene change that
  // leads to their reader.
  platform::SceneParameters& parameters = app.parameters();
  parameters.set("back_sence", backScene);
  parameters.set("rules_title", title);
  parameters.set("rules_text", text);
  app.gotoScene("rules_scene");
}

std::shared_ptr<platform::TextObject> label(const std::string& text, double size, double x,
                                            double y, platform::Color color) {
  auto object = std::make_shared<platform::TextObject>(text, size);
  object->x = x;
  object->y = y;
  object->color = color;
  object->align = platform::TextAlign::center;
  return object;
}

}  // namespace app

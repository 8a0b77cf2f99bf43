#include "app/scene_kit.h"

#include <cstdlib>

namespace app {

namespace {

double systemNumber(App& app, const char* key, double fallback) {
  const StoredValue value = app.preference.system(key);
  if (!value.isString()) return fallback;
  const double number = std::atof(value.string().c_str());
  return number > 0 ? number : fallback;
}

}  // namespace

std::shared_ptr<platform::ImageObject> fullScreenBackground(App& app, const std::string& path) {
  auto background = std::make_shared<platform::ImageObject>(
      path, systemNumber(app, "background_width", 640), systemNumber(app, "background_height", 1138));
  const platform::Size content = app.engine.content();
  background->x = content.width / 2;
  background->y = content.height / 2;
  return background;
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

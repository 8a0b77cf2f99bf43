#include "app/scene_registry.h"

#include <functional>
#include <memory>

#include "app/app.h"
#include "app/main_menu.h"

namespace app {

namespace {

template <typename SceneType>
void add(App& app, const char* name) {
  app.engine.scenes().add(name, [&app] { return std::make_unique<SceneType>(app); });
}

}  // namespace

void registerScenes(App& app) { add<MainMenu>(app, "main_menu"); }

}  // namespace app

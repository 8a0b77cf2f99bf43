// The rules page: a title and a long text handed in by the scene that opened it, scrolling
// under a title bar. Three fingers at once on both bottom corners and the title bar, on the
// reward box's rules page, open the test switches.
#pragma once

#include <array>
#include <memory>

#include "app/app_scene.h"
#include "platform/core/scroll_view.h"

namespace app {

class RulesScene : public AppScene {
 public:
  using AppScene::AppScene;
  void create() override;
  void didShow() override;
  void didHide() override;

 protected:
  void aboutToShow() override;

 private:
  enum Area { leftCorner, rightCorner, titleBar };
  // The touch areas of the test switches' hidden entry (builds with the operator screens).
  void addHiddenEntry(platform::RectShape& titleStrip);
  void addCornerArea(const char* id, double x, Area area);
  bool onAreaTouch(Area area, const platform::TouchEvent& event);

  std::shared_ptr<platform::TextObject> title_;
  std::shared_ptr<platform::TextObject> text_;
  std::shared_ptr<platform::ScrollView> scroll_;
  std::array<bool, 3> touched_{};
};

}  // namespace app

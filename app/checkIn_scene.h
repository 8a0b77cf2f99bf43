// The check-in quiz (checkIn_scene): the event's question over its four picture buttons, each
// downloaded at every visit and faded in as it arrives. The right picture leads to the lottery
// entry form; a wrong one ends the event for this user. A picture that cannot be downloaded
// sends the user home.
#pragma once

#include <memory>

#include "app/app_scene.h"
#include "app/server_link.h"
#include "platform/core/scroll_view.h"

namespace app {

class CheckInScene : public AppScene {
 public:
  explicit CheckInScene(App& app) : AppScene(app), link_(app.engine, app.preference, app.clock) {}

  void create() override;
  void didShow() override;
  void willHide() override;

 protected:
  void aboutToShow() override;

 private:
  void buildList();
  void download(int picture);
  void showPicture(int picture, const std::string& file);
  void judge(int picture);
  bool isCurrent() const { return app_.currentScene() == name(); }

  server_link::ServerLink link_;
  std::shared_ptr<platform::ScrollView> list_;
};

}  // namespace app

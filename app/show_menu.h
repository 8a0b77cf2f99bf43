// The design the three video lists share: the server's list of one level as a grid of
// thumbnail buttons with their names, in a vertical scroll view under the title banner (the
// cells near the screen: see ShowMenuCells). Names stand at once; each button appears when its
// thumbnail has arrived (the built-in one when it failed). A tap that leads on to the next level or
// the video page sets the going-deeper flag, so that coming back shows the list as it was, without
// a new request.
#pragma once

#include <memory>
#include <string>

#include "app/app_scene.h"
#include "app/server_link.h"
#include "app/show_menu_cells.h"
#include "platform/core/scroll_view.h"

namespace app {

// What one level reads from the store: the title of its banner and the id its list is asked
// for. Level 1 has neither: its banner says "ZOLBI TV" and is built once.
struct ShowLevel {
  server_link::VideoLevel level = server_link::VideoLevel::first;
  const char* titleKey = nullptr;
  const char* parentKey = nullptr;
  bool adBanner = false;  // the advertising banner lies over the list's bottom edge
};

class ShowMenu : public AppScene {
 public:
  ShowMenu(App& app, ShowLevel level);

  void create() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;

 protected:
  void aboutToShow() override;

  // The level's own steps: after the list was rebuilt, when shown again on the way back from
  // the next level, when about to be left, and on the tap of an item's button.
  virtual void listRebuilt() {}
  virtual void cameBack() {}
  virtual void leaving(bool deeper) { (void)deeper; }
  virtual void tapped(const server_link::VideoItem& item) = 0;

  // The connection check of a tap; without one, the "網路無連線" alert with the item's name.
  bool connectedFor(const server_link::VideoItem& item);
  // Levels 1 and 2: the click, the connection check, the activity indicator, then the item's
  // name and id stored under the two keys and on to `next`.
  void openNextLevel(const server_link::VideoItem& item, const char* titleKey, const char* idKey,
                     const char* next);
  // Sets the going-deeper flag and goes to `scene`.
  void goDeeper(const std::string& scene);

 private:
  void rebuild();
  void onList(server_link::VideoList list);
  void failureAlert(const std::string& message);
  // How far the advertising banner reaches up into the list from its bottom edge (0 without).
  double bannerOverList() const;
  // Answers and thumbnails count only while this level is the current scene.
  bool onScreen() const { return app_.currentScene() == name(); }

  ShowLevel level_;
  server_link::ServerLink link_;
  std::shared_ptr<platform::Group> banner_;
  std::shared_ptr<platform::ScrollView> scroll_;
  std::unique_ptr<ShowMenuCells> cells_;  // once the list has come
  bool goingDeeper_ = false;
};

}  // namespace app

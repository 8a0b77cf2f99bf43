// The home scene: start-up ends here, every feature starts here, and while it is shown it
// keeps itself in step with the content server every 4 seconds.
#pragma once

#include <memory>
#include <optional>

#include "app/app_scene.h"
#include "platform/core/button.h"

namespace app {

class MainMenuSync;

class MainMenu : public AppScene {
 public:
  explicit MainMenu(App& app);
  ~MainMenu() override;

  void create() override;
  void didShow() override;
  void willHide() override;
  void destroy() override;

  // What the syncs change on screen.
  void showNewsBadge(bool shown);
  void setCheckInOn(bool on);
  void showActivityButton(const std::string& pictureFile, const std::string& name);

 protected:
  void aboutToShow() override;

 private:
  void buildButtons();
  void buildCheckInButton();
  void addLabel(const std::string& text, double x, double y, const char* id);
  void setGroupEnabled(bool enabled);
  void leaveFor(const std::string& scene);
  void removeActivityButton();
  void armShakeEntry();
  void onShake();
  bool onCheckInTouch(const platform::TouchEvent& event);
  void watchAppEvents();
  void listenToPush();
  void addCast();

  void onNews();
  void onCheckIn();
  void onRewards();
  void onVideo();
  void onActivity();
  void onPlay();
  void onPlayAlong();
  void buildPlayAlongButton();
  void syncRound();
  void playByCalendar();

  // Where the controls go on this content height: stacked up from the banner strip, with the
  // play button, the biggest of all, in the space left under the logo of the background.
  struct Layout {
    double playY = 0, playSize = 0;
    double upperY = 0, upperSize = 0;  // check-in and video
    double lowerY = 0, lowerSize = 0;  // news, theme activity and rewards
    double upperLabelY() const { return upperY + upperSize / 2 + 22; }
    double lowerLabelY() const { return lowerY + lowerSize / 2 + 22; }
  };
  static Layout layoutFor(double contentHeight);
  Layout layout_;

  std::shared_ptr<platform::Button> news_;
  std::shared_ptr<platform::Button> rewards_;
  std::shared_ptr<platform::Button> video_;
  std::shared_ptr<platform::Button> play_;
  std::shared_ptr<platform::Button> playAlong_;
  std::shared_ptr<platform::Group> playAlongLabel_;
  std::shared_ptr<platform::SpriteObject> checkIn_;
  std::shared_ptr<platform::ImageObject> badge_;
  std::shared_ptr<platform::Button> activity_;
  std::shared_ptr<platform::Group> activityLabel_;
  bool checkInOn_ = false;
  bool checkInPressed_ = false;

  std::unique_ptr<MainMenuSync> sync_;
  // Lives for the whole run: the sync timer is paused and resumed, never rebuilt.
  platform::Scope runScope_;
  platform::TimerHandle syncTimer_;
  // Lives for one showing: the shake entry's listener and timers.
  platform::Scope shakeScope_;
  int shakeCount_ = 0;
};

}  // namespace app

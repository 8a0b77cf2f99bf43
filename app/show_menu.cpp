#include "app/show_menu.h"

#include <algorithm>

#include "app/module/mod_adBanner_place.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_netWorkStatus.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr double scrollTop = 90;
// The content is at least a screen tall and ends 90 units below the last row's names, and
// below the advertising banner where one lies over the list.
constexpr double initialContentHeight = 1136;
constexpr double spaceAfterLastRow = 90;

}  // namespace

ShowMenu::ShowMenu(App& app, ShowLevel level)
    : AppScene(app), level_(level), link_(app.engine, app.preference, app.clock) {}

void ShowMenu::create() {
  addFullScreenBackground(view(), app_, "assets/main_bg.png");
  if (level_.titleKey == nullptr) {
    banner_ = view().insert(mod_banner::createbanner(app_, "ZOLBI TV"));
  }
}

void ShowMenu::aboutToShow() {
  if (goingDeeper_) {
    if (cells_) cells_->refresh();
    cameBack();
  } else {
    rebuild();
  }
  goingDeeper_ = false;
}

void ShowMenu::rebuild() {
  cells_.reset();
  if (scroll_) scroll_->removeSelf();
  if (level_.titleKey != nullptr) {
    if (banner_) banner_->removeSelf();
    banner_ =
        mod_banner::createbanner(app_, app_.preference.getString(level_.titleKey).value_or(""));
  }
  scroll_ = addScrollView(view(), app_, scrollTop, "show_scroll");
  scroll_->setScrollHeight(initialContentHeight);
  scroll_->onScroll([this] {
    if (cells_) cells_->refresh();
  });
  // The banner stays above the list that scrolls under it.
  view().insert(banner_);
  const StoredValue parent =
      level_.parentKey == nullptr
          ? StoredValue()
          : app_.preference.getValue(level_.parentKey).value_or(StoredValue());
  link_.videoList(level_.level, parent, scope().token(),
                  [this](server_link::VideoList list) { onList(std::move(list)); });
  listRebuilt();
}

void ShowMenu::onList(server_link::VideoList list) {
  // A list that comes after its level was left is dropped: nothing it could do would be seen.
  if (!onScreen()) return;
  app_.engine.activityIndicator(false);
  switch (list.answer) {
    case server_link::VideoList::Answer::failed:
      failureAlert("網路不太順暢喔！等一下再試喔！");
      break;
    case server_link::VideoList::Answer::nothing:
      failureAlert("ZOLBI TV 暫無內容！");
      break;
    case server_link::VideoList::Answer::items:
      scroll_->setScrollHeight(std::max(
          initialContentHeight,
          ShowMenuCells::bottomOf(list.items.size()) + spaceAfterLastRow + bannerOverList()));
      cells_ = std::make_unique<ShowMenuCells>(
          ShowMenuCells::Wiring{
              .app = app_,
              .link = link_,
              .scroll = *scroll_,
              .tapped = [this](const server_link::VideoItem& item) { tapped(item); },
              .onScreen = [this] { return onScreen(); }},
          std::move(list.items));
      cells_->refresh();
      break;
  }
}

void ShowMenu::failureAlert(const std::string& message) {
  app_.engine.alerts().show("喔喔！", message, {"了解！"}, [this](int) { goBack(); });
}

double ShowMenu::bannerOverList() const {
  if (!level_.adBanner) return 0;
  const platform::Rect banner = mod_adBanner_place::bannerFrame(app_.engine);
  // The list runs to the bottom of the content area (see addScrollView).
  return std::max(0.0, app_.engine.content().height - banner.y);
}

bool ShowMenu::connectedFor(const server_link::VideoItem& item) {
  if (mod_netWorkStatus::networksConection(app_.engine)) return true;
  app_.engine.alerts().show("網路無連線", "網路無連線，無法進入" + item.name, {"了解"});
  return false;
}

void ShowMenu::openNextLevel(const server_link::VideoItem& item, const char* titleKey,
                             const char* idKey, const char* next) {
  app_.sounds.play("buttonClick");
  // Checked before anything is stored or stopped, so a tap without a connection changes neither
  // the saved title and id nor the music.
  if (!connectedFor(item)) return;
  if (level_.level == server_link::VideoLevel::first) app_.sounds.stopAppBackground();
  app_.engine.activityIndicator(true);
  // Name and id are saved before the scene changes, so that the next level can read them when it
  // builds its banner and request.
  app_.preference.save(titleKey, StoredValue(item.name));
  app_.preference.save(idKey, item.id);
  goDeeper(next);
}

void ShowMenu::goDeeper(const std::string& scene) {
  // Must be set before `gotoScene`, since `willHide` reads it to choose whether to stop the
  // indicator and what to tell `leaving`.
  goingDeeper_ = true;
  app_.gotoScene(scene);
}

void ShowMenu::didShow() {
  app_.sounds.playAppBackground();
}

void ShowMenu::willHide() {
  // Leaving backwards while the list is still coming: nothing will switch the indicator off.
  if (!goingDeeper_) app_.engine.activityIndicator(false);
  leaving(goingDeeper_);
}

void ShowMenu::didHide() {
  if (cells_) cells_->pause();
}

}  // namespace app

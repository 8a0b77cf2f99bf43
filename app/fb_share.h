// The photo share (fb_share): a few words about the framed photo in a text box held below
// 300 bytes, then a login through the sharing bridge and a post of "uploadphoto.jpg" with
// the words and the share caption; afterwards back to the reward box.
#pragma once

#include <memory>
#include <string>

#include <optional>
#include "app/app_scene.h"

#include "app/text_limit.h"
#include "platform/core/sharing.h"
#include "platform/core/text_field.h"

namespace app {

class FbShare : public AppScene {
 public:
  using AppScene::AppScene;

  void create() override;
  void didShow() override;
  void willHide() override;
  void didHide() override;
  void destroy() override;

 protected:
  void aboutToShow() override;

 private:
  void onEdit(const platform::EditingEvent& event);
  void share();
  void logIn();
  void onShareEvent(const platform::ShareEvent& event);
  void postPhoto();
  void posted(const std::string& response);
  void finish();

  platform::Scope lifetime_;
  std::shared_ptr<platform::TextField> box_;
  std::string lastAccepted_;
  std::optional<text_limit::FullNotice> fullNotice_;
  bool sharing_ = false;
};

}  // namespace app

/*
 * Collects a short text and posts it with a photo through the sharing bridge. A share runs in a
 * fixed order: network check, the adult's consent, login, photo post, then the change to the scene
 * named in global_back_sence. The answers to both login and post arrive in onShareEvent, which
 * picks the next step. From login on, sharing_ blocks a second share; only a cancelled login or a
 * new showing of the scene clears it.
 */
#include "app/fb_share.h"

#include "app/asset_catalog.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/module/mod_netWorkStatus.h"
#include "app/module/mod_parental_gate.h"
#include "app/scene_kit.h"
#include "platform/core/json.h"

namespace app {

namespace {

constexpr const char* uploadPhoto = "uploadphoto.jpg";
constexpr double promptY = 170;
constexpr double boxFrameY = 430;
constexpr platform::Size boxSize{560, 240};

// Whether a post's answer says a post was made: a JSON object with a `post_id`.
bool holdsPostId(const std::string& response) {
  auto answer = platform::parseJson(response);
  if (!answer || !answer->is_object() || !answer->contains("post_id")) return false;
  const platform::Json& id = (*answer)["post_id"];
  // An empty string does not count as an id, but a number does: {"post_id": "12"} and {"post_id":
  // 12} both pass, {"post_id": ""} does not.
  return (id.is_string() && !id.get<std::string>().empty()) || id.is_number();
}

}  // namespace

void FbShare::create() {
  addFullScreenBackground(view(), app_, "assets/main_bg.png");
  view().insert(mod_banner::createbanner(
      app_, "分享到 Facebook",
      mod_banner::rightButton(app_, "share_btn", "assets/share_btn.png", [this] { share(); })));
  const platform::Color brown = mod_colors::getRGB("zbc_darkbrown");
  view().insert(label("分享你的心情吧!", 40, 320, promptY, brown));
  auto frame = view().insert(
      std::make_shared<platform::ImageObject>("assets/text_box_for_FB.png", 640, 380));
  frame->x = 320;
  frame->y = boxFrameY;

  // The field is placed by its upper left corner, so half its size is taken from the centre: it
  // starts at (40, 310), inside the picture frame.
  box_ = platform::TextField::create(
      app_.engine,
      {320 - boxSize.width / 2, boxFrameY - boxSize.height / 2, boxSize.width, boxSize.height},
      platform::TextFieldKind::multiLine);
  box_->id = "share_text";
  box_->setBackground(false);
  box_->setFontSize(20);
  box_->setRuledLines(assets::shareTextLines.firstBaseline, assets::shareTextLines.pitch);
  box_->setTextColor(brown);
  fullNotice_.emplace(app_, view(), platform::Point{320, boxFrameY + 230});
  // Edits are heard for the scene's whole life, not only while it shows.
  box_->onEditing([this](const platform::EditingEvent& event) { onEdit(event); },
                  lifetime_.token());
}

void FbShare::aboutToShow() {
  app_.engine.activityIndicator(false);
  sharing_ = false;
  box_->visible = true;
  box_->setEditable(true);
  box_->setText("");
  // This has to match the emptied box, because onEdit judges the next edit against it.
  lastAccepted_.clear();
}

void FbShare::didShow() {
  if (app_.adBanner) app_.adBanner->reHide();
}

void FbShare::willHide() {
  box_->blur();
}

void FbShare::didHide() {
  // A native control would otherwise stay above the next scene.
  box_->visible = false;
  app_.engine.activityIndicator(false);
}

void FbShare::destroy() {
  // The text field is not part of the view, so it has to be removed separately.
  box_->removeSelf();
}

void FbShare::onEdit(const platform::EditingEvent& event) {
  if (event.phase != platform::EditingPhase::edited) return;
  // An edit that goes over the limit is refused by putting the kept text back and showing the
  // notice.
  const text_limit::Kept kept = text_limit::keep(lastAccepted_, event.text);
  if (kept.refused) {
    box_->setText(kept.text);
    fullNotice_->show();
  }
  // Reading the box again, instead of using the event's text, records what the field really holds
  // after either outcome.
  lastAccepted_ = box_->text();
}

void FbShare::share() {
  app_.sounds.play("buttonClick");
  box_->blur();
  if (sharing_) return;
  // Checked before the gate, so no adult is asked about a share that cannot go out.
  if (!mod_netWorkStatus::networksConection(app_.engine)) {
    app_.engine.alerts().show("網路無連線", "網路無連線，無法分享照片！", {"了解"});
    return;
  }
  // A post to a social network leaves the child's part of the app: an adult says yes first.
  app_.parentalGate->ask("share the photo", [this] { logIn(); });
}

void FbShare::logIn() {
  sharing_ = true;
  // The words are read from the box only after the login, so editing stays locked until then.
  box_->setEditable(false);
  app_.engine.activityIndicator(true);
  app_.engine.sharing().login(
      app_.settings.shareAppId, {"publish_actions"},
      [this](const platform::ShareEvent& event) { onShareEvent(event); }, scope().token());
}

// The order of the tests matters: an error of either kind ends the share first, then a request's
// answer is handled, and what remains is a login that either succeeded or was cancelled.
void FbShare::onShareEvent(const platform::ShareEvent& event) {
  if (event.isError) {
    app_.parameters().set("score_type", std::string("game"));
    return finish();
  }
  if (event.type == platform::ShareEventType::request) return posted(event.response);
  if (!event.cancelled) return postPhoto();
  // A cancelled login: the user may change the words and share again.
  app_.engine.activityIndicator(false);
  // Undoes what logIn set up; the text itself is kept.
  box_->setEditable(true);
  sharing_ = false;
}

void FbShare::postPhoto() {
  app_.engine.sharing().request(
      "me/photos", platform::HttpMethod::post,
      {{.name = "message", .value = box_->text() + app_.settings.shareCaption},
       {.name = "source", .value = uploadPhoto, .isImageFile = true}});
}

void FbShare::posted(const std::string& response) {
  // An answer without a post id shows no message, yet the scene is left all the same.
  if (holdsPostId(response)) app_.engine.alerts().show("分享成功！", "分享成功！", {"OK"});
  finish();
}

// sharing_ stays set here, so a tap during the scene change cannot begin another share;
// aboutToShow clears it.
void FbShare::finish() {
  app_.engine.activityIndicator(false);
  app_.gotoScene(app_.global_back_sence);
}

}  // namespace app

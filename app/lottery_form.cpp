/*
 * Collects a name, a phone number and an address and sends them as a lottery entry. The scene
 * draws the boxes, labels and buttons in a scroll view, while the typing happens in native text
 * fields that float above it and are moved along by placeFields(). Each visit loads the texts from
 * the preferences and clears the fields again when it ends. onSend() checks the form, stores the
 * texts and calls sendEntry(), whose outcome comes back to finishSending(). The send button stays
 * disabled from the press until a refusal or the next visit.
 */
#include "app/lottery_form.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/lottery_texts.h"
#include "app/module/mod_banner.h"
#include "app/module/mod_colors.h"
#include "app/module/mod_netWorkStatus.h"
#include "app/scene_kit.h"
#include "platform/core/press.h"

namespace app {

namespace {

// The scroll view's top edge, and also the line above which placeFields() hides a native field.
constexpr double listTop = 88;
// Room to push the form up by hand far enough to keep a field above a phone's keyboard.
constexpr double listMargin = 400;
constexpr double textSize = 33;
constexpr double fieldWidth = 540;
constexpr double fieldHeight = 80;
constexpr double fieldFontSize = 20;
constexpr double labelAbove = 62;  // from a field's centre up to its label's centre
constexpr double labelLeft = 50;
constexpr double introWidth = 488;
constexpr double introTop = 16;
constexpr double textGap = 16;  // at least this much between the text above and the name's label
constexpr double consentBelow = 90;  // the consent row's centre below half the content height
constexpr double consentLineGap = 46;
// Like the consent row, measured from centreY_, which keepBelow() may have moved below half the
// content height.
constexpr double buttonsBelow = 214;
constexpr double underlineWidth = 195;
constexpr platform::Millis scrollTime = 800;
constexpr platform::Color white{1, 1, 1, 1};
constexpr platform::Color pressedWhite{0.9, 0.9, 0.9, 1};

}  // namespace

// The two numbers of a field are its centre relative to centreY_ and the scroll offset while it is
// edited. Both grow by 160 per field, so each one is edited at the same height: -350 - 0, -190 -
// 160 and -30 - 320 are all -350. The order matters too: onSend() reads the fields by position and
// onSubmitted() steps through them.
LotteryForm::LotteryForm(App& app, Look look)
    : AppScene(app),
      link_(app.engine, app.preference, app.clock),
      look_(look),
      fields_{{{"name", "姓名", "userName", -350, 0},
               {"phoneNum", "手機", "userPhoneNum", -190, 160},
               {"address", "地址 (寄送贈品用，請正確填寫) ", "userAddress", -30, 320}}} {}

void LotteryForm::create() {
  // Set first, because every row of the form is placed relative to it.
  centreY_ = app_.engine.content().height / 2;
  auto background = view().insert(whiteBackground(app_));
  background->fill = mod_colors::getRGB("zbc_sugarbrown");
  auto info = std::make_shared<platform::Button>(
      app_.engine.input(),
      platform::ButtonSpec{.id = "infos_button",
                           .sheet = sheetFor("assets/infos_btn.png"),
                           .x = 580,
                           .y = 44,
                           .onRelease = [this] {
                             app_.sounds.play("buttonClick");
                             openRules("活動辦法",
                                       lottery_texts::activityRegulations(app_.settings));
                           }});
  // The list goes in before the banner, so that the form passes beneath the banner as it scrolls.
  buildList();
  view().insert(mod_banner::createbanner(app_, look_.title, info));
  // Under the banner, where the form's scrolling never takes it.
  fullNotice_.emplace(app_, view(), platform::Point{320, listTop + 50});
}

// The intro comes first because it may still move centreY_; the fields, the consent row and the
// buttons are all placed from the final value.
void LotteryForm::buildList() {
  const platform::Size content = app_.engine.content();
  list_ = addScrollView(view(), app_, listTop, "lottery_form");
  list_->setScrollHeight(content.height + listTop);
  list_->setMargins(listMargin, listMargin);
  list_->onScroll([this] { placeFields(); });
  const platform::Color brown = mod_colors::getRGB("zbc_darkbrown");
  // Without an intro text the form stays centred on half the content height.
  if (look_.introText != nullptr) {
    auto intro = list_->content().insert(label(look_.introText, textSize, 320, introTop, brown));
    intro->id = "lottery_intro";
    intro->wrapWidth = introWidth;
    intro->anchorY = 0;
    // The height is read after wrapWidth is set, so it covers all the wrapped lines.
    keepBelow(introTop + intro->size().height);
  }
  for (Field& field : fields_) buildField(field);
  buildConsent();
  buildButtons();
}

// On a short screen the name's label would run into the text above the fields: the whole form
// moves down under that text, as far as it must (the scroll view has the room).
void LotteryForm::keepBelow(double textBottom) {
  // With a content height of 960 the name's label starts at 480 - 350 - 62 - 16.5 = 51.5. A text
  // ending at 82 needs the label at 98 or lower, so the form moves down by 46.5. A shorter text
  // leaves it where it is, as the shift is never negative.
  const double nameLabelTop = centreY_ + fields_.front().below - labelAbove - textSize / 2;
  centreY_ += std::max(0.0, textBottom + textGap - nameLabelTop);
}

// Makes the caption and the box as parts of the scroll view, and the native field apart from them.
void LotteryForm::buildField(Field& field) {
  const double y = centreY_ + field.below;
  auto caption = list_->content().insert(
      label(field.label, textSize, labelLeft, y - labelAbove, mod_colors::getRGB("zbc_darkbrown")));
  caption->id = std::string(field.id) + "_label";
  caption->anchorX = 0;
  caption->align = platform::TextAlign::left;
  field.box = list_->content().insert(
      std::make_shared<platform::SpriteObject>(sheetFor("assets/input_box.png")));
  field.box->id = std::string(field.id) + "_box";
  field.box->x = 320;
  field.box->y = y;
  // Created at the origin and hidden: its place comes from placeFields(), once the scene is about
  // to show. Its own background is turned off so that the drawn box shows as its frame.
  field.native = platform::TextField::create(app_.engine, {0, 0, fieldWidth, fieldHeight});
  field.native->id = field.id;
  field.native->setBackground(false);
  field.native->setFontSize(fieldFontSize);
  field.native->setTextColor(mod_colors::getRGB("zbc_darkbrown"));
  field.native->setReturnKey("done");
  field.native->visible = false;
}

// The row is two lines of text, 23 above and 23 below its centre, with the tick box level with the
// centre.
void LotteryForm::buildConsent() {
  const double y = centreY_ + consentBelow;
  const platform::Color brown = mod_colors::getRGB("zbc_darkbrown");
  tickBox_ = list_->content().insert(
      std::make_shared<platform::SpriteObject>(sheetFor("assets/check_box.png")));
  tickBox_->id = "checkBox";
  tickBox_->x = 80;
  tickBox_->y = y;
  platform::makePressable(app_.engine.input(), tickBox_,
                          {.look = [this](bool pressed) { showTick(pressed); },
                           .act =
                               [this] {
                                 app_.sounds.play("buttonClick");
                                 ticked_ = !ticked_;
                                 showTick(false);
                               }});
  const double textLeft = 135;
  const double firstLine = y - consentLineGap / 2;
  const double secondLine = y + consentLineGap / 2;
  auto agree = list_->content().insert(
      label("我已經閱讀並同意本活動的", textSize, textLeft, firstLine, brown));
  agree->anchorX = 0;
  // The link's text and its underline share a group, so a press on either counts and both change
  // colour together.
  privacyLink_ = list_->content().insert(std::make_shared<platform::Group>());
  privacyLink_->id = "termTitle2Group";
  auto linkText =
      privacyLink_->insert(label("個資使用條款", textSize, textLeft, secondLine, white));
  linkText->anchorX = 0;
  auto underline = privacyLink_->insert(std::make_shared<platform::RectShape>(underlineWidth, 2));
  underline->anchorX = 0;
  underline->x = textLeft;
  underline->y = secondLine + textSize / 2 + 4;
  underline->fill = white;
  platform::makePressable(
      app_.engine.input(), privacyLink_,
      {.look = [this](bool pressed) { paintPrivacyLink(pressed ? pressedWhite : white); },
       .act =
           [this] {
             app_.sounds.play("buttonClick");
             openRules("個人資料規範宣告", lottery_texts::privacyStatement(app_.settings));
           }});
  // Starts at the link's measured right end: a link 198 wide puts it at 135 + 198 = 333.
  auto rest = list_->content().insert(
      label("內容相關規定", textSize, textLeft + linkText->size().width, secondLine, brown));
  rest->anchorX = 0;
}

// With a give-up button the two stand side by side at 170 and 470; without one the send button
// stands alone at 320 and uses another picture.
void LotteryForm::buildButtons() {
  const double y = centreY_ + buttonsBelow;
  platform::Input& input = app_.engine.input();
  auto onSendRelease = [this] { onSend(); };
  if (look_.giveUpButton) {
    list_->content().insert(std::make_shared<platform::Button>(
        input, platform::ButtonSpec{.id = "giveUpBtn",
                                    .sheet = sheetFor("assets/checkin_cancel_btn.png"),
                                    .x = 170,
                                    .y = y,
                                    .onRelease = [this] {
                                      app_.sounds.play("buttonClick");
                                      confirmGiveUp();
                                    }}));
  }
  send_ = list_->content().insert(std::make_shared<platform::Button>(
      input,
      platform::ButtonSpec{.id = "uploadDataBtn",
                           .sheet = sheetFor(look_.giveUpButton ? "assets/checkin_send_btn.png"
                                                                : "assets/send_infos_btn.png"),
                           .x = look_.giveUpButton ? 470.0 : 320.0,
                           .y = y,
                           .onRelease = onSendRelease}));
}

void LotteryForm::aboutToShow() {
  list_->scrollTo(0);
  for (Field& field : fields_) {
    // The listener is tied to this visit's scope, so each visit registers its own.
    field.native->onEditing(
        [this, &field](const platform::EditingEvent& event) { onEditing(field, event); },
        scope().token());
    field.native->setText(app_.preference.getString(field.storeKey).value_or(""));
    // Read back from the field and not from the preferences, so that the first edit is compared
    // with what the field really holds.
    field.previous = field.native->text();
    field.box->frame = 1;
  }
  // Has to be set before placeFields(), which keeps every native field hidden while it is false.
  shown_ = true;
  placeFields();
  // An accepted entry leaves the button disabled, so a new visit has to enable it.
  send_->setEnabled(true);
}

void LotteryForm::willHide() {
  app_.engine.keyboard().removeFocus();
  // A request may still be running when the form is left. Clearing the flag keeps finishSending()
  // from switching the indicator off a second time.
  if (indicatorOn_) app_.engine.activityIndicator(false);
  indicatorOn_ = false;
}

void LotteryForm::didHide() {
  // Cleared first, so that a later placeFields() cannot bring the fields back over another scene.
  shown_ = false;
  for (Field& field : fields_) {
    field.native->setText("");
    field.native->visible = false;
  }
}

void LotteryForm::destroy() {
  // The native fields were never inserted into the scene's view, so they are removed by hand.
  for (Field& field : fields_) field.native->removeSelf();
}

void LotteryForm::placeFields() {
  // The native fields float above the scene; they follow their boxes as the form scrolls and
  // hide while their box lies under the title banner.
  for (Field& field : fields_) {
    // The frame is given by its top-left corner: a box centred at (320, 300) puts the field at
    // (50, 260). A field is visible while its top is at 88 or lower, which means a box centre at
    // 128 or lower down the screen.
    const platform::Point centre = field.box->contentBox().center();
    field.native->frame = {centre.x - fieldWidth / 2, centre.y - fieldHeight / 2, fieldWidth,
                           fieldHeight};
    field.native->visible = shown_ && field.native->frame.y >= listTop;
  }
}

void LotteryForm::onEditing(Field& field, const platform::EditingEvent& event) {
  switch (event.phase) {
    case platform::EditingPhase::began:
      field.box->frame = 2;
      scrollFormTo(field.scrolledBy);
      break;
    // Only the box changes here. The form does not scroll back, because the focus may just be
    // moving to another field, which scrolls the form itself.
    case platform::EditingPhase::ended:
      field.box->frame = 1;
      break;
    case platform::EditingPhase::submitted:
      field.box->frame = 1;
      onSubmitted(field);
      break;
    case platform::EditingPhase::edited: {
      // Compares the text before the edit with the text after it. If something was refused, the
      // kept part is put back into the field and the notice is shown.
      const text_limit::Kept kept = text_limit::keep(field.previous, event.text);
      if (kept.refused) {
        field.native->setText(kept.text);
        fullNotice_->show();
      }
      // Taken from the field after any correction, so the next edit starts from the text that was
      // accepted.
      field.previous = field.native->text();
      break;
    }
  }
}

void LotteryForm::onSubmitted(Field& field) {
  // The fields lie next to each other in the array, so the following element is the next one to
  // fill in; when it gains the focus, its own editing event scrolls the form. The last field has
  // no successor, so it gives up the focus and the form returns to the top.
  if (&field != &fields_.back()) {
    (&field + 1)->native->focus();
    return;
  }
  field.native->blur();
  scrollFormTo(0);
}

void LotteryForm::scrollFormTo(double offset) {
  list_->scrollTo(offset, scrollTime);
}

// While pressed the box shows the state a release would give.
void LotteryForm::showTick(bool pressed) {
  // Frame 2 is the ticked picture: an unticked box shows it while pressed, and a ticked one shows
  // frame 1.
  tickBox_->frame = (pressed ? !ticked_ : ticked_) ? 2 : 1;
}

void LotteryForm::paintPrivacyLink(platform::Color colour) {
  // The two parts keep their colour in different members, `color` for the text and `fill` for the
  // line, so each child is tested for its type.
  for (const auto& part : privacyLink_->children()) {
    if (auto* text = dynamic_cast<platform::TextObject*>(part.get())) text->color = colour;
    if (auto* line = dynamic_cast<platform::RectShape*>(part.get())) line->fill = colour;
  }
}

void LotteryForm::openRules(const std::string& title, const std::string& text) {
  openRulesPage(app_, name(), title, text);
}

void LotteryForm::leaveByBack() {
  // Where the form offers giving up, going back means the same and asks the same question first.
  if (look_.giveUpButton) {
    confirmGiveUp();
  } else {
    goBack();
  }
}

void LotteryForm::confirmGiveUp() {
  app_.engine.alerts().show("放棄抽獎機會", "您確定要放棄抽獎的機會嗎？", {"取消", "確定"},
                            [this, visit = scope().token()](int button) {
                              // Buttons count from 1, so 2 is the confirming one. An answer that
                              // arrives after this visit has ended is ignored.
                              if (button != 2 || !platform::alive(visit)) return;
                              markGivenUp();
                              app_.gotoScene(app_.global_back_sence);
                            });
}

// The button is disabled before the checks, so a second press cannot send the entry twice; each
// failed check enables it again through refuse(). The checks run in the order network, empty
// fields, consent, and only the first failure is reported.
void LotteryForm::onSend() {
  app_.sounds.play("buttonClick");
  send_->setEnabled(false);
  if (!mod_netWorkStatus::networksConection(app_.engine)) {
    refuse("網路無連線", "網路無連線，無法寄送抽獎資料！");
    return;
  }
  const bool anyEmpty = std::any_of(fields_.begin(), fields_.end(),
                                    [](const Field& f) { return f.native->text().empty(); });
  if (anyEmpty) {
    refuse("您有資料尚未填寫", "您有資料尚未填寫");
    return;
  }
  if (!ticked_) {
    refuse("您尚未勾選個資使用規範", "您尚未勾選個資使用規範");
    return;
  }
  const server_link::LotteryContact contact{fields_[0].native->text(), fields_[1].native->text(),
                                            fields_[2].native->text()};
  // Saved before the request goes out, so the texts are there at the next visit even if sending
  // fails.
  std::map<std::string, StoredValue> copies;
  for (const Field& field : fields_) copies[field.storeKey] = StoredValue(field.native->text());
  app_.preference.save(copies);
  if (look_.activityIndicator) {
    app_.engine.activityIndicator(true);
    indicatorOn_ = true;
  }
  sendEntry(contact, [this](server_link::LotteryOutcome outcome) { finishSending(outcome); });
}

// Every way back to an editable form goes through here, because this is where the send button is
// enabled again.
void LotteryForm::refuse(const std::string& title, const std::string& message) {
  app_.engine.alerts().show(title, message, {"了解"});
  send_->setEnabled(true);
}

void LotteryForm::finishSending(server_link::LotteryOutcome outcome) {
  if (indicatorOn_) app_.engine.activityIndicator(false);
  indicatorOn_ = false;
  if (outcome == server_link::LotteryOutcome::accepted) {
    // The acceptance is recorded even if the player has left the form meanwhile; the message and
    // the scene change are only for a form that is still current.
    markAccepted();
    if (!isCurrent()) return;
    app_.engine.alerts().show("恭喜！", "您的抽獎資料已經收到", {"了解"});
    beforeReturn();
    app_.gotoScene(app_.global_back_sence);
    return;
  }
  // A refusal, and a request that never reached the server: nothing was received, so the
  // form stays and nothing is marked as used.
  if (isCurrent()) refuse("糟糕！", "網路不穩，請於網路穩定狀態再按寄送資料按鈕");
}

}  // namespace app

// The lottery entry form shared by checkIn_lottery and score_lottery: name, mobile phone and
// address in three native text fields over a scrolling form, the consent tick box with its
// privacy link, the activity regulations behind the info button, and the send sequence with
// its checks in order. Each screen says what its entry is for and what an accepted entry marks.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/app_scene.h"
#include "app/server_link.h"
#include "app/text_limit.h"
#include "platform/core/button.h"
#include "platform/core/scroll_view.h"
#include "platform/core/text_field.h"

namespace app {

class LotteryForm : public AppScene {
 public:
  // What differs between the two screens besides their entry (see the subclasses).
  struct Look {
    const char* title;
    const char* introText;  // above the fields; nullptr for none
    bool giveUpButton;      // and the give-up dialog on back
    bool activityIndicator;
  };

  LotteryForm(App& app, Look look);

  void create() override;
  void willHide() override;
  void didHide() override;
  void destroy() override;
  // On the quiz's form both open the give-up dialog; otherwise they go back.
  void onBackKey() override { leaveByBack(); }
  void onBannerBack() override { leaveByBack(); }

 protected:
  using Sent = std::function<void(server_link::LotteryOutcome)>;

  void aboutToShow() override;
  // Posts the entry with the screen's first field.
  virtual void sendEntry(const server_link::LotteryContact& contact, Sent sent) = 0;
  // Marks an accepted entry as used.
  virtual void markAccepted() = 0;
  // Marks the chance as given up, on the give-up dialog's confirmation.
  virtual void markGivenUp() {}
  // Just before the form returns after an accepted entry.
  virtual void beforeReturn() {}

  server_link::ServerLink link_;

 private:
  struct Field {
    const char* id;
    const char* label;
    const char* storeKey;
    double below;       // its centre, below half the content height (negative: above)
    double scrolledBy;  // the form's offset while it is edited
    std::shared_ptr<platform::TextField> native;
    std::shared_ptr<platform::SpriteObject> box;
    std::string previous;
  };

  void buildList();
  void keepBelow(double textBottom);
  void buildField(Field& field);
  void buildConsent();
  void buildButtons();
  void placeFields();
  void onEditing(Field& field, const platform::EditingEvent& event);
  void onSubmitted(Field& field);
  void scrollFormTo(double offset);
  void showTick(bool pressed);
  void paintPrivacyLink(platform::Color colour);
  void openRules(const std::string& title, const std::string& text);
  void leaveByBack();
  void confirmGiveUp();
  void onSend();
  void refuse(const std::string& title, const std::string& message);
  void finishSending(server_link::LotteryOutcome outcome);
  bool isCurrent() const { return app_.currentScene() == name(); }

  Look look_;
  // The line the form is laid out from: half the content height, or lower when the text above
  // the fields needs the room.
  double centreY_ = 0;
  std::array<Field, 3> fields_;
  std::shared_ptr<platform::ScrollView> list_;
  std::shared_ptr<platform::SpriteObject> tickBox_;
  std::shared_ptr<platform::Group> privacyLink_;
  std::shared_ptr<platform::Button> send_;
  std::optional<text_limit::FullNotice> fullNotice_;
  bool ticked_ = false;
  bool shown_ = false;
  bool indicatorOn_ = false;
};

}  // namespace app

// The parental gate: a modal panel over the scene that asks an adult task before anything
// leaves the child's part of the app (an address for the system browser, the lottery forms,
// a post to a social network). It asks a sum or a product written in Chinese words, answered
// on a digit pad of its own; passing runs the action the child asked for, cancelling, the back
// key, a wrong answer or a scene change runs nothing and leaves the screen as it was. Three
// wrong answers in a row lock the pad for 30 seconds. One gate serves every place; it is off in
// headless runs unless asked for, so flows keep their meaning.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/module/mod_parental_gate_pad.h"
#include "platform/core/display.h"
#include "platform/core/json.h"
#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace app {
class App;
}

namespace app::mod_parental_gate {

// The command line's --parental-gate on|off, which overrides the build setting.
inline constexpr const char* gateSwitch = "parental-gate";

class ParentalGate {
 public:
  ParentalGate(App& app, bool on);

  // Runs `action` once an adult has passed the gate; at once when the gate is off. `what`
  // names the action in the state dump.
  void ask(std::string what, std::function<void()> action);
  // Closes the panel without running anything (the scene is changing, or the back key).
  void close();
  bool isOpen() const { return panel_ != nullptr; }
  bool isOn() const { return on_; }

  // Automation: types the right or a wrong answer on the pad and presses OK, as an adult or
  // a child would; false when no gate is open or the pad is locked.
  bool answer(bool right);
  platform::Json state() const;

 private:
  void build();
  void addKeys(double top);
  void addKey(const std::string& key, const std::string& face, platform::Rect place);
  void press(const std::string& key);
  void showOutcome(PadOutcome outcome);
  void countDown();
  void refresh();

  App& app_;
  bool on_;
  std::string what_;
  std::function<void()> action_;
  std::shared_ptr<platform::Group> panel_;
  std::shared_ptr<platform::TextObject> prompt_;
  std::shared_ptr<platform::TextObject> typedText_;
  std::shared_ptr<platform::TextObject> message_;
  platform::Scope scope_;  // the open panel's timers
  GatePad pad_;            // kept between openings, for the whole run
};

// Hands `url` to the system browser once an adult has passed the gate.
void openOutside(App& app, const std::string& url);

}  // namespace app::mod_parental_gate

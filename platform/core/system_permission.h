// A permission the phone's system asks the user for, once (local notifications; the microphone
// takes the same shape): the first request opens the system's prompt, the answer holds for
// good across runs, and later requests hear it at once. A denial is never asked again.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/permissions.h"
#include "platform/core/scope.h"

namespace platform {

class SystemPermission {
 public:
  using Answer = std::function<void(bool allowed)>;
  // How the host puts the question to the user; it answers through `answer`, at once or later.
  // Without one (headless), the question waits for a flow's answer.
  using Prompt = std::function<void()>;

  // The system keeps the answer in the documents folder's file "<name>.permission", a name no
  // store key can have.
  SystemPermission(Files& files, std::string name);

  PermissionState state() const { return state_; }
  // Asks once; `onAnswer` hears the answer, at once when it was given before, while `owner`
  // lives.
  void request(Answer onAnswer, Scope::Token owner);
  // The user's answer to the open prompt; false when no prompt is open.
  bool answer(bool allow);
  void setPrompt(Prompt prompt) { prompt_ = std::move(prompt); }

 private:
  Files& files_;
  std::string file_;
  PermissionState state_ = PermissionState::notAsked;
  Prompt prompt_;
  std::vector<std::pair<Answer, Scope::Token>> waiting_;
};

}  // namespace platform

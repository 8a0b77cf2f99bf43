// The system's permissions for what the app may use on the phone (the microphone): asked once,
// the answer kept by the system for good, a denial respected. This build stands in for the
// phone's system: its prompt is an alert with the system's two buttons, answered by the user
// or by a flow, and the answers are kept in a file of the documents folder. A phone port asks
// the phone's own API instead (see platform/README.md).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/alerts.h"
#include "platform/core/files.h"
#include "platform/core/scope.h"

namespace platform {

enum class PermissionState { notAsked, asking, granted, denied };

const char* permissionName(PermissionState state);

// The app's words on the system's prompt: what it asks for, and why.
struct PermissionPrompt {
  std::string title;
  std::string message;
};

class Permissions {
 public:
  // The system's buttons on its prompt, in the phone's language.
  static constexpr const char* denyLabel = "不允許";
  static constexpr const char* allowLabel = "好";

  Permissions(Files& files, Alerts& alerts);

  PermissionState state(const std::string& kind) const;
  // Asks for `kind` ("microphone"): the first time the system's prompt shows; once answered the
  // answer stands and no prompt shows again. `done(granted)` runs on the event thread while
  // `owner` is open, at once when the answer is known.
  void request(const std::string& kind, const PermissionPrompt& prompt,
               std::function<void(bool)> done, Scope::Token owner);
  // Answers the open prompt for `kind` as the user would; false when none is open.
  bool answer(const std::string& kind, bool allow);
  // Every kind asked for and its state (the state dump's `permissions`).
  std::map<std::string, PermissionState> all() const;

 private:
  struct Asking {
    std::uint64_t alert = 0;
    std::vector<std::pair<std::function<void(bool)>, Scope::Token>> waiting;
  };
  void settle(const std::string& kind, bool allow);
  void load();
  void keep();

  Files& files_;
  Alerts& alerts_;
  std::map<std::string, PermissionState> answers_;
  std::map<std::string, Asking> asking_;
};

}  // namespace platform

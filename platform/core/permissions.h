// The system's permissions for what the app may use on the phone (the microphone, local
// notifications): asked once, the answer kept by the system for good, a denial respected. This
// build stands in for the phone's system: its prompt is an alert with the system's two buttons,
// or for a kind the host presents its own way, its own panel (the simulator's over the phone;
// none headless, where the question waits for a flow's answer); the answers are kept in one file
// of the documents folder. A phone port asks the phone's own API instead (see
// platform/README.md).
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
  // How the host puts a kind's question to the user instead of the alert; the answer comes back
  // through `answer`. An empty one shows nothing: the question stays open until answered.
  using Panel = std::function<void()>;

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
  // `kind` is asked by the host's `panel` from now on, not by the alert.
  void presentBy(const std::string& kind, Panel panel) { panels_[kind] = std::move(panel); }

 private:
  struct Asking {
    std::uint64_t alert = 0;
    std::vector<std::pair<std::function<void(bool)>, Scope::Token>> waiting;
  };
  void settle(const std::string& kind, bool allow);
  void load();
  void adoptOldAnswers();
  bool keep();

  Files& files_;
  Alerts& alerts_;
  std::map<std::string, PermissionState> answers_;
  std::map<std::string, Asking> asking_;
  std::map<std::string, Panel> panels_;
};

// One kind of the system's permissions, for a service that needs only that one and whose host
// presents its prompt.
class Permission {
 public:
  Permission(Permissions& permissions, std::string kind);

  PermissionState state() const { return permissions_.state(kind_); }
  void request(std::function<void(bool)> done, Scope::Token owner);
  bool answer(bool allow) { return permissions_.answer(kind_, allow); }
  void setPrompt(Permissions::Panel panel) { permissions_.presentBy(kind_, std::move(panel)); }

 private:
  Permissions& permissions_;
  std::string kind_;
};

}  // namespace platform

#include "platform/core/permissions.h"

#include "platform/core/json.h"

namespace platform {

namespace {

// Where the stand-in system keeps its answers, beside the app's own files.
constexpr const char* answersFile = "system_permissions.json";

// Earlier builds kept the notifications' answer in a file of its own: read once, so that a
// tester's answer is not asked again, then gone.
struct OldAnswer {
  const char* kind;
  const char* file;
};
constexpr OldAnswer oldAnswers[] = {{"notifications", "notifications.permission"}};

}  // namespace

const char* permissionName(PermissionState state) {
  switch (state) {
    case PermissionState::notAsked:
      return "notAsked";
    case PermissionState::asking:
      return "asking";
    case PermissionState::granted:
      return "granted";
    case PermissionState::denied:
      return "denied";
  }
  return "notAsked";
}

Permissions::Permissions(Files& files, Alerts& alerts) : files_(files), alerts_(alerts) {
  load();
}

PermissionState Permissions::state(const std::string& kind) const {
  if (asking_.count(kind) != 0) return PermissionState::asking;
  const auto found = answers_.find(kind);
  return found == answers_.end() ? PermissionState::notAsked : found->second;
}

void Permissions::request(const std::string& kind, const PermissionPrompt& prompt,
                          std::function<void(bool)> done, Scope::Token owner) {
  const PermissionState now = state(kind);
  if (now == PermissionState::granted || now == PermissionState::denied) {
    if (alive(owner)) done(now == PermissionState::granted);
    return;
  }
  Asking& asking = asking_[kind];
  asking.waiting.emplace_back(std::move(done), std::move(owner));
  if (now == PermissionState::asking) return;
  const auto panel = panels_.find(kind);
  if (panel == panels_.end()) {
    asking.alert = alerts_.show(prompt.title, prompt.message, {denyLabel, allowLabel},
                                [this, kind](int button) { settle(kind, button == 2); });
  } else if (panel->second) {
    panel->second();
  }
}

bool Permissions::answer(const std::string& kind, bool allow) {
  const auto found = asking_.find(kind);
  if (found == asking_.end()) return false;
  if (found->second.alert != 0) alerts_.cancel(found->second.alert);
  settle(kind, allow);
  return true;
}

std::map<std::string, PermissionState> Permissions::all() const {
  std::map<std::string, PermissionState> states = answers_;
  for (const auto& [kind, asking] : asking_) states[kind] = PermissionState::asking;
  return states;
}

void Permissions::settle(const std::string& kind, bool allow) {
  const auto found = asking_.find(kind);
  if (found == asking_.end()) return;
  auto waiting = std::move(found->second.waiting);
  asking_.erase(found);
  answers_[kind] = allow ? PermissionState::granted : PermissionState::denied;
  keep();
  callAlive(waiting, allow);
}

// A file that cannot be read or holds anything else than answers asks again, as a fresh
// install would.
void Permissions::load() {
  const auto text = files_.read(Folder::Documents, answersFile, 4096);
  const auto json = text ? parseJson(*text) : std::nullopt;
  if (json && json->is_object()) {
    for (const auto& [kind, value] : json->items()) {
      if (value == "granted") answers_[kind] = PermissionState::granted;
      if (value == "denied") answers_[kind] = PermissionState::denied;
    }
  }
  adoptOldAnswers();
}

// An answer in the one file stands over an old one; the old file goes only once its answer is
// kept, so a failed write reads it again at the next start.
void Permissions::adoptOldAnswers() {
  for (const OldAnswer& old : oldAnswers) {
    const auto kept = files_.read(Folder::Documents, old.file, 16);
    if (!kept) continue;
    if (answers_.count(old.kind) == 0 && (kept == "allowed" || kept == "denied")) {
      answers_[old.kind] = kept == "allowed" ? PermissionState::granted : PermissionState::denied;
      if (!keep()) continue;
    }
    files_.remove(Folder::Documents, old.file);
  }
}

bool Permissions::keep() {
  Json json = Json::object();
  for (const auto& [kind, state] : answers_) json[kind] = permissionName(state);
  return files_.write(Folder::Documents, answersFile, json.dump());
}

Permission::Permission(Permissions& permissions, std::string kind)
    : permissions_(permissions), kind_(std::move(kind)) {
  permissions_.presentBy(kind_, {});
}

// The host's panel carries its own words.
void Permission::request(std::function<void(bool)> done, Scope::Token owner) {
  permissions_.request(kind_, {}, std::move(done), std::move(owner));
}

}  // namespace platform

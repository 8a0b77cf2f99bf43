/*
 * Keeps one yes-or-no answer in a small file: the constructor restores it, request() replies from
 * it or queues the caller behind a single prompt, and answer() stores the choice and releases the
 * queue.
 */
#include "platform/core/system_permission.h"

namespace platform {

namespace {

constexpr const char* kAllowed = "allowed";
constexpr const char* kDenied = "denied";

}  // namespace

SystemPermission::SystemPermission(Files& files, std::string name)
    : files_(files), file_(std::move(name) + ".permission") {
  const std::optional<std::string> kept = files_.read(Folder::Documents, file_, 16);
  // A missing file or other content leaves the state at notAsked.
  if (kept == kAllowed) state_ = PermissionState::granted;
  if (kept == kDenied) state_ = PermissionState::denied;
}

void SystemPermission::request(Answer onAnswer, Scope::Token owner) {
  if (state_ == PermissionState::granted || state_ == PermissionState::denied) {
    onAnswer(state_ == PermissionState::granted);
    return;
  }
  waiting_.emplace_back(std::move(onAnswer), std::move(owner));
  if (state_ == PermissionState::asking) return;
  // Set before the prompt runs, because a prompt may call answer() at once, and that refuses any
  // state but asking.
  state_ = PermissionState::asking;
  if (prompt_) prompt_();
}

bool SystemPermission::answer(bool allow) {
  if (state_ != PermissionState::asking) return false;
  state_ = allow ? PermissionState::granted : PermissionState::denied;
  files_.write(Folder::Documents, file_, allow ? kAllowed : kDenied);
  auto waiting = std::move(waiting_);
  waiting_.clear();
  callAlive(waiting, allow);
  return true;
}

}  // namespace platform

#include "platform/core/microphone.h"

#include <algorithm>

namespace platform {

bool Microphone::listen(std::function<void(const time_code::Heard&)> heard, Scope::Token owner) {
  stop();
  if (permissions_.state(permissionKind) != PermissionState::granted || !capture_) return false;
  if (!time_code::supportedRate(capture_->sampleRate()) || !capture_->start()) return false;
  detector_.emplace(capture_->sampleRate());
  heard_ = std::move(heard);
  owner_ = std::move(owner);
  listening_ = true;
  return true;
}

void Microphone::stop() {
  if (!listening_) return;
  capture_->stop();
  listening_ = false;
  detector_.reset();
  heard_ = nullptr;
  std::fill(samples_.begin(), samples_.end(), 0.0f);
  samples_.clear();
}

bool Microphone::frame() {
  if (!listening_) return false;
  if (!alive(owner_)) {
    stop();
    return false;
  }
  capture_->take(samples_);
  const auto heard = detector_->feed(samples_);
  // The sound is gone once heard: the buffer is cleared, never kept beyond this frame.
  std::fill(samples_.begin(), samples_.end(), 0.0f);
  samples_.clear();
  // The listener may stop the microphone, which lets go of it: call a copy.
  if (heard) {
    const auto listener = heard_;
    listener(*heard);
  }
  return heard.has_value();
}

}  // namespace platform

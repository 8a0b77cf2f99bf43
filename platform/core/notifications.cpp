/*
 * Keeps pending notifications sorted by moment, so the frame's delivery step needs to look only at
 * the front. Scheduling inserts in order, delivery moves due entries to the delivered list and
 * hands each to the presenter, and opening one goes to the listeners instead.
 */
#include "platform/core/notifications.h"

#include <algorithm>

#include "platform/core/civil_time.h"

namespace platform {

namespace {

Json notificationJson(const LocalNotification& notification, const WallZone& zone) {
  return {{"id", notification.id},
          {"utc", notification.utc},
          {"at", momentText(notification.utc, zone)},
          {"title", notification.title},
          {"text", notification.text}};
}

Json listJson(const std::vector<LocalNotification>& notifications, const WallZone& zone) {
  // Starting from an explicit array makes an empty list dump as [] rather than null.
  Json list = Json::array();
  for (const LocalNotification& notification : notifications) {
    list.push_back(notificationJson(notification, zone));
  }
  return list;
}

}  // namespace

bool Notifications::schedule(const LocalNotification& notification, std::int64_t nowUtc) {
  if (permission_.state() != PermissionState::granted || notification.utc <= nowUtc) return false;
  // Runs only after the checks, so a refused call leaves the earlier notification of this id in
  // place.
  cancel(notification.id);
  // The first entry with a later moment: equal moments keep the order they were set in.
  const auto later = std::upper_bound(
      scheduled_.begin(), scheduled_.end(), notification.utc,
      [](std::int64_t utc, const LocalNotification& other) { return utc < other.utc; });
  scheduled_.insert(later, notification);
  return true;
}

void Notifications::cancel(const std::string& id) {
  std::erase_if(scheduled_, [&id](const LocalNotification& n) { return n.id == id; });
}

void Notifications::deliverDue(std::int64_t nowUtc) {
  while (!scheduled_.empty() && scheduled_.front().utc <= nowUtc) {
    // Copied and erased before the presenter runs, since erasing destroys the front element and
    // the presenter may change the list. At 100, moments 90 and 100 are delivered and 101 waits.
    const LocalNotification due = scheduled_.front();
    scheduled_.erase(scheduled_.begin());
    delivered_.push_back(due);
    if (presenter_) presenter_(due);
  }
}

void Notifications::open(const LocalNotification& notification) {
  callAlive(openListeners_, notification);
}

Json Notifications::state(const WallZone& zone) const {
  return {{"permission", permissionName(permission_.state())},
          {"scheduled", listJson(scheduled_, zone)},
          {"delivered", listJson(delivered_, zone)}};
}

}  // namespace platform

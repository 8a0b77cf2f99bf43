// Local notifications: the app sets one at a wall-clock moment with an id, a title and a text,
// and the system delivers it when its clock reaches the moment, whatever screen is shown. The
// system's permission is asked once; while it is not allowed nothing is set. The host shows a
// delivered notification (the simulator's banner over the phone) and tells when the user opens
// it; the headless host records it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/civil_time.h"
#include "platform/core/json.h"
#include "platform/core/permissions.h"

namespace platform {

struct LocalNotification {
  std::string id;
  std::int64_t utc = 0;  // the moment, UTC seconds
  std::string title;
  std::string text;

  friend bool operator==(const LocalNotification&, const LocalNotification&) = default;
};

class Notifications {
 public:
  using Presenter = std::function<void(const LocalNotification&)>;
  using OpenListener = std::function<void(const LocalNotification&)>;

  explicit Notifications(Permissions& permissions) : permission_(permissions, "notifications") {}

  Permission& permission() { return permission_; }
  const Permission& permission() const { return permission_; }

  // Sets the notification, replacing one of the same id. False, and nothing set, while the
  // permission is not allowed or when its moment is not after `nowUtc`: none is set in the past.
  bool schedule(const LocalNotification& notification, std::int64_t nowUtc);
  void cancel(const std::string& id);
  void cancelAll() { scheduled_.clear(); }
  // The notifications set and not yet delivered, earliest first.
  const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
  const std::vector<LocalNotification>& delivered() const { return delivered_; }

  // Each frame: delivers, earliest first, every one whose moment has come.
  void deliverDue(std::int64_t nowUtc);
  // The host that shows delivered notifications (none: they are only recorded).
  void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // The user opened a delivered notification (a tap on its banner).
  void open(const LocalNotification& notification);
  void onOpened(OpenListener listener, Scope::Token owner) {
    openListeners_.emplace_back(std::move(listener), std::move(owner));
  }

  // The permission, what is set and what was delivered (each moment also on the wall clock of
  // `zone`), for the state dump.
  Json state(const WallZone& zone) const;

 private:
  Permission permission_;
  std::vector<LocalNotification> scheduled_;
  std::vector<LocalNotification> delivered_;
  Presenter presenter_;
  std::vector<std::pair<OpenListener, Scope::Token>> openListeners_;
};

}  // namespace platform

// What the server keeps: lottery entries, device registrations, analytics events and
// shared photos, each with the time it was received.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/time_text.h"

namespace server {

// A lottery entry in one of its two forms: from the quiz (`checkIn`, the event's name)
// or from the reward box (`times`, the check-in count 3, 7, 14 or 21).
struct LotteryEntry {
  std::int64_t id = 0;
  WallSeconds receivedAt = 0;
  std::optional<std::string> checkIn;
  std::optional<int> times;
  std::string name;
  std::string phone;
  std::string address;
};

struct DeviceRegistration {
  std::int64_t id = 0;
  WallSeconds receivedAt = 0;
  std::string type;
  std::string token;
};

struct AnalyticsEvent {
  std::int64_t id = 0;
  WallSeconds receivedAt = 0;
  std::string name;
};

struct SharedPhoto {
  std::int64_t id = 0;
  WallSeconds receivedAt = 0;
  std::string caption;
  std::int64_t bytes = 0;
};

struct Notification {
  std::int64_t id = 0;
  WallSeconds sentAt = 0;
  std::string title;
  std::string message;
};

}  // namespace server

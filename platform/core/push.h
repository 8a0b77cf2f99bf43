// Push notifications: the app registers once (iOS asks for the notification types, Android
// gives its project number) and then hears of its registration token and of notifications.
// This build's push service is the stand-in of the content server: registration hands out a
// token, and notifications sent from its operator page are fetched every 2 seconds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scope.h"
#include "platform/core/timers.h"

namespace platform {

class Engine;

struct PushRegistration {
  std::vector<std::string> iosTypes;  // "badge", "sound", "alert"
  std::string androidProjectNumber;
  std::string serviceUrl;  // the push service's base address
};

struct PushNotification {
  bool remote = true;  // false for a local notification
  std::string title;
  std::string message;
};

class Push {
 public:
  using TokenListener = std::function<void(const std::string& token)>;
  using NotificationListener = std::function<void(const PushNotification&)>;
  static constexpr Millis pollInterval = 2000;

  explicit Push(Engine& engine) : engine_(engine) {}

  // Registers with the push service; the listeners live as long as `owner`. Registering again
  // replaces the earlier registration and its poller.
  void registerForNotifications(const PushRegistration& registration, TokenListener onToken,
                                NotificationListener onNotification, const Scope& owner);
  // Delivers a notification as the system would (local ones, and tests).
  void deliver(const PushNotification& notification);
  const std::string& token() const { return token_; }

 private:
  void poll();

  Engine& engine_;
  std::string serviceUrl_;
  std::string token_;
  TokenListener onToken_;
  NotificationListener onNotification_;
  Scope::Token owner_;
  Scope polling_;
};

}  // namespace platform

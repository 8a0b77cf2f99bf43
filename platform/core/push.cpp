/*
 * Registers with the push service over HTTP and then polls it for notifications. A good
 * registration answer stores the token, tells the token listener and starts the repeating poll;
 * each poll sends that token back and passes the entries of the answered list to deliver(). The
 * requests and the timer belong to polling_, while the listeners are guarded by owner_, so the
 * closing of the owner silences the listeners without stopping the poll.
 */
#include "platform/core/push.h"

#include "platform/core/engine.h"
#include "platform/core/json.h"
#include "platform/core/network.h"

namespace platform {

void Push::registerForNotifications(const PushRegistration& registration, TokenListener onToken,
                                    NotificationListener onNotification, const Scope& owner) {
  // A new registration replaces the last: its poller and any answer still to come go.
  polling_.close();
  serviceUrl_ = registration.serviceUrl;
  onToken_ = std::move(onToken);
  onNotification_ = std::move(onNotification);
  owner_ = owner.token();
  engine_.network().request(
      HttpRequest{.method = HttpMethod::post, .url = serviceUrl_ + "/register"},
      [this](const HttpResponse& answer) {
        auto body = answer.transportFailed ? std::nullopt : parseJson(answer.body);
        auto token = body ? jsonString(*body, "token") : std::nullopt;
        if (!token) {
          engine_.system().log("Push registration failed");
          return;
        }
        token_ = *token;
        if (alive(owner_) && onToken_) onToken_(token_);
        engine_.every(
            pollInterval, Timers::forever, [this](int) { poll(); }, polling_);
      },
      polling_.token());
}

void Push::poll() {
  engine_.network().request(
      HttpRequest{.url = serviceUrl_ + "/poll?token=" + formEncodeValue(token_),
                  .timeout = pollInterval},
      [this](const HttpResponse& answer) {
        // A failed transport, unreadable JSON or anything but an array skips this round; the timer
        // asks again.
        auto list = answer.transportFailed ? std::nullopt : parseJson(answer.body);
        if (!list || !list->is_array()) return;
        for (const Json& item : *list) {
          deliver({.remote = true,
                   .title = jsonString(item, "title").value_or(""),
                   .message = jsonString(item, "message").value_or("")});
        }
      },
      polling_.token());
}

void Push::deliver(const PushNotification& notification) {
  if (alive(owner_) && onNotification_) onNotification_(notification);
}

}  // namespace platform

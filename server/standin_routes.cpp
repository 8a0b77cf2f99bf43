// Stand-ins for the outside services the app uses besides the content server: push
// notifications, analytics and the photo share's login and photo post.
#include "server/internal/admin_view.h"
#include "server/internal/app_paths.h"
#include "server/internal/http_helpers.h"
#include "server/internal/routes.h"
#include "server/internal/services.h"
#include "server/jpeg_check.h"
#include "server/utf8.h"

namespace server {
namespace {

using Services = ContentServer::Services;

// Each limit is itself still allowed, as the checks below use `>`: a photo of exactly 5,242,880
// bytes passes, one byte more gets 413.
constexpr std::size_t kMaxPhotoBytes = 5 * 1024 * 1024;
constexpr std::size_t kMaxEventNameBytes = 1024;
constexpr std::size_t kMaxCaptionBytes = 4096;

// The token is stored before it is answered, so a client does not receive one whose storing failed
// and which pollPush would then refuse with 404.
void registerForPush(Services& services, httplib::Response& res) {
  std::string token = randomToken();
  if (!services.database.addPushToken(token, services.now())) {
    return answerError(res, 500, "token not stored");
  }
  answerJson(res, {{"token", token}});
}

void pollPush(Services& services, const httplib::Request& req, httplib::Response& res) {
  std::string token = req.get_param_value("token");
  if (token.empty() || !services.database.hasPushToken(token)) {
    return answerError(res, 404, "unknown token");
  }
  // Starts as an array because a default json value is null: with nothing to collect, the client
  // still gets [] and not null.
  nlohmann::json notifications = nlohmann::json::array();
  for (const auto& n : services.push.collect(token)) {
    notifications.push_back({{"id", n.id},
                             {"sent_at", taipeiTimeText(n.sentAt)},
                             {"title", n.title},
                             {"message", n.message}});
  }
  answerJson(res, notifications);
}

void logEvent(Services& services, const httplib::Request& req, httplib::Response& res) {
  FormFields fields;
  auto name = readFormBody(req, fields) ? singleField(fields, "name") : std::nullopt;
  // Presence is tested first, since the later tests dereference `name`. The length is in bytes,
  // not characters: 341 Chinese characters of three bytes each (1023) fit, 342 (1026) do not.
  if (!name || name->empty() || name->size() > kMaxEventNameBytes || !isValidUtf8(*name)) {
    return answerError(res, 400, "one UTF-8 field name of up to 1024 bytes expected");
  }
  if (!services.database.addAnalyticsEvent({0, services.now(), *name})) {
    return answerError(res, 500, "event not stored");
  }
  answerJson(res, {{"result", "S"}});
}

// The outcome the simulator's tester chose, else the operator's switch.
ShareLogin loginOutcome(Services& services, const httplib::Request& req) {
  FormFields fields;
  auto chosen = readFormBody(req, fields) ? singleField(fields, "outcome") : std::nullopt;
  // When the form, the field or the name gives nothing, `named` stays empty; that is no error
  // here, and the operator's switch decides instead.
  auto named = chosen ? shareLoginNamed(*chosen) : std::nullopt;
  return named.value_or(services.shareLogin.load());
}

void logIn(Services& services, const httplib::Request& req, httplib::Response& res) {
  switch (loginOutcome(services, req)) {
    case ShareLogin::accept: {
      std::string token = randomToken();
      // Requests run on several threads, so this insert and the lookup in isLoggedIn take the same
      // mutex. The token is in the set before the answer carries it, so a photo post right after
      // the login finds it.
      std::lock_guard lock(services.accessTokensMutex);
      services.accessTokens.insert(token);
      return answerJson(res, {{"result", "accepted"}, {"access_token", token}});
    }
    case ShareLogin::cancel:
      return answerJson(res, {{"result", "cancelled"}});
    case ShareLogin::error:
      return answerError(res, 500, "the login failed");
  }
}

bool isLoggedIn(Services& services, const std::string& token) {
  std::lock_guard lock(services.accessTokensMutex);
  return services.accessTokens.contains(token);
}

void postPhoto(Services& services, const httplib::Request& req, httplib::Response& res) {
  auto token = req.has_file("access_token") ? req.get_file_value("access_token").content : "";
  if (!isLoggedIn(services, token)) return answerError(res, 401, "not logged in");
  if (!req.has_file("source")) return answerError(res, 400, "the photo field source is missing");
  // get_file_value returns a temporary; binding a const reference to its member keeps that
  // temporary alive until the function ends.
  const std::string& jpeg = req.get_file_value("source").content;
  if (jpeg.size() > kMaxPhotoBytes) return answerError(res, 413, "photos are up to 5 MB");
  if (!looksLikeJpeg(jpeg)) return answerError(res, 415, "the photo is not a JPEG picture");
  std::string caption = req.has_file("message") ? req.get_file_value("message").content : "";
  if (caption.size() > kMaxCaptionBytes || !isValidUtf8(caption)) {
    return answerError(res, 400, "the message must be UTF-8 of up to 4096 bytes");
  }
  // Read once, so a switch turned meanwhile cannot mix two outcomes in one answer, and read after
  // the checks, so a faulty post gets its own 4xx code even while the switch says error.
  const SharePost answer = services.sharePost.load();
  if (answer == SharePost::error) return answerError(res, 500, "the post failed");
  // Reached for noPostId too: that outcome stores the photo and differs only in the answer, which
  // lacks `post_id`. The record goes in with id 0; the id answered is the one addPhoto returns.
  auto id = services.database.addPhoto({0, services.now(), caption, 0}, jpeg);
  if (!id) return answerError(res, 500, "photo not stored");
  if (answer == SharePost::noPostId) return answerJson(res, {{"id", std::to_string(*id)}});
  answerJson(res, {{"id", std::to_string(*id)}, {"post_id", std::to_string(*id)}});
}

}  // namespace

// The handlers keep a reference to `services`, so it must outlive `http`, whose threads call them.
void addStandinRoutes(httplib::Server& http, Services& services) {
  http.Post(app_paths::pushRegister, [&services](const httplib::Request&, httplib::Response& res) {
    registerForPush(services, res);
  });
  http.Get(app_paths::pushPoll, [&services](const httplib::Request& req, httplib::Response& res) {
    pollPush(services, req, res);
  });
  http.Post(app_paths::analyticsEvent,
            [&services](const httplib::Request& req, httplib::Response& res) {
              logEvent(services, req, res);
            });
  http.Post(app_paths::shareLogin,
            [&services](const httplib::Request& req, httplib::Response& res) {
              logIn(services, req, res);
            });
  http.Post(app_paths::sharePhotos,
            [&services](const httplib::Request& req, httplib::Response& res) {
              postPhoto(services, req, res);
            });
}

}  // namespace server

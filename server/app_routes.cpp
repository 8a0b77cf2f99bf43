// The endpoints the app calls, answered from the content documents.
#include <string>

#include "server/answer_document.h"
#include "server/internal/app_paths.h"
#include "server/internal/http_helpers.h"
#include "server/internal/routes.h"
#include "server/internal/services.h"
#include "server/submissions.h"

namespace server {
namespace {

using Services = ContentServer::Services;

// The exact text the app takes as an accepted lottery entry.
constexpr const char* kAccepted = R"({"result":"S"})";

// `part` is copied into answerDocument, so filling in times and addresses never changes the stored
// content.
void answerDocumentPart(Services& services, const httplib::Request& req, httplib::Response& res,
                        const nlohmann::json& part) {
  answerJson(res, answerDocument(part, services.now(), requestBase(req)));
}

// A member of an object document, or `empty` when it is missing or of another kind.
nlohmann::json memberOr(const nlohmann::json& document, const std::string& key,
                        const nlohmann::json& empty) {
  if (!document.is_object()) return empty;
  auto found = document.find(key);
  // `empty` also says which kind is wanted: when an array is expected, an object under that key
  // gives []. The app thus gets the kind of value it asked for, even from a badly edited document.
  if (found == document.end() || found->type() != empty.type() || found->empty()) return empty;
  return *found;
}

void addDocumentRoute(httplib::Server& http, Services& services, const char* path,
                      std::string_view document) {
  // `document` is captured as a view, so the text it points to must outlive the route. The content
  // is looked up at each request, so a change shows in the next answer.
  http.Get(path, [&services, document](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json value = services.content.document(document);
    // A document that is not an object is answered as {}.
    answerDocumentPart(services, req, res, value.is_object() ? value : nlohmann::json::object());
  });
}

// Video lists: the `level` member of the videos document, "[]" when there is none.
void addVideoRoute(httplib::Server& http, Services& services, const char* path, const char* level,
                   bool byId) {
  // Without `byId` the level is itself the list. With it, the level is an object of lists:
  // /app/video/second/list?id=5 answers videos["second"]["5"]. A missing or unknown id goes
  // through memberOr like any other key.
  http.Get(path, [&services, level, byId](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json videos = services.content.document(documents::videos);
    nlohmann::json list =
        memberOr(videos, level, byId ? nlohmann::json::object() : nlohmann::json::array());
    if (byId) list = memberOr(list, req.get_param_value("id"), nlohmann::json::array());
    answerDocumentPart(services, req, res, list);
  });
}

// The result "F" sets this apart from the accepted text; the reason tells what was wrong.
void refuse(httplib::Response& res, const std::string& problem) {
  answerJson(res, {{"result", "F"}, {"reason", problem}});
}

// The steps run from body to fields to record to database, and each failure ends the request with
// its own reason. The accepted text is sent only after the entry is stored.
void saveGift(Services& services, const httplib::Request& req, httplib::Response& res) {
  FormFields fields;
  if (!readFormBody(req, fields)) return refuse(res, "form-encoded body expected");
  auto entry = readLotteryEntry(fields, services.now());
  if (!entry.record) return refuse(res, entry.problem);
  if (!services.database.addLotteryEntry(*entry.record)) return refuse(res, "not stored");
  // Sent as raw text and not through answerJson, so that the bytes stay exactly those of
  // kAccepted.
  res.set_content(kAccepted, kJsonType);
}

// Follows the same steps as saveGift and answers with the same accepted text.
void saveDevice(Services& services, const httplib::Request& req, httplib::Response& res) {
  FormFields fields;
  if (!readFormBody(req, fields)) return refuse(res, "form-encoded body expected");
  auto registration = readDeviceRegistration(fields, services.now());
  if (!registration.record) return refuse(res, registration.problem);
  if (!services.database.addDeviceRegistration(*registration.record)) {
    return refuse(res, "not stored");
  }
  res.set_content(kAccepted, kJsonType);
}

}  // namespace

void addAppRoutes(httplib::Server& http, Services& services) {
  http.Get(app_paths::dataVersion,
           [&services](const httplib::Request& req, httplib::Response& res) {
             answerDocumentPart(services, req, res, services.dataVersions());
           });
  addDocumentRoute(http, services, app_paths::checkIn, documents::checkIn);
  addDocumentRoute(http, services, app_paths::activity, documents::activity);
  http.Get(app_paths::ad, [&services](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json ads = services.content.document(documents::ads);
    answerDocumentPart(services, req, res,
                       memberOr(ads, req.get_param_value("type"), nlohmann::json::object()));
  });
  addVideoRoute(http, services, app_paths::videoFirst, "first", false);
  addVideoRoute(http, services, app_paths::videoSecond, "second", true);
  addVideoRoute(http, services, app_paths::videoThird, "third", true);
  http.Post(app_paths::giftSave, [&services](const httplib::Request& req, httplib::Response& res) {
    saveGift(services, req, res);
  });
  http.Post(app_paths::deviceSave,
            [&services](const httplib::Request& req, httplib::Response& res) {
              saveDevice(services, req, res);
            });
}

}  // namespace server

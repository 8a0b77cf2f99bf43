// The operator page at /admin: what the app is served, the controls as plain HTML forms,
// and the stored records. Every outside text is escaped.

#include "server/html_text.h"
#include "server/internal/admin_view.h"
#include "server/internal/services.h"

namespace server {
namespace {

constexpr const char* kStyle = R"(<style>
body { font-family: sans-serif; margin: 2em; max-width: 70em; color: #3b2a1a; }
h2 { border-bottom: 2px solid #e8b04a; padding-bottom: .2em; }
form { margin: .4em 0; padding: .6em; background: #fdf6e3; border-radius: .4em; }
label { margin-right: 1em; }
table { border-collapse: collapse; width: 100%; }
td, th { border: 1px solid #d9c9a3; padding: .2em .4em; text-align: left; vertical-align: top; }
pre { background: #f4f0e6; padding: .6em; white-space: pre-wrap; }
</style>)";

constexpr const char* kVideoListHint =
    R"([{"id": "5", "name": "新節目", "image": "/pictures/video_1.png"}] or, on level third, )"
    R"([{"name": "第一集", "image": "/pictures/video_11_1.png", "url": "/videos/51_1.html"}])";

std::string field(const char* name, const char* label, const char* hint = "") {
  return std::string("<label>") + label + " <input name=\"" + name + "\" placeholder=\"" + hint +
         "\"></label>";
}

std::string form(const char* action, const std::string& inner, const char* button) {
  return std::string("<form method=\"post\" action=\"/admin/form/") + action + "\">" + inner +
         "<button>" + button + "</button></form>\n";
}

std::string controls() {
  std::string html = "<h2>Controls</h2>\n";
  html += form("test-mode", "<input type=\"hidden\" name=\"on\" value=\"true\">", "Test mode on");
  html += form("test-mode", "<input type=\"hidden\" name=\"on\" value=\"false\">", "Test mode off");
  html += form("quiz",
               field("name", "name") + field("description", "question") +
                   field("answer", "answer", "1-4") +
                   field("start_time", "opens", "now, or YYYY-MM-DDTHH:MM:SS") +
                   field("end_time", "closes", "7 days later"),
               "Publish a new quiz event");
  html += form("news-version", "", "Bump the news version");
  html += form("activity",
               field("name", "name") + field("image", "picture", "/pictures/activity.png") +
                   field("url", "page", "/pages/activity.html") + field("end_time", "ends"),
               "Change the theme activity");
  html += form("activity-remove", "", "Remove the theme activity");
  html += form("video-list",
               "<select name=\"level\"><option>first</option><option>second</option>"
               "<option>third</option></select>" +
                   field("id", "under the entry", "1 (levels second and third)") +
                   "<br><textarea name=\"list\" rows=\"6\" cols=\"80\" placeholder='" +
                   kVideoListHint + "'></textarea>",
               "Replace a video list");
  html += form("push", field("title", "title") + field("message", "message"), "Send a push");
  html += form("share-login",
               "<select name=\"outcome\"><option>accept</option><option>cancel</option>"
               "<option>error</option></select>",
               "Set the photo share login");
  html += form("share-post",
               "<select name=\"answer\"><option>post_id</option><option>no-post-id</option>"
               "<option>error</option></select>",
               "Set the photo post's answer");
  html += form("schedule", "<input type=\"hidden\" name=\"on\" value=\"true\">",
               "Announce this broadcast week");
  html += form("schedule", "<input type=\"hidden\" name=\"on\" value=\"false\">",
               "Announce no schedule");
  html += form("schedule",
               field("premiere_time", "premiere", "YYYY-MM-DDTHH:MM:SS or now+1d") +
                   field("rebroadcast1_time", "rebroadcast 1") +
                   field("rebroadcast2_time", "rebroadcast 2"),
               "Announce this week");
  html += form("schedule", "<input type=\"hidden\" name=\"broken\" value=\"true\">",
               "Announce a broken schedule");
  html += form("fault",
               field("path", "path", "/app/checkIn/content") +
                   "<select name=\"kind\"><option>delay</option><option>stall</option>"
                   "<option>html</option><option>malformed</option><option>oversized</option>"
                   "<option>drip</option><option>error</option><option>text</option>"
                   "<option>redirect</option></select>" +
                   field("ms", "ms") + field("bytes", "bytes") + field("status", "status") +
                   field("text", "text", "[]") + field("count", "count", "0 = until cleared"),
               "Inject a fault");
  html += form("fault-clear", field("path", "path", "all when empty"), "Clear faults");
  html += form("reset", "", "Reset to the content folder");
  return html;
}

template <typename Record>
std::string table(const char* title, const std::vector<Record>& records,
                  const std::vector<const char*>& columns) {
  std::string html =
      std::string("<h2>") + title + " (" + std::to_string(records.size()) + ")</h2>\n<table><tr>";
  for (auto column : columns) html += std::string("<th>") + column + "</th>";
  html += "</tr>\n";
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    nlohmann::json row = toJson(*record);
    html += "<tr>";
    for (auto column : columns) {
      auto value = row.contains(column) ? row[column] : nlohmann::json("");
      html += "<td>" + escapeHtml(value.is_string() ? value.get<std::string>() : value.dump()) +
              "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</table>\n";
}

std::string photoLinks(const std::vector<SharedPhoto>& photos) {
  std::string html = "<p>";
  for (const auto& photo : photos) {
    std::string id = std::to_string(photo.id);
    html += "<a href=\"/admin/api/photos/" + id + ".jpg\">photo " + id + "</a> ";
  }
  return html + "</p>\n";
}

}  // namespace

std::string adminPage(ContentServer& server, ContentServer::Services& services,
                      const std::string& base) {
  std::string state = serverState(server, services, base)
                          .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  std::string html = std::string(
                         "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                         "<title>ZOLBI DEDU content server</title>") +
                     kStyle + "</head><body><h1>ZOLBI DEDU content server</h1>\n";
  html += "<h2>Served now</h2><pre>" + escapeHtml(state) + "</pre>\n";
  html += controls();
  html += table("Lottery entries", server.lotteryEntries(),
                {"id", "received_at", "checkIn", "times", "name", "phone", "address"});
  html += table("Device registrations", server.deviceRegistrations(),
                {"id", "received_at", "type", "token"});
  html += table("Analytics events", server.analyticsEvents(), {"id", "received_at", "name"});
  auto photos = server.sharedPhotos();
  html += table("Shared photos", photos, {"id", "received_at", "caption", "bytes"});
  html += photoLinks(photos);
  return html + "</body></html>\n";
}

}  // namespace server

// The operator page at /admin: the controls first, grouped by what they change, then what the
// app is served and the stored records, folded. Each form posts its action; the page's script
// (admin_page_script.cpp) sends it to the JSON API instead and writes the outcome beside the
// form, so the page stays where the tester was. Every outside text is escaped.

#include <iterator>

#include "app/schedule_keys.h"
#include "server/html_text.h"
#include "server/internal/admin_view.h"
#include "server/internal/services.h"

namespace server {
namespace {

// Builds the HTML of the operator page as one string. Small helpers make boxes, selects and
// buttons, form() wraps them with an action, and section() gives a group its heading. The control
// builders combine these pieces, and adminPage() joins them to the current state read from the
// server. Form actions and field names must match the action table in admin_routes.cpp, which
// refuses argument names it does not list. The page's script depends on the `data-action`,
// `data-confirm` and `outcome` marks and on the element with id `state`.
constexpr const char* kStyle = R"(<style>
* { box-sizing: border-box; }
body { font-family: sans-serif; margin: 0; color: #3b2a1a; background: #fffdf7; line-height: 1.4; }
header, main { max-width: 60em; margin: 0 auto; padding: 0 1em; }
h1 { font-size: 1.5em; margin: .6em 0 .2em; }
h2 { font-size: 1.2em; border-bottom: 2px solid #e8b04a; padding-bottom: .2em; margin-top: 1.4em; }
form { margin: .5em 0; padding: .6em; background: #fdf6e3; border-radius: .4em; }
.field { display: flex; flex-wrap: wrap; align-items: center; gap: .2em .6em; margin: .3em 0; }
.field label { flex: 0 0 9em; }
.field input, .field select, .field textarea { flex: 1 1 10em; min-width: 0; max-width: 100%;
  font: inherit; padding: .3em; }
@media (max-width: 30em) { .field label { flex-basis: 7em; } }
.buttons { display: flex; flex-wrap: wrap; gap: .4em; margin-top: .4em; }
button { font: inherit; padding: .4em .8em; border-radius: .3em; border: 1px solid #b8860b;
  background: #f6d77a; color: #3b2a1a; cursor: pointer; }
button.danger { background: #f3b3a6; border-color: #a33; }
.outcome { margin: .4em 0 0; min-height: 1.4em; overflow-wrap: anywhere; }
.outcome.done { color: #1d5e20; }
.outcome.error { color: #a01616; font-weight: bold; }
details { margin: .5em 0; }
summary { cursor: pointer; font-weight: bold; }
pre { background: #f4f0e6; padding: .6em; white-space: pre-wrap; overflow-wrap: anywhere; }
.records { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; }
td, th { border: 1px solid #d9c9a3; padding: .2em .4em; text-align: left; vertical-align: top; }
</style>)";

// Shows both shapes of an entry in one placeholder. The text is full of double quotes, so it has
// to pass through escapeHtml() before it goes into an attribute.
constexpr const char* kVideoListHint =
    R"([{"id": "5", "name": "新節目", "image": "/pictures/video_1.png"}] or, on level third, )"
    R"([{"name": "第一集", "image": "/pictures/video_11_1.png", "url": "/videos/51_1.html"}])";

// A box with its label beside it; the id is the form's action and the field's name.
std::string field(const std::string& form, const char* name, const char* label,
                  const char* hint = "") {
  // The id ties the label to its box: form "quiz" and name "answer" give "quiz-answer". Only the
  // hint is escaped below, so name and label must be plain literals without markup characters.
  const std::string id = form + "-" + name;
  return "<div class=\"field\"><label for=\"" + id + "\">" + label + "</label><input id=\"" + id +
         "\" name=\"" + name + "\" placeholder=\"" + escapeHtml(hint) + "\"></div>";
}

// A select counterpart of field(). The options have no value attribute, so the browser sends the
// option's own text, and each text must be a word the API accepts. The first option is
// preselected, so the argument is sent even when the operator touches nothing.
std::string choice(const std::string& form, const char* name, const char* label,
                   std::initializer_list<const char*> options) {
  const std::string id = form + "-" + name;
  std::string html = "<div class=\"field\"><label for=\"" + id + "\">" + label +
                     "</label><select id=\"" + id + "\" name=\"" + name + "\">";
  for (const char* option : options) html += std::string("<option>") + option + "</option>";
  return html + "</select></div>";
}

// A button of a form; one with a name and value sends that argument.
std::string button(const char* label, const char* name = "", const char* value = "",
                   bool danger = false) {
  std::string html = danger ? "<button class=\"danger\"" : "<button";
  // A browser sends a button's name and value only for the button that was pressed, which lets one
  // form offer several choices: "Test mode on" sends on=true, its neighbour on=false. An unnamed
  // button adds no argument, as actions that take none require.
  if (*name != '\0') html += std::string(" name=\"") + name + "\" value=\"" + value + "\"";
  return html + ">" + label + "</button>";
}

// The three airings of an operator's week, by the keys the app reads.
std::string airingFields() {
  struct Airing {
    const char* label;
    const char* hint;
  };
  constexpr Airing airings[] = {{"premiere", "YYYY-MM-DDTHH:MM:SS or now+1d"},
                                {"rebroadcast 1", "after the premiere"},
                                {"rebroadcast 2", "after rebroadcast 1"}};
  // Labels and keys are paired by index, so a key added to airingStarts without a label here stops
  // the build. The order matters too: the API requires each airing in that array to be later than
  // the one before.
  static_assert(std::size(airings) == app::schedule_keys::airingStarts.size());
  std::string html;
  for (std::size_t i = 0; i < std::size(airings); ++i) {
    html +=
        field("schedule", app::schedule_keys::airingStarts[i], airings[i].label, airings[i].hint);
  }
  return html;
}

// A form posting `action`; `confirm`, when given, is asked before it is sent.
std::string form(const char* action, const std::string& inner, const std::string& buttons,
                 const char* confirm = "") {
  // The action is written twice: the `action` attribute is the plain post that redirects back to
  // the page, and `data-action` is the name the script appends to /admin/api/. It must consist of
  // lower-case letters and hyphens to match either route.
  std::string html = std::string("<form method=\"post\" action=\"/admin/form/") + action +
                     "\" data-action=\"" + action + "\"";
  // Only the script reads this attribute, so a form posted without it is sent with no question.
  // The text goes in unescaped and must not contain a double quote.
  if (*confirm != '\0') html += std::string(" data-confirm=\"") + confirm + "\"";
  // The empty paragraph must be there for each form, because the script looks up `.outcome` inside
  // the form and writes to it without checking that it was found.
  return html + ">" + inner + "<div class=\"buttons\">" + buttons +
         "</div><p class=\"outcome\" role=\"status\" aria-live=\"polite\"></p></form>\n";
}

// The id names the heading, and the section points to it as its accessible label, so it must be
// unique on the page.
std::string section(const char* id, const char* title, const std::string& inner) {
  return std::string("<section aria-labelledby=\"") + id + "\"><h2 id=\"" + id + "\">" + title +
         "</h2>\n" + inner + "</section>\n";
}

// The test mode form has no boxes; its pressed button carries the whole argument. A push with both
// boxes empty is still sent, with the API's default title and an empty message.
std::string appSwitches() {
  return section(
      "app", "The app's switches",
      form("test-mode", "",
           button("Test mode on", "on", "true") + button("Test mode off", "on", "false")) +
          form("share-login",
               choice("share-login", "outcome", "photo share login", {"accept", "cancel", "error"}),
               button("Set the photo share login")) +
          form("share-post",
               choice("share-post", "answer", "photo post answer",
                      {"post_id", "no-post-id", "error"}),
               button("Set the photo post's answer")) +
          form("push", field("push", "title", "title") + field("push", "message", "message"),
               button("Send a push")));
}

// Empty boxes count as not given. A closing time must be later than the opening time, or later
// than now when no opening is typed, and an answer outside 1 to 4 is refused.
std::string quizControls() {
  return section("quiz", "Quiz",
                 form("quiz",
                      field("quiz", "name", "name") + field("quiz", "description", "question") +
                          field("quiz", "answer", "right picture", "1 to 4") +
                          field("quiz", "start_time", "opens", "now, or YYYY-MM-DDTHH:MM:SS") +
                          field("quiz", "end_time", "closes", "7 days after it opens"),
                      button("Publish a new quiz event")));
}

// The remove button passes an empty name and value only to reach the danger flag. It therefore
// sends no argument, which matters because activity-remove refuses any.
std::string newsControls() {
  return section(
      "news", "News and theme activity",
      form("news-version", "", button("Bump the news version")) +
          form("activity",
               field("activity", "name", "name") +
                   field("activity", "image", "picture", "/pictures/activity.png") +
                   field("activity", "url", "page", "/pages/activity.html") +
                   field("activity", "end_time", "ends", "YYYY-MM-DDTHH:MM:SS or now+7d"),
               button("Change the theme activity")) +
          form("activity-remove", "", button("Remove the theme activity", "", "", true),
               "Remove the theme activity? The app shows no activity button until it changes."));
}

// field() makes only single-line inputs, so the textarea is written by hand with the same id
// pattern. The API wants a JSON array of objects: [] is accepted as an empty list, but an empty
// box is refused. Levels second and third also need the id of the parent entry.
std::string videoControls() {
  return section(
      "videos", "Video catalogue",
      form("video-list",
           choice("video-list", "level", "level", {"first", "second", "third"}) +
               field("video-list", "id", "under the entry", "1 (levels second and third)") +
               "<div class=\"field\"><label for=\"video-list-list\">list (JSON)</label>"
               "<textarea id=\"video-list-list\" name=\"list\" rows=\"5\" placeholder=\"" +
               escapeHtml(kVideoListHint) + "\"></textarea></div>",
           button("Replace a video list")));
}

// Three forms post the same action but send different arguments, and setWeek() picks the first it
// finds: premiere, then on, then broken, then the separate airing times. Keeping them in separate
// forms stops one choice from hiding another. In the middle form an airing left empty keeps its
// time from the automatic week.
std::string weekControls() {
  return section(
      "week", "Broadcast week",
      form("schedule", "",
           button("Announce this broadcast week", "on", "true") +
               button("Announce no schedule", "on", "false") +
               button("Announce a broken schedule", "broken", "true")) +
          form("schedule", airingFields(), button("Announce this week")) +
          form("schedule",
               field("schedule", "premiere", "premiere", "now, now+1d or YYYY-MM-DDTHH:MM:SS"),
               button("Announce a premiere now (a new season)")));
}

// The boxes serve different kinds, so most stay empty for any one fault, and an empty box leaves
// that setting at its default. The path must start with / but not /admin, and must have no query.
// In the second form an empty path clears every fault.
std::string faultControls() {
  return section(
      "faults", "Faults",
      form("fault",
           field("fault", "path", "path", "/app/checkIn/content") +
               choice("fault", "kind", "kind",
                      {"delay", "stall", "html", "malformed", "oversized", "drip", "error", "text",
                       "redirect"}) +
               field("fault", "ms", "ms", "delay and drip: 0 to 600000") +
               field("fault", "bytes", "bytes", "oversized") +
               field("fault", "status", "status", "html: 200 to 599; redirect: 301 to 308") +
               field("fault", "text", "text", "text: []; redirect: its host") +
               field("fault", "count", "count", "0 = until cleared"),
           button("Inject a fault")) +
          form("fault-clear", field("fault-clear", "path", "path", "all when empty"),
               button("Clear faults")));
}

std::string resetControls() {
  return section("reset", "Reset",
                 form("reset", "", button("Reset to the content folder", "", "", true),
                      "Reset every change and fault to the content folder? Stored records stay."));
}

// Works for any record type that has a toJson(). Each column is both the heading shown and the
// JSON key looked up, so a heading cannot be reworded without losing its values.
template <typename Record>
std::string table(const char* title, const std::vector<Record>& records,
                  const std::vector<const char*>& columns) {
  std::string html = std::string("<details><summary>") + title + " (" +
                     std::to_string(records.size()) + ")</summary><div class=\"records\"><table>" +
                     "<caption>" + title + ", newest first</caption><tr>";
  for (auto column : columns) html += std::string("<th scope=\"col\">") + column + "</th>";
  html += "</tr>\n";
  // Walking backwards gives the newest first only because the lists arrive with the oldest first.
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    nlohmann::json row = toJson(*record);
    html += "<tr>";
    for (auto column : columns) {
      // The check comes before the lookup because operator[] on a missing key would insert a null,
      // and the cell would read "null" instead of staying empty.
      auto value = row.contains(column) ? row[column] : nlohmann::json("");
      // A string is shown as its bare text, since dump() would put quotes around it; other values
      // are dumped, so the number 7 becomes 7.
      html += "<td>" + escapeHtml(value.is_string() ? value.get<std::string>() : value.dump()) +
              "</td>";
    }
    html += "</tr>\n";
  }
  return html + "</table></div></details>\n";
}

// The links follow the list's own order, not the reversed order of the table above them. Each
// address must fit the photo route, which takes an id of digits followed by .jpg.
std::string photoLinks(const std::vector<SharedPhoto>& photos) {
  std::string html = "<p>";
  for (const auto& photo : photos) {
    std::string id = std::to_string(photo.id);
    html += "<a href=\"/admin/api/photos/" + id + ".jpg\">photo " + id + "</a> ";
  }
  return html + "</p>\n";
}

// What the app is served and what it sent; the script renews this part after each action.
std::string statePart(ContentServer& server, ContentServer::Services& services,
                      const std::string& base) {
  std::string state = serverState(server, services, base)
                          .dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  // The script swaps this whole div and restores open folds by their position, so the folds must
  // come in the same order on each rendering. Forms belong outside it: their submit listeners are
  // attached once, at page load, and a replaced form would lose them along with its typed values.
  std::string html = "<div id=\"state\"><details id=\"served\"><summary>Served now</summary><pre>" +
                     escapeHtml(state) + "</pre></details>\n";
  html += table("Lottery entries", server.lotteryEntries(),
                {"id", "received_at", "checkIn", "times", "name", "phone", "address"});
  html += table("Device registrations", server.deviceRegistrations(),
                {"id", "received_at", "type", "token"});
  html += table("Analytics events", server.analyticsEvents(), {"id", "received_at", "name"});
  // Read once, so that the table and the links below it show the same photos.
  auto photos = server.sharedPhotos();
  html += table("Shared photos", photos, {"id", "received_at", "caption", "bytes"});
  return html + photoLinks(photos) + "</div>\n";
}

}  // namespace

std::string adminPage(ContentServer& server, ContentServer::Services& services,
                      const std::string& base) {
  std::string html = std::string(
                         "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                         "<title>ZOLBI DEDU content server</title>") +
                     kStyle + "<script src=\"/admin/page.js\" defer></script></head><body>" +
                     "<header><h1>ZOLBI DEDU content server</h1><p>What the app is served, " +
                     "changed at once by the controls below.</p></header>\n<main>\n";
  html += appSwitches() + quizControls() + newsControls() + videoControls() + weekControls() +
          faultControls() + resetControls();
  // The heading's id is "state-heading" because "state" already belongs to the div inside, which
  // the script finds by that id.
  html += section("state-heading", "State and records", statePart(server, services, base));
  return html + "</main></body></html>\n";
}

}  // namespace server

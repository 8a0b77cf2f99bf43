// The operator's JSON API under /admin/api and the form posts of the admin page. Both run
// the same actions; the request checks have already refused other machines.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <functional>

#include "app/schedule_keys.h"
#include "server/internal/admin_view.h"
#include "server/internal/app_paths.h"
#include "server/internal/http_helpers.h"
#include "server/internal/routes.h"
#include "server/internal/services.h"
#include "server/time_text.h"

namespace server {
namespace {

using Services = ContentServer::Services;

// Named values of an action: a JSON object, or the fields of a form (all texts). An
// empty text counts as not given, as an empty box of the page sends one.
class Arguments {
 public:
  // The value may be something other than an object, such as the null that readArguments passes
  // for a body it can't parse. Each lookup then finds nothing.
  explicit Arguments(nlohmann::json values) : values_(std::move(values)) {}

  // Brings JSON and form values to one form, text: the number 3 becomes "3" and true becomes
  // "true". An array or object becomes its JSON text, so an API caller can send `list` as a real
  // array and setVideoList parses it again. Null counts as not given.
  std::optional<std::string> text(const char* key) const {
    // The contains check must come first, because operator[] on a const JSON object may not be
    // used with a missing key.
    if (!values_.is_object() || !values_.contains(key)) return std::nullopt;
    const auto& value = values_[key];
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    if (text.empty() || value.is_null()) return std::nullopt;
    return text;
  }

  // Empty both when the key is missing and when its text is not a whole number. A caller that must
  // tell the two apart also asks text(), as setWeek does.
  std::optional<std::int64_t> number(const char* key) const {
    auto given = text(key);
    std::int64_t number = 0;
    if (!given) return std::nullopt;
    auto [end, error] = std::from_chars(given->data(), given->data() + given->size(), number);
    // The number must use up the whole text: "90" is read, while "90s", "1.5" and a value too
    // large for 64 bits are refused.
    if (error != std::errc() || end != given->data() + given->size()) return std::nullopt;
    return number;
  }

  // A whole number from `lo` to `hi`; `bad` is set when one is given that is not.
  std::optional<std::int64_t> number(const char* key, std::int64_t lo, std::int64_t hi,
                                     bool& bad) const {
    auto given = number(key);
    if (given && *given >= lo && *given <= hi) return given;
    bad = bad || text(key).has_value();
    return std::nullopt;
  }

  // The names given that are not among `known`.
  std::vector<std::string> unknown(const std::vector<std::string_view>& known) const {
    std::vector<std::string> names;
    if (!values_.is_object()) return names;
    for (const auto& [name, value] : values_.items()) {
      if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
    }
    return names;
  }

  // Comparing an empty optional with a text gives false, so a missing key falls through to nullopt
  // like an unknown word. The words are case-sensitive: "True" is not a flag.
  std::optional<bool> flag(const char* key) const {
    auto given = text(key);
    if (given == "true" || given == "on" || given == "1") return true;
    if (given == "false" || given == "off" || given == "0") return false;
    return std::nullopt;
  }

 private:
  nlohmann::json values_;
};

// The defaults mean success with the body {}, so an action with nothing to report returns {}. The
// form route treats any status other than 200 as a failure.
struct ActionResult {
  int status = 200;
  nlohmann::json body = nlohmann::json::object();
};

// For arguments that can't be used. The actions return this before they touch the server, so a
// refused request changes nothing.
ActionResult failed(std::string message) {
  return {400, {{"error", std::move(message)}}};
}

// Reads a time as a Taipei time text or a relative time ("now+1h").
std::optional<WallSeconds> timeArgument(const Arguments& args, const char* key, Services& s,
                                        bool& bad) {
  // A missing time is not an error: the result is empty and `bad` stays as it was.
  auto given = args.text(key);
  if (!given) return std::nullopt;
  auto time = readTaipeiTimeText(*given);
  if (!time) time = readRelativeTime(*given, s.now());
  // `bad` is set but never cleared here, so one flag can serve several calls. With start_time
  // "soon" and end_time "now+1d", the good second time does not hide the bad first one.
  bad = bad || !time;
  return time;
}

ActionResult setTestMode(ContentServer& server, Services&, const Arguments& args) {
  auto on = args.flag("on");
  if (!on) return failed("on must be true or false");
  server.setTestMode(*on);
  return {200, {{"mode", *on ? "T" : "F"}}};
}

ActionResult publishQuiz(ContentServer& server, Services& services, const Arguments& args) {
  QuizEventChange change;
  bool bad = false;
  change.name = args.text("name");
  change.description = args.text("description");
  change.answer = args.text("answer");
  for (std::size_t n = 0; n < change.images.size(); ++n) {
    change.images[n] = args.text(("image_" + std::to_string(n + 1)).c_str());
  }
  change.start = timeArgument(args, "start_time", services, bad);
  change.end = timeArgument(args, "end_time", services, bad);
  if (bad) return failed("times are YYYY-MM-DDTHH:MM:SS (Taipei) or like now+1d");
  if (change.end && *change.end <= change.start.value_or(services.now())) {
    return failed("end_time must come after start_time (or after now, when no start is given)");
  }
  bool badAnswer = false;
  args.number("answer", 1, 4, badAnswer);
  if (badAnswer) return failed("answer must be 1, 2, 3 or 4: the right picture");
  WallSeconds start = server.publishQuizEvent(change);
  return {200, {{"start_time", taipeiTimeText(start)}, {"checkIn_id", start}}};
}

ActionResult bumpNews(ContentServer& server, Services&, const Arguments&) {
  return {200, {{"news_version", server.bumpNewsVersion()}}};
}

// Members not given are passed on as empty optionals. A time that can't be read stops the whole
// change, the name and picture included.
ActionResult changeActivity(ContentServer& server, Services& services, const Arguments& args) {
  ActivityChange change;
  bool bad = false;
  change.name = args.text("name");
  change.image = args.text("image");
  change.url = args.text("url");
  change.end = timeArgument(args, "end_time", services, bad);
  if (bad) return failed("end_time is YYYY-MM-DDTHH:MM:SS (Taipei) or like now+1d");
  server.changeActivity(change);
  return {};
}

ActionResult removeActivity(ContentServer& server, Services&, const Arguments&) {
  server.removeActivity();
  return {};
}

// Checks level, parent and list in turn and hands them over only when all three pass. The members
// inside the list's objects are not checked here.
ActionResult setVideoList(ContentServer& server, Services&, const Arguments& args) {
  const std::string level = args.text("level").value_or("");
  const std::string parent = args.text("id").value_or("");
  if (level != "first" && level != "second" && level != "third") {
    return failed("level must be first, second or third");
  }
  if (level != "first" && parent.empty()) return failed("id names the entry the list is under");
  // The false turns off parse exceptions: a missing or malformed list gives a discarded value,
  // which is not an array and is refused below. An empty array passes, since all_of holds for no
  // items, so "[]" can empty a list.
  auto list = nlohmann::json::parse(args.text("list").value_or(""), nullptr, false);
  const bool objects = list.is_array() && std::all_of(list.begin(), list.end(),
                                                      [](auto& item) { return item.is_object(); });
  if (!objects) return failed("list must be a JSON array of objects");
  server.setVideoList(level, parent, list);
  return {200, {{"list", list}}};
}

// Both texts may be left out: the title then has a default and the message is empty. The answer
// gives the count that the server returns.
ActionResult sendPush(ContentServer& server, Services&, const Arguments& args) {
  std::size_t queued =
      server.sendPush(args.text("title").value_or("ZOLBI DEDU"), args.text("message").value_or(""));
  return {200, {{"queued", queued}}};
}

// A missing outcome is looked up as an empty name, which is not in the table, so it gets the same
// answer as a wrong one.
ActionResult setShareLogin(ContentServer& server, Services&, const Arguments& args) {
  auto outcome = shareLoginNamed(args.text("outcome").value_or(""));
  if (!outcome) return failed("outcome must be accept, cancel or error");
  server.setShareLogin(*outcome);
  return {};
}

ActionResult setSharePost(ContentServer& server, Services&, const Arguments& args) {
  auto answer = sharePostNamed(args.text("answer").value_or(""));
  if (!answer) return failed("answer must be post_id, no-post-id or error");
  server.setSharePost(*answer);
  return {};
}

// An operator's week airs in order: the app refuses one whose rebroadcast comes first (the
// broken week is its own button).
std::optional<std::string> weekOrderProblem(const nlohmann::json& group) {
  const auto& airings = app::schedule_keys::airingStarts;
  auto at = [&](const char* key) { return readTaipeiTimeText(group[key].get<std::string>()); };
  for (std::size_t i = 1; i < airings.size(); ++i) {
    if (at(airings[i]) <= at(airings[i - 1])) {
      return std::string(airings[i]) + " must come after " + airings[i - 1];
    }
  }
  return std::nullopt;
}

// {"on": true} this broadcast week, {"on": false} none, {"broken": true} a group the app must
// refuse, {"premiere": "now"} a whole week from that premiere on (a new season for the app), or
// a week of the operator's from the three airing times (Taipei time texts or relative times),
// the ad breaks and the length keeping their usual values when not given.
ActionResult setWeek(ContentServer& server, Services& services, const Arguments& args) {
  bool badPremiere = false;
  if (auto premiere = timeArgument(args, "premiere", services, badPremiere)) {
    const nlohmann::json group = weekFrom(*premiere);
    server.setWeek({.mode = WeekAnnouncement::Mode::fixed, .group = group});
    return {200, {{"schedule", group}}};
  }
  if (badPremiere) {
    return failed("premiere must be a Taipei time text or a relative time such as now+1d");
  }
  if (auto on = args.flag("on")) {
    server.setWeek({.mode = *on ? WeekAnnouncement::Mode::automatic : WeekAnnouncement::Mode::off,
                    .group = {}});
    return {};
  }
  if (args.flag("broken") == true) {
    server.setWeek({.mode = WeekAnnouncement::Mode::fixed, .group = brokenWeek(services.now())});
    return {};
  }
  nlohmann::json group = automaticWeek(services.now());
  for (auto& [key, value] : group.items()) {
    if (value.is_string()) {
      // A relative time is fixed now, as the operator meant it: left relative, "now+1h" would
      // be filled in again at every answer and the airing would never come.
      bool bad = false;
      auto time = timeArgument(args, key.c_str(), services, bad);
      if (bad) return failed(key + " is YYYY-MM-DDTHH:MM:SS (Taipei) or like now+1d");
      if (time) value = taipeiTimeText(*time);
    } else if (auto number = args.number(key.c_str())) {
      value = *number;
    } else if (args.text(key.c_str())) {
      return failed(key + " must be whole seconds");
    }
  }
  if (auto problem = weekOrderProblem(group)) return failed(*problem);
  server.setWeek({.mode = WeekAnnouncement::Mode::fixed, .group = group});
  return {200, {{"schedule", group}}};
}

std::string foldedCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

// A fault fires on a request of exactly its path: one of another case, or with a query, never
// would.
std::optional<std::string> faultPathProblem(const std::optional<std::string>& path) {
  if (!path || !path->starts_with('/') || path->starts_with("/admin")) {
    return "path must be a path of the app's, such as /app/checkIn/content";
  }
  if (path->find_first_of("?#") != std::string::npos) {
    return "path is matched without its query: leave out what follows ? or #";
  }
  for (const char* known : app_paths::all) {
    if (*path != known && foldedCase(*path) == foldedCase(known)) {
      return "path " + *path + " would never fire: the app asks for " + known;
    }
  }
  return std::nullopt;
}

ActionResult setFault(ContentServer& server, Services&, const Arguments& args) {
  auto path = args.text("path");
  auto kind = faultKindNamed(args.text("kind").value_or(""));
  if (auto problem = faultPathProblem(path)) return failed(*problem);
  if (!kind) {
    return failed("kind must be delay, stall, html, malformed, oversized, drip, error or text");
  }
  Fault fault{*kind};
  bool bad = false;
  if (auto ms = args.number("ms", 0, 600000, bad)) fault.milliseconds = int(*ms);
  if (bad) return failed("ms must be whole milliseconds from 0 to 600000");
  if (auto bytes = args.number("bytes", 0, std::int64_t(1) << 31, bad)) {
    fault.bytes = std::size_t(*bytes);
  }
  if (bad) return failed("bytes must be a whole number from 0 to 2147483648");
  if (auto status = args.number("status", 200, 599, bad)) fault.status = int(*status);
  if (bad) return failed("status must be an HTTP status from 200 to 599");
  // The text of a `text` fault, spaces kept; an empty box of the page leaves "[]".
  if (auto text = args.text("text")) fault.text = *text;
  if (auto count = args.number("count", 0, 1000000, bad)) fault.count = int(*count);
  if (bad) return failed("count must be a whole number from 0 (until cleared) to 1000000");
  server.setFault(*path, fault);
  return {};
}

// An empty path counts as not given, so the page's form with its box left empty clears every
// fault.
ActionResult clearFaults(ContentServer& server, Services&, const Arguments& args) {
  if (auto path = args.text("path")) {
    server.clearFault(*path);
  } else {
    server.clearFaults();
  }
  return {};
}

ActionResult resetContent(ContentServer& server, Services&, const Arguments&) {
  server.reset();
  return {};
}

// Each action with the names of the arguments it takes: any other name is refused, so a body
// of the wrong type (JSON sent as a form) is not taken for an action without arguments.
struct AdminAction {
  std::string_view name;
  ActionResult (*run)(ContentServer&, Services&, const Arguments&);
  std::vector<std::string_view> arguments;
};

// The schedule's switches, a premiere for a whole week, or the week's own keys.
std::vector<std::string_view> scheduleArguments() {
  namespace keys = app::schedule_keys;
  std::vector<std::string_view> arguments{"on", "broken", "premiere"};
  arguments.insert(arguments.end(), keys::airingStarts.begin(), keys::airingStarts.end());
  arguments.insert(arguments.end(), keys::adBreaks.begin(), keys::adBreaks.end());
  arguments.push_back(keys::showLength);
  return arguments;
}

const std::vector<AdminAction>& actions() {
  static const std::vector<AdminAction> table{
      {"test-mode", setTestMode, {"on"}},
      {"quiz",
       publishQuiz,
       {"name", "description", "image_1", "image_2", "image_3", "image_4", "answer", "start_time",
        "end_time"}},
      {"news-version", bumpNews, {}},
      {"activity", changeActivity, {"name", "image", "url", "end_time"}},
      {"activity-remove", removeActivity, {}},
      {"video-list", setVideoList, {"level", "id", "list"}},
      {"push", sendPush, {"title", "message"}},
      {"share-login", setShareLogin, {"outcome"}},
      {"share-post", setSharePost, {"answer"}},
      {"schedule", setWeek, scheduleArguments()},
      {"fault", setFault, {"path", "kind", "ms", "bytes", "status", "text", "count"}},
      {"fault-clear", clearFaults, {"path"}},
      {"reset", resetContent, {}},
  };
  return table;
}

// The form's fields or the JSON object of the body; nothing for a body that is neither.
std::optional<Arguments> readArguments(const httplib::Request& req) {
  FormFields fields;
  if (readFormBody(req, fields)) {
    nlohmann::json values = nlohmann::json::object();
    for (auto& [name, value] : fields) values[name] = value;
    return Arguments(values);
  }
  auto parsed = nlohmann::json::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  return Arguments(parsed);
}

ActionResult runAction(ContentServer& server, Services& services, const httplib::Request& req) {
  std::string name = req.matches[1];
  for (const auto& action : actions()) {
    if (action.name != name) continue;
    const auto args = readArguments(req);
    if (!args) return failed("the body must be a JSON object or form fields");
    if (auto unknown = args->unknown(action.arguments); !unknown.empty()) {
      return failed(name + " takes no argument " + unknown.front());
    }
    return action.run(server, services, *args);
  }
  return {404, {{"error", "no admin action " + name}}};
}

// Record can't be deduced from a lambda, so callers name it. The function is captured by copy
// because the handler runs long after this call has ended, and it is called anew for each request.
// With no records the answer is [].
template <typename Record>
void addListRoute(httplib::Server& http, const char* path,
                  std::function<std::vector<Record>()> list) {
  http.Get(path, [list](const httplib::Request&, httplib::Response& res) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& record : list()) rows.push_back(toJson(record));
    answerJson(res, rows);
  });
}

void addListRoutes(httplib::Server& http, ContentServer& server) {
  addListRoute<LotteryEntry>(http, "/admin/api/entries",
                             [&server] { return server.lotteryEntries(); });
  addListRoute<DeviceRegistration>(http, "/admin/api/registrations",
                                   [&server] { return server.deviceRegistrations(); });
  addListRoute<AnalyticsEvent>(http, "/admin/api/analytics",
                               [&server] { return server.analyticsEvents(); });
  addListRoute<SharedPhoto>(http, "/admin/api/photos", [&server] { return server.sharedPhotos(); });
}

}  // namespace

void addAdminRoutes(httplib::Server& http, ContentServer& server, Services& services) {
  http.Get("/admin", [&server, &services](const httplib::Request& req, httplib::Response& res) {
    res.set_content(adminPage(server, services, requestBase(req)), kHtmlType);
  });
  http.Get("/admin/page.js", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(adminPageScript(), "text/javascript; charset=utf-8");
  });
  http.Get("/admin/api/state",
           [&server, &services](const httplib::Request& req, httplib::Response& res) {
             answerJson(res, serverState(server, services, requestBase(req)));
           });
  addListRoutes(http, server);
  http.Get(R"(/admin/api/photos/(\d{1,18})\.jpg)",
           [&services](const httplib::Request& req, httplib::Response& res) {
             auto bytes = services.database.photoBytes(std::stoll(req.matches[1]));
             if (!bytes) return answerError(res, 404, "no such photo");
             res.set_content(*bytes, "image/jpeg");
           });
  http.Post(R"(/admin/api/([a-z-]+))",
            [&server, &services](const httplib::Request& req, httplib::Response& res) {
              auto result = runAction(server, services, req);
              answerJson(res, result.body, result.status);
            });
  http.Post(R"(/admin/form/([a-z-]+))",
            [&server, &services](const httplib::Request& req, httplib::Response& res) {
              auto result = runAction(server, services, req);
              if (result.status != 200) return answerJson(res, result.body, result.status);
              res.set_redirect("/admin", 303);
            });
}

}  // namespace server

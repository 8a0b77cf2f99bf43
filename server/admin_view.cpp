// JSON forms of the server's records and state.
#include "server/internal/admin_view.h"

#include <array>

#include "server/answer_document.h"
#include "server/internal/services.h"

namespace server {
namespace {

// Turns records, switches and faults into JSON for both the operator page and the JSON API, so the
// two show the same values. Switch names come from small tables read in both directions: an enum
// value to its name for the state, a name to its value for the actions. serverState runs the
// content through answerDocument with the current time and the request's base, so the operator
// sees the filled-in answers and not the stored documents.
constexpr std::array<std::pair<ShareLogin, std::string_view>, 3> kShareLogins{{
    {ShareLogin::accept, "accept"},
    {ShareLogin::cancel, "cancel"},
    {ShareLogin::error, "error"},
}};

// The names are also the option texts of the page's form, so both must change together. The first
// row doubles as the fallback of nameIn.
constexpr std::array<std::pair<SharePost, std::string_view>, 3> kSharePosts{{
    {SharePost::postId, "post_id"},
    {SharePost::noPostId, "no-post-id"},
    {SharePost::error, "error"},
}};

// The name of a switch's value in its table; the first row's name for a value not in it.
template <typename Value, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Value, std::string_view>, N>& table,
                        Value wanted) {
  for (const auto& [value, name] : table) {
    if (value == wanted) return name;
  }
  return table.front().second;
}

// Needs an exact match, and unlike nameIn has no fallback: an unknown or empty name gives nullopt,
// so the caller can refuse it.
template <typename Value, std::size_t N>
std::optional<Value> valueIn(const std::array<std::pair<Value, std::string_view>, N>& table,
                             std::string_view wanted) {
  for (const auto& [value, name] : table) {
    if (name == wanted) return value;
  }
  return std::nullopt;
}

nlohmann::json timeJson(WallSeconds time) {
  return taipeiTimeText(time);
}

}  // namespace

std::string_view shareLoginName(ShareLogin outcome) {
  return nameIn(kShareLogins, outcome);
}

std::optional<ShareLogin> shareLoginNamed(std::string_view name) {
  return valueIn(kShareLogins, name);
}

std::string_view sharePostName(SharePost answer) {
  return nameIn(kSharePosts, answer);
}

std::optional<SharePost> sharePostNamed(std::string_view name) {
  return valueIn(kSharePosts, name);
}

// checkIn and times are added only when the entry has them. The API then leaves the member out,
// and the page's table shows an empty cell.
nlohmann::json toJson(const LotteryEntry& e) {
  nlohmann::json value{{"id", e.id},
                       {"received_at", timeJson(e.receivedAt)},
                       {"name", e.name},
                       {"phone", e.phone},
                       {"address", e.address}};
  if (e.checkIn) value["checkIn"] = *e.checkIn;
  if (e.times) value["times"] = *e.times;
  return value;
}

// A braced list whose items are all pairs starting with a string becomes a JSON object, not an
// array. The same holds for the other toJson functions that return such a list.
nlohmann::json toJson(const DeviceRegistration& r) {
  return {
      {"id", r.id}, {"received_at", timeJson(r.receivedAt)}, {"type", r.type}, {"token", r.token}};
}

nlohmann::json toJson(const AnalyticsEvent& e) {
  return {{"id", e.id}, {"received_at", timeJson(e.receivedAt)}, {"name", e.name}};
}

nlohmann::json toJson(const SharedPhoto& p) {
  return {{"id", p.id},
          {"received_at", timeJson(p.receivedAt)},
          {"caption", p.caption},
          {"bytes", p.bytes}};
}

nlohmann::json toJson(const Fault& f) {
  nlohmann::json value{{"kind", faultKindName(f.kind)}, {"count", f.count}};
  if (f.kind == FaultKind::delay || f.kind == FaultKind::drip) value["ms"] = faultMilliseconds(f);
  if (f.kind == FaultKind::oversized) value["bytes"] = f.bytes;
  if (f.kind == FaultKind::htmlError || f.kind == FaultKind::redirect) value["status"] = f.status;
  if (f.kind == FaultKind::text || f.kind == FaultKind::redirect) value["text"] = f.text;
  return value;
}

// `base` is the address prefix of the current request, so links in the shown content fit the
// address the operator used.
nlohmann::json serverState(ContentServer& server, ContentServer::Services& services,
                           const std::string& base) {
  nlohmann::json content = nlohmann::json::object();
  for (auto name : {documents::dataVersion, documents::checkIn, documents::activity, documents::ads,
                    documents::videos}) {
    content[std::string(name)] =
        answerDocument(services.content.document(name), services.now(), base);
  }
  // Replaces the entry the loop has just made: the app's version list is answered from
  // dataVersions(), not from the stored document, and the state must show the same.
  content[std::string(documents::dataVersion)] =
      answerDocument(services.dataVersions(), services.now(), base);
  // Starts as an object so that having no faults gives {} and not null.
  nlohmann::json faults = nlohmann::json::object();
  for (const auto& [path, fault] : server.faults()) faults[path] = toJson(fault);
  return {{"now", taipeiTimeText(services.now())},
          {"content", content},
          {"faults", faults},
          {"share_login", shareLoginName(server.shareLogin())},
          {"share_post", sharePostName(server.sharePost())},
          {"schedule", weekModeName(server.week().mode)},
          {"problems", services.content.problems()}};
}

}  // namespace server

// The operator's changes to the served content, laid over the content folder in memory.
#include <charconv>

#include "server/content_server.h"
#include "server/internal/services.h"

namespace server {
namespace {

// Applies the operator's changes while the server runs. An edit to a document goes to the content
// store as a function that gets the current document and returns a merge patch: members left out
// stay, null removes one. The share settings are atomics, the week has its own mutex, and reset
// puts these and the boards back to their starting state.
constexpr WallSeconds kDefaultQuizLength = 7 * 86400;

// A version as a number, whether the content writes it as a number or a text.
std::optional<std::int64_t> versionNumber(const nlohmann::json& version) {
  if (version.is_number_integer()) return version.get<std::int64_t>();
  if (!version.is_string()) return std::nullopt;
  const auto& text = version.get_ref<const std::string&>();
  std::int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text must be the number: "12a" stops at the a and counts as unreadable.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Gives null when the member is missing or the document is no object, so callers need only test
// the type of the result.
nlohmann::json field(const nlohmann::json& document, const char* name) {
  return document.is_object() && document.contains(name) ? document[name] : nlohmann::json();
}

// Moves a version field on by one, keeping it a number or a text as the content has it.
nlohmann::json bumpPatch(const nlohmann::json& document, const char* name) {
  nlohmann::json current = field(document, name);
  auto number = versionNumber(current);
  // A missing or unreadable version starts at 1. Otherwise 7 becomes 8 and "7" becomes "8".
  if (!number) return {{name, 1}};
  if (current.is_string()) return {{name, std::to_string(*number + 1)}};
  return {{name, *number + 1}};
}

// An unset value stays out of the patch, which keeps what is served now; writing null instead
// would remove the member.
void setIfGiven(nlohmann::json& patch, const char* field, const std::optional<std::string>& value) {
  if (value) patch[field] = *value;
}

}  // namespace

void ContentServer::setTestMode(bool on) {
  services_->content.change(documents::dataVersion, [on](const nlohmann::json&) {
    return nlohmann::json{{"mode", on ? "T" : "F"}};
  });
}

WallSeconds ContentServer::publishQuizEvent(const QuizEventChange& change) {
  WallSeconds now = services_->now();
  // Filled in by the function below, which alone sees the current event, and returned to the
  // caller afterwards.
  WallSeconds start = 0;
  services_->content.change(documents::checkIn, [&](const nlohmann::json& current) {
    // The opening time is the event's identity in the app: a second event published in the
    // same second must still open later than the first.
    auto currentText = field(current, "start_time");
    auto currentStart =
        currentText.is_string() ? readTaipeiTimeText(currentText.get<std::string>()) : std::nullopt;
    // With now at 1000, a current start of 900 gives 1000, one of 1000 gives 1001 and one of 2000
    // gives 2001. A start the operator names is taken as it is, and a current one that cannot be
    // read counts as none.
    start = change.start.value_or(currentStart && *currentStart >= now ? *currentStart + 1 : now);
    // Counted from the new start, not from now, so an event set for later still runs its full
    // seven days by default.
    WallSeconds end = change.end.value_or(start + kDefaultQuizLength);
    nlohmann::json patch{{"start_time", taipeiTimeText(start)}, {"end_time", taipeiTimeText(end)}};
    setIfGiven(patch, "name", change.name);
    setIfGiven(patch, "description", change.description);
    setIfGiven(patch, "answer", change.answer);
    // Images count from 0 here but from image_1 in the document; an unset one leaves the picture
    // in its place.
    for (std::size_t n = 0; n < change.images.size(); ++n) {
      setIfGiven(patch, ("image_" + std::to_string(n + 1)).c_str(), change.images[n]);
    }
    return patch;
  });
  return start;
}

std::int64_t ContentServer::bumpNewsVersion() {
  auto document = services_->content.change(
      documents::dataVersion,
      [](const nlohmann::json& current) { return bumpPatch(current, "news_version"); });
  return versionNumber(field(document, "news_version")).value_or(1);
}

void ContentServer::changeActivity(const ActivityChange& change) {
  // Starts as an object, so a change with nothing set patches nothing; a merge patch that is null
  // would replace the whole document.
  nlohmann::json patch = nlohmann::json::object();
  setIfGiven(patch, "name", change.name);
  setIfGiven(patch, "image", change.image);
  setIfGiven(patch, "url", change.url);
  if (change.end) patch["end_time"] = taipeiTimeText(*change.end);
  services_->content.change(documents::activity, [&](const nlohmann::json&) { return patch; });
  // Comes after the activity itself, so a client that sees the new version finds the new activity
  // already served.
  services_->content.change(documents::dataVersion, [](const nlohmann::json& current) {
    return bumpPatch(current, "activity_version");
  });
}

void ContentServer::removeActivity() {
  services_->content.change(documents::activity, [](const nlohmann::json&) {
    return nlohmann::json{
        {"name", nullptr}, {"image", nullptr}, {"url", nullptr}, {"end_time", nullptr}};
  });
}

// The level "first" holds a single list and ignores `parent`. Other levels hold lists by parent,
// so only the one under `parent` is replaced and its siblings stay.
void ContentServer::setVideoList(const std::string& level, const std::string& parent,
                                 const nlohmann::json& list) {
  // A merge patch replaces an array whole.
  nlohmann::json patch =
      level == "first" ? nlohmann::json{{level, list}} : nlohmann::json{{level, {{parent, list}}}};
  services_->content.change(documents::videos, [&](const nlohmann::json&) { return patch; });
}

// Returns how many tokens the message was queued for, not how many devices have collected it.
std::size_t ContentServer::sendPush(const std::string& title, const std::string& message) {
  auto tokens = services_->database.notificationTokens();
  services_->push.send(tokens, title, message, services_->now());
  return tokens.size();
}

void ContentServer::setShareLogin(ShareLogin outcome) {
  services_->shareLogin = outcome;
}

ShareLogin ContentServer::shareLogin() const {
  return services_->shareLogin;
}

void ContentServer::setSharePost(SharePost answer) {
  services_->sharePost = answer;
}

SharePost ContentServer::sharePost() const {
  return services_->sharePost;
}

void ContentServer::setWeek(const WeekAnnouncement& announcement) {
  std::lock_guard lock(services_->weekMutex);
  services_->week = announcement;
}

WeekAnnouncement ContentServer::week() const {
  std::lock_guard lock(services_->weekMutex);
  return services_->week;
}

// Each part is reset under its own lock, one after the other, so a request in between can meet a
// mixture of old and new. The database is not touched here.
void ContentServer::reset() {
  services_->content.reset();
  services_->faults.clearAll();
  services_->push.clear();
  services_->shareLogin = ShareLogin::accept;
  services_->sharePost = SharePost::postId;
  // The same choice as in the constructor of Services; the two must stay alike for a reset to
  // match a fresh start. setWeek takes weekMutex itself, so it must not be held here.
  setWeek({.mode = services_->config.announceWeek ? WeekAnnouncement::Mode::automatic
                                                  : WeekAnnouncement::Mode::off,
           .group = {}});
}

}  // namespace server

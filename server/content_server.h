// The content server stand-in: every message the app exchanges with the channel's back
// end, answered over HTTP from a content folder, plus the push, analytics and photo-share
// stand-ins. The operator's controls are C++ calls here and HTTP routes under /admin.
//
// In a test: ContentServer server({fixtureFolder, dbFile}); auto started = server.start();
// then talk to "http://127.0.0.1:" + std::to_string(started.port).
#pragma once

#include <array>
#include <filesystem>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "server/guarded_server.h"

#include "server/fault.h"
#include "server/records.h"
#include "server/time_text.h"
#include "server/week_announcement.h"

namespace server {

struct ServerConfig {
  std::filesystem::path contentFolder;  // JSON documents, pages and pictures
  std::filesystem::path databaseFile;   // SQLite file, created when missing
  // Further folders whose files are served after the content folder's (generated pictures).
  std::vector<std::filesystem::path> extraFolders;
  // The wall clock (UTC seconds) relative content times follow; the system clock if empty.
  std::function<WallSeconds()> clock;
  // Whether the data versions answer announces this broadcast week (the program's default);
  // off, the app keeps the schedule it has, as with a server that sends none.
  bool announceWeek = false;
  // How long a request's headers may take, and how many connections are served at once.
  ConnectionLimits limits;
};

// The sample content shipped with the server, and the folder the build draws its pictures
// into (served as /pictures/...).
std::filesystem::path sampleContentFolder();
std::filesystem::path generatedContentFolder();

struct StartOutcome {
  int port = 0;
  std::string error;  // empty when the server is listening
  bool ok() const { return error.empty(); }
};

// A new quiz event; what is left empty keeps the current event's value, except the
// opening time, which defaults to now (a second later than the current event when that
// opens now or later) so that the app sees a new event.
struct QuizEventChange {
  std::optional<std::string> name;
  std::optional<std::string> description;
  std::array<std::optional<std::string>, 4> images;
  std::optional<std::string> answer;
  std::optional<WallSeconds> start;
  std::optional<WallSeconds> end;  // defaults to 7 days after the opening
};

struct ActivityChange {
  std::optional<std::string> name;
  std::optional<std::string> image;
  std::optional<std::string> url;
  std::optional<WallSeconds> end;
};

enum class ShareLogin { accept, cancel, error };
// How the share stand-in answers photo posts: with a post id, without one, or with an error.
enum class SharePost { postId, noPostId, error };

class ContentServer {
 public:
  explicit ContentServer(ServerConfig config);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Opens the database and listens on `bind`:`port` (0 picks a free port).
  StartOutcome start(const std::string& bind = "127.0.0.1", int port = 0);
  // Ends every open answer (stalls and drips included) and stops listening. Safe to call
  // twice; the destructor calls it.
  void stop();
  int port() const;

  // Operator controls; each takes effect from the next request.
  void setTestMode(bool on);
  // Returns the new event's opening time, which is its identity in the app.
  WallSeconds publishQuizEvent(const QuizEventChange& change);
  // Returns the new news version.
  std::int64_t bumpNewsVersion();
  // Changes the theme activity and moves its version on, so the app fetches the picture.
  void changeActivity(const ActivityChange& change);
  void removeActivity();
  // Replaces one list of the video catalogue: `level` "first", or "second" or "third" with
  // the `parent` id it is listed under. An empty list answers "[]".
  void setVideoList(const std::string& level, const std::string& parent,
                    const nlohmann::json& list);
  // Queues a notification for every known push token; returns how many were queued.
  std::size_t sendPush(const std::string& title, const std::string& message);
  void setShareLogin(ShareLogin outcome);
  ShareLogin shareLogin() const;
  void setSharePost(SharePost answer);
  SharePost sharePost() const;
  // The group `schedule` of the data versions answer: this broadcast week, none, or a group
  // of the operator's (relative times allowed, checked by nobody: the app must).
  void setWeek(const WeekAnnouncement& announcement);
  WeekAnnouncement week() const;

  void setFault(const std::string& path, const Fault& fault);
  void clearFault(const std::string& path);
  void clearFaults();
  std::map<std::string, Fault> faults() const;

  // Restores the folder's content: drops every change above, every fault and every
  // waiting notification, sets the share login back to accept, photo posts back to answering a post
  // id, and the week announcement to the configured one. Stored records stay.
  void reset();

  // Stored records (empty before the first start).
  std::vector<LotteryEntry> lotteryEntries() const;
  std::vector<DeviceRegistration> deviceRegistrations() const;
  std::vector<AnalyticsEvent> analyticsEvents() const;
  std::vector<SharedPhoto> sharedPhotos() const;

  struct Services;

 private:
  struct Listener;
  std::unique_ptr<Services> services_;
  std::unique_ptr<Listener> listener_;
};

}  // namespace server

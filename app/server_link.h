// The app's one link to the content server: it builds every request from the preference
// `server_url`, sends it through the platform network, and hands the caller the answer's
// meaning as a value (server_link_answers.h). Nothing else builds a server address or reads
// an answer. Failures of endpoints 1 to 5 are written to the debug console as
// "Network error!" here, so callers only decide what the screen does. The Date of every answer
// goes to the schedule's clock, which follows the channel's clock.
//
//   ServerLink link(app.engine, app.preference, app.clock);
//   link.dataVersions(scope.token(), [](const std::optional<DataVersions>& versions) { ... });
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/module/mod_schedule_clock.h"
#include "app/preference.h"
#include "app/server_link_answers.h"
#include "app/server_link_files.h"
#include "platform/core/engine.h"

namespace app::server_link {

// The texts typed into a lottery entry form.
struct LotteryContact {
  std::string name;
  std::string phone;
  std::string address;
};

class ServerLink {
 public:
  using Owner = platform::Scope::Token;
  template <typename Outcome>
  using Done = std::function<void(const Outcome&)>;
  using DownloadDone = platform::Network::DownloadDone;

  // The pictures' time-outs on the app clock.
  static constexpr platform::Millis kActivityPictureTimeout = 5000;
  static constexpr platform::Millis kQuizPictureTimeout = 5000;
  static constexpr platform::Millis kThumbnailTimeout = 4000;

  ServerLink(platform::Engine& engine, Preference& preference, mod_schedule::ScheduleClock& clock);

  // Each completion gets nothing when the request failed or the answer was not the JSON the
  // endpoint expects.
  void dataVersions(Owner owner, Done<std::optional<DataVersions>> done);
  void quizContent(Owner owner, Done<std::optional<QuizContent>> done);
  void themeActivity(Owner owner, Done<std::optional<ActivityContent>> done);
  void adPage(std::string_view pageType, Owner owner, Done<std::optional<AdPage>> done);
  // Registers the push token; the answer is not read.
  void registerDevice(const std::string& pushToken, Owner owner);

  // `parent` is `second_video_id` (level 2) or `third_video_id` (level 3); level 1 ignores it.
  // The list is handed over, so that a long one is never copied.
  void videoList(VideoLevel level, const StoredValue& parent, Owner owner,
                 std::function<void(VideoList)> done);

  // The quiz's entry form (`checkIn` = the event's name) and the reward box's (`times`).
  void sendQuizLottery(const std::string& checkInName, const LotteryContact& contact, Owner owner,
                       Done<LotteryOutcome> done);
  void sendRewardLottery(int times, const LotteryContact& contact, Owner owner,
                         Done<LotteryOutcome> done);

  // The news page's address, for the web view.
  std::string newsAddress();

  // Each picture is stored only when it is a PNG of its sheet's size; the old file otherwise
  // stays as it was.
  void downloadActivityPicture(const StoredValue& activityVersion, const std::string& url,
                               Owner owner, DownloadDone done);
  void downloadQuizPicture(const StoredValue& checkInId, int picture, const std::string& url,
                           Owner owner, DownloadDone done);
  void downloadThumbnail(const VideoItem& item, Owner owner, DownloadDone done);
  void cancelDownloads(const Owner& owner);

 private:
  std::string address(std::string_view pathAndQuery);
  platform::Network::RequestDone heard(platform::Network::RequestDone done);
  void get(std::string_view pathAndQuery, Owner owner, platform::Network::RequestDone done);
  void post(std::string_view path, const platform::FormFields& fields, Owner owner,
            platform::Network::RequestDone done);
  void sendLottery(platform::FormFields fields, const LotteryContact& contact, Owner owner,
                   Done<LotteryOutcome> done);
  // Sends a GET of endpoints 1, 2, 3 or 5 and reads its answer with `read`.
  template <typename Answer>
  void sync(std::string_view pathAndQuery, Owner owner,
            std::optional<Answer> (*read)(std::string_view), Done<std::optional<Answer>> done);
  void download(std::string url, std::string fileName, platform::Millis timeout,
                platform::PictureSize picture, Owner owner, DownloadDone done);

  platform::Engine& engine_;
  Preference& preference_;
  mod_schedule::ScheduleClock& clock_;
};

}  // namespace app::server_link

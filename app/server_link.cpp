/*
 * Builds requests to the content server, sends them through the platform network and hands parsed
 * values back to the callers. `get` and `post` put `server_url` before the path and wrap the
 * completion in `heard`; `sync`, `videoList` and `sendLottery` supply completions that turn the
 * body into a value with a parser. Downloads take a complete URL and go straight to the network
 * with the caller's own completion, so they pass no date to the clock.
 */
#include "app/server_link.h"

#include <utility>

#include "app/stored_value_number.h"

namespace app::server_link {

namespace {

// The two headers of every POST.
const platform::FormFields kPostHeaders{{"Content-Type", "application/x-www-form-urlencoded"},
                                        {"Accept-Language", "en-US"}};

// The image sheets: two frames side by side.
constexpr platform::PictureSize kActivitySheet{400, 200};
// Shared by the quiz pictures and the video thumbnails: 520 by 260 makes two frames of 260 by 260.
constexpr platform::PictureSize kPictureSheet{520, 260};

// Indexed by the level's number minus one, so the order must follow `VideoLevel`. The second and
// third paths end in "id=" because `videoList` appends the encoded parent there.
constexpr std::array<std::string_view, 3> kVideoPaths{
    "/app/video/first/list", "/app/video/second/list?id=", "/app/video/third/list?id="};

// Completions hold the engine's system, never the link itself, so a link may go before them.
void logFailure(platform::System& system) {
  system.log("Network error!");
}

}  // namespace

// Only references are kept. The clock and the engine's system are also captured by completions, so
// both must live until the last pending request is done, even if the link goes earlier.
ServerLink::ServerLink(platform::Engine& engine, Preference& preference,
                       mod_schedule::ScheduleClock& clock)
    : engine_(engine), preference_(preference), clock_(clock) {}

// The preference is read on each call, so a changed `server_url` counts from the next request. The
// two parts are joined with nothing between them: the paths here start with a slash, so the stored
// value should not end in one. Without a stored value the result is the bare path.
std::string ServerLink::address(std::string_view pathAndQuery) {
  return preference_.getString("server_url").value_or("") + std::string(pathAndQuery);
}

// The channel's clock hears every answer first, so that what the answer starts already runs
// on the time it brought.
platform::Network::RequestDone ServerLink::heard(platform::Network::RequestDone done) {
  return [&clock = clock_, done = std::move(done)](const platform::HttpResponse& response) {
    // Runs before anyone looks at `transportFailed`, so the clock is handed the date field of
    // failed responses too and has to cope with whatever that field then holds.
    clock.answered(response.date);
    done(response);
  };
}

void ServerLink::get(std::string_view pathAndQuery, Owner owner,
                     platform::Network::RequestDone done) {
  engine_.network().request(platform::HttpRequest{.url = address(pathAndQuery)},
                            heard(std::move(done)), std::move(owner));
}

void ServerLink::post(std::string_view path, const platform::FormFields& fields, Owner owner,
                      platform::Network::RequestDone done) {
  // `formEncode` makes the body match the content type in `kPostHeaders`; a body in another format
  // would need other headers.
  platform::HttpRequest request{.method = platform::HttpMethod::post,
                                .url = address(path),
                                .headers = kPostHeaders,
                                .body = platform::formEncode(fields)};
  engine_.network().request(std::move(request), heard(std::move(done)), std::move(owner));
}

// Shared path of the four endpoints that give an optional value. `read` is a plain function
// pointer, so a parser cannot carry state of its own, and its return type must match the value
// that `done` expects.
template <typename Answer>
void ServerLink::sync(std::string_view pathAndQuery, Owner owner,
                      std::optional<Answer> (*read)(std::string_view),
                      Done<std::optional<Answer>> done) {
  get(pathAndQuery, std::move(owner),
      [&system = engine_.system(), read,
       done = std::move(done)](const platform::HttpResponse& response) {
        std::optional<Answer> answer;
        // The body is parsed only when the transport worked. A failed transport and an unreadable
        // answer both leave `answer` empty, so they share one log line and look the same to the
        // caller, whose `done` runs in either case.
        if (!response.transportFailed) answer = read(response.body);
        if (!answer) logFailure(system);
        done(answer);
      });
}

void ServerLink::dataVersions(Owner owner, Done<std::optional<DataVersions>> done) {
  sync("/app/dataversion/list", std::move(owner), &parseDataVersions, std::move(done));
}

void ServerLink::quizContent(Owner owner, Done<std::optional<QuizContent>> done) {
  sync("/app/checkIn/content", std::move(owner), &parseQuizContent, std::move(done));
}

void ServerLink::themeActivity(Owner owner, Done<std::optional<ActivityContent>> done) {
  sync("/app/activity/list", std::move(owner), &parseThemeActivity, std::move(done));
}

void ServerLink::adPage(std::string_view pageType, Owner owner, Done<std::optional<AdPage>> done) {
  // The page type is encoded because it becomes part of the query; a character such as "&" in it
  // would otherwise start a new parameter.
  sync("/app/ad/page?type=" + platform::formEncodeValue(pageType), std::move(owner), &parseAdPage,
       std::move(done));
}

void ServerLink::registerDevice(const std::string& pushToken, Owner owner) {
  const platform::FormFields fields{{"type", engine_.system().platformName()},
                                    {"token", pushToken}};
  // There is no `done` here, so the caller learns nothing of the result; a failed transport only
  // leaves a line in the log.
  post("/app/device/save", fields, std::move(owner),
       [&system = engine_.system()](const platform::HttpResponse& response) {
         if (response.transportFailed) logFailure(system);
       });
}

// Picks the path by level, then parses the answer with the same level and parent. Level second has
// the number 2 and so takes index 1; a parent whose text is 12 gives
// "/app/video/second/list?id=12".
void ServerLink::videoList(VideoLevel level, const StoredValue& parent, Owner owner,
                           std::function<void(VideoList)> done) {
  std::string path(kVideoPaths[static_cast<std::size_t>(level) - 1]);
  if (level != VideoLevel::first) path += platform::formEncodeValue(valueText(parent));
  get(path, std::move(owner),
      [level, parent, done = std::move(done)](const platform::HttpResponse& response) {
        // `level` and `parent` are held by value, since the caller's `parent` may be gone when the
        // answer comes. A failed transport gives a default `VideoList`, whose answer is `failed`,
        // so the caller can tell it from an empty catalogue. Nothing is logged here.
        done(response.transportFailed ? VideoList{} : parseVideoList(response.body, level, parent));
      });
}

void ServerLink::sendQuizLottery(const std::string& checkInName, const LotteryContact& contact,
                                 Owner owner, Done<LotteryOutcome> done) {
  sendLottery({{"checkIn", checkInName}}, contact, std::move(owner), std::move(done));
}

// Differs from the quiz entry only in its first field: 3 times is sent as `times` with the text
// "3".
void ServerLink::sendRewardLottery(int times, const LotteryContact& contact, Owner owner,
                                   Done<LotteryOutcome> done) {
  sendLottery({{"times", std::to_string(times)}}, contact, std::move(owner), std::move(done));
}

// `fields` arrives holding the one field that tells the two kinds of entry apart and is taken by
// value, so the contact can be added to it. The contact's texts go in as typed; `post` encodes
// them.
void ServerLink::sendLottery(platform::FormFields fields, const LotteryContact& contact,
                             Owner owner, Done<LotteryOutcome> done) {
  fields.emplace_back("name", contact.name);
  fields.emplace_back("phone", contact.phone);
  fields.emplace_back("address", contact.address);
  post("/app/gift/save", fields, std::move(owner),
       [done = std::move(done)](const platform::HttpResponse& response) {
         // `parseLotteryAnswer` can only accept or refuse, so a failed transport has to be told
         // apart here, before the body is read.
         done(response.transportFailed ? LotteryOutcome::transportFailed
                                       : parseLotteryAnswer(response.body));
       });
}

std::string ServerLink::newsAddress() {
  return address("/news/list");
}

void ServerLink::downloadActivityPicture(const StoredValue& activityVersion, const std::string& url,
                                         Owner owner, DownloadDone done) {
  download(url, activityPictureFile(activityVersion), kActivityPictureTimeout, kActivitySheet,
           std::move(owner), std::move(done));
}

// `picture` counts from 1 to 4, as `quizPictureFile` expects, while `QuizEvent::images` counts
// from 0: `images[0]` belongs to picture 1.
void ServerLink::downloadQuizPicture(const StoredValue& checkInId, int picture,
                                     const std::string& url, Owner owner, DownloadDone done) {
  download(url, quizPictureFile(checkInId, picture), kQuizPictureTimeout, kPictureSheet,
           std::move(owner), std::move(done));
}

// Takes both the address and the file name from the item, so the item should come from
// `parseVideoList`, which fills in `thumbnailFile`.
void ServerLink::downloadThumbnail(const VideoItem& item, Owner owner, DownloadDone done) {
  download(item.image, item.thumbnailFile, kThumbnailTimeout, kPictureSheet, std::move(owner),
           std::move(done));
}

void ServerLink::download(std::string url, std::string fileName, platform::Millis timeout,
                          platform::PictureSize picture, Owner owner, DownloadDone done) {
  engine_.network().download(platform::DownloadRequest{.url = std::move(url),
                                                       .fileName = std::move(fileName),
                                                       .timeout = timeout,
                                                       .expectedPicture = picture},
                             std::move(done), std::move(owner));
}

void ServerLink::cancelDownloads(const Owner& owner) {
  engine_.network().cancelDownloads(owner);
}

}  // namespace app::server_link

// What the content server's answers mean to the app: one value type per endpoint and the pure
// readers that turn an answer text into it. The readers never throw and accept any text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/module/mod_schedule_civil.h"
#include "app/module/mod_schedule_week.h"
#include "app/stored_value.h"

namespace app::server_link {

// The optional group `schedule` of the data versions: the week it announces when every field
// is there and the week is sound, else why it cannot be used.
struct AnnouncedSchedule {
  std::optional<mod_schedule::Week> week;
  std::string problem;
};

// Endpoint 1, the data versions.
// The fields of the home syncs' answers are kept as the server sent them, of whatever JSON type:
// the readers of the stored values decide what a value of another type means (a numeric
// `answer`, for one, matches no picture, since answers are compared as text).
struct DataVersions {
  std::optional<StoredValue> activityVersion;
  std::optional<StoredValue> newsVersion;
  bool testMode = false;  // `mode` is exactly the text "T", whatever the other fields hold
  std::optional<AnnouncedSchedule> schedule;  // the group was sent
};

// Endpoint 2, the check-in quiz event.
struct QuizNotice {
  StoredValue title;
  StoredValue message;
};

struct QuizEvent {
  StoredValue name;
  StoredValue description;
  std::array<StoredValue, 4> images;
  StoredValue answer;
  mod_schedule::WallSeconds start = 0;  // the event's identity `checkIn_id`
  mod_schedule::WallSeconds end = 0;
};

struct QuizContent {
  std::optional<QuizNotice> notice;  // both `title` and `message` were there
  std::optional<QuizEvent> event;    // every event field was there, both times readable
};

// Endpoint 3, the theme activity.
struct ThemeActivity {
  StoredValue name;
  StoredValue image;
  StoredValue url;
};

struct ActivityContent {
  std::optional<ThemeActivity> activity;  // all four fields were there
};

// Endpoint 5, the advertising page of one page type.
struct AdBanner {
  std::string url;
  std::string title;  // empty when the answer names no advertiser
};

struct AdPage {
  std::optional<AdBanner> banner;  // nothing for the answer "{}": no banner for the page type
};

// Endpoints 6 to 8, the three levels of the video catalogue.
enum class VideoLevel { first = 1, second = 2, third = 3 };

struct VideoItem {
  StoredValue id;  // levels 1 and 2: a number or a text, as the server sent it
  std::string name;
  std::string image;
  std::string url;            // level 3: the video's page
  int position = 0;           // 1-based, in the answer's array (items left out count too)
  std::string thumbnailFile;  // the temporary file its picture is downloaded to
};

struct VideoList {
  // failed: no answer, or not a JSON array; nothing: exactly "[]"; items: an array.
  enum class Answer { failed, nothing, items };
  Answer answer = Answer::failed;
  std::vector<VideoItem> items;  // items lacking a field of their level are left out
};

// Endpoint 9, a lottery entry.
enum class LotteryOutcome { accepted, refused, transportFailed };

// Each gives nothing for an answer that is not the JSON its endpoint expects.
std::optional<DataVersions> parseDataVersions(std::string_view text);
std::optional<QuizContent> parseQuizContent(std::string_view text);
std::optional<ActivityContent> parseThemeActivity(std::string_view text);
std::optional<AdPage> parseAdPage(std::string_view text);
// `parent` is the id the list was asked for (levels 2 and 3); it names level 3's thumbnails.
VideoList parseVideoList(std::string_view text, VideoLevel level, const StoredValue& parent);
// Accepted only for exactly {"result":"S"}; never transportFailed.
LotteryOutcome parseLotteryAnswer(std::string_view text);

}  // namespace app::server_link

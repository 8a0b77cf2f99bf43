// The answer readers: what each answer text means to the app, edge cases included.
#include <gtest/gtest.h>

#include <string>

#include "app/server_link_answers.h"
#include "platform/core/json.h"

namespace app::server_link {
namespace {

// 2024-03-01T10:00:00 and 2024-03-08T10:00:00, Taipei wall-clock seconds.
constexpr mod_schedule::WallSeconds kOpens = 1709287200;
// Exactly 604800 seconds, seven days, after kOpens.
constexpr mod_schedule::WallSeconds kCloses = 1709892000;

TEST(DataVersionsAnswer, KeepsTheVersionsAsSentAndReadsTheMode) {
  struct Case {
    const char* answer;
    std::optional<StoredValue> activity;
    std::optional<StoredValue> news;
    bool testMode;
  };
  // A version sent as null reads like one that is missing, while 0 is a real version and must be
  // kept.
  const Case cases[] = {
      {R"({"activity_version":3,"news_version":5,"mode":"T"})", 3, 5, true},
      {R"({"activity_version":3,"news_version":5})", 3, 5, false},
      {R"({"activity_version":"3a","news_version":"x","mode":"F"})", "3a", "x", false},
      {R"({"activity_version":0,"news_version":1.5,"mode":"t"})", 0, 1.5, false},
      {R"({"mode":"T "})", std::nullopt, std::nullopt, false},
      {R"({"mode":1})", std::nullopt, std::nullopt, false},
      {R"({"activity_version":null,"mode":"T"})", std::nullopt, std::nullopt, true},
      // Versions of other JSON types are kept as sent, and the mode is read all the same.
      {R"({"activity_version":true,"news_version":0.1,"mode":"T"})", true, 0.1, true},
      {R"({"activity_version":[1],"news_version":{"v":3},"mode":"T"})", StoredValue::list({1}),
       StoredValue(StoredTable{{"v", 3}}), true},
  };
  for (const auto& c : cases) {
    auto versions = parseDataVersions(c.answer);
    ASSERT_TRUE(versions) << c.answer;
    EXPECT_EQ(versions->activityVersion, c.activity) << c.answer;
    EXPECT_EQ(versions->newsVersion, c.news) << c.answer;
    EXPECT_EQ(versions->testMode, c.testMode) << c.answer;
  }
}

// Answers that are not the JSON an endpoint of the home syncs or the banner expects.
TEST(SyncAnswers, AnswersThatAreNotTheExpectedJsonAreFailures) {
  // The rows mix broken JSON, such as the cut-off object, with valid JSON of the wrong shape: an
  // array, a text, a number or null. The readers want an object at the top, so both kinds fail
  // alike.
  const char* notJson[] = {"",
                           "<!DOCTYPE html><html>500</html>",
                           R"({"activity_version":)",
                           "[]",
                           "[{}]",
                           "\"text\"",
                           "3",
                           "null"};
  for (const char* answer : notJson) {
    EXPECT_FALSE(parseDataVersions(answer)) << answer;
    EXPECT_FALSE(parseQuizContent(answer)) << answer;
    EXPECT_FALSE(parseThemeActivity(answer)) << answer;
    EXPECT_FALSE(parseAdPage(answer)) << answer;
  }
  // Balanced brackets 300 levels deep must come back as an ordinary failure, not bring the reader
  // down.
  EXPECT_FALSE(parseDataVersions(std::string(300, '[') + std::string(300, ']')));
}

// The start time has no zone letter and the end time ends in Z, so the one text covers both
// spellings. Tests derive their spoiled answers from it through quizWith, so it has to stay
// complete.
constexpr const char* kWholeQuiz = R"({"title":"T","message":"M","name":"春天","description":"D",
  "image_1":"u1","image_2":"u2","image_3":"u3","image_4":"u4","answer":"3",
  "start_time":"2024-03-01T10:00:00","end_time":"2024-03-08T10:00:00Z"})";

// The whole quiz answer with one field replaced by a JSON value (or, with none, removed).
std::string quizWith(const std::string& field, const std::string& value) {
  platform::Json quiz = platform::Json::parse(kWholeQuiz);
  // An empty value is no JSON text, so it is free to mean removal. To set a field to the empty
  // text, a caller would pass a pair of quotes instead.
  if (value.empty()) {
    quiz.erase(field);
  } else {
    // The value is parsed, so a text must bring its own quotes: "\"soon\"" stores a text, while
    // "null" stores a JSON null.
    quiz[field] = platform::Json::parse(value);
  }
  return quiz.dump();
}

// The unspoiled answer is read first, to show that the later rows lose their event through the one
// field they change and not through a fault in the shared text.
TEST(QuizAnswer, TheEventIsPresentOnlyWithEveryFieldAndReadableTimes) {
  auto whole = parseQuizContent(kWholeQuiz);
  ASSERT_TRUE(whole && whole->event && whole->notice);
  EXPECT_EQ(whole->event->name, "春天");
  // The array counts from 0, so index 3 holds image_4.
  EXPECT_EQ(whole->event->images[3], "u4");
  EXPECT_EQ(whole->event->answer, "3");
  EXPECT_EQ(whole->event->start, kOpens);
  // The trailing Z must not shift the time: 10:00:00Z gives the same wall-clock seconds as
  // 10:00:00 would.
  EXPECT_EQ(whole->event->end, kCloses);
  EXPECT_EQ(whole->notice->title, "T");

  struct Case {
    const char* field;
    const char* value;  // empty: the field is left out
  };
  // Each row spoils one field. The number 1709287200 equals kOpens, yet it is refused, since a
  // quiz time has to be sent as text; a null counts as a missing field.
  const Case spoiled[] = {
      {"start_time", ""},
      {"end_time", ""},
      {"name", ""},
      {"description", ""},
      {"image_1", ""},
      {"image_4", ""},
      {"answer", ""},
      {"answer", "null"},
      {"start_time", "\"soon\""},
      {"start_time", "1709287200"},
      {"end_time", "\"2024-13\""},
      {"start_time", "null"},
  };
  for (const auto& c : spoiled) {
    const std::string answer = quizWith(c.field, c.value);
    auto content = parseQuizContent(answer);
    // The content itself must still be there, because a spoiled event is not a failed answer; the
    // lines below also dereference it.
    ASSERT_TRUE(content) << answer;
    EXPECT_FALSE(content->event) << answer;
    // The notice is kept whatever happened to the event.
    ASSERT_TRUE(content->notice) << answer;
    EXPECT_EQ(content->notice->message, "M");
  }
}

// Event fields of another JSON type are there all the same, kept as sent: an answer of 3 is not
// the text "3", so it matches no picture.
TEST(QuizAnswer, EventFieldsOfAnotherTypeAreKeptAsSent) {
  using Field = const StoredValue& (*)(const QuizEvent&);
  struct Case {
    const char* field;
    const char* value;
    StoredValue kept;
    // Picks the field to compare. It returns a reference into the event, so the parsed content has
    // to outlive the comparison, as it does within one pass of the loop.
    Field read;
  };
  const Case cases[] = {
      {"answer", "3", 3, [](const QuizEvent& e) -> const StoredValue& { return e.answer; }},
      {"name", "7", 7, [](const QuizEvent& e) -> const StoredValue& { return e.name; }},
      {"description", "true", true,
       [](const QuizEvent& e) -> const StoredValue& { return e.description; }},
      {"image_2", R"({"u":1})", StoredValue(StoredTable{{"u", 1}}),
       [](const QuizEvent& e) -> const StoredValue& { return e.images[1]; }},
  };
  for (const auto& c : cases) {
    const std::string answer = quizWith(c.field, c.value);
    auto content = parseQuizContent(answer);
    ASSERT_TRUE(content && content->event) << answer;
    EXPECT_EQ(c.read(*content->event), c.kept) << answer;
    // Changing one field's type must leave the rest of the event alone, shown here by the start
    // time.
    EXPECT_EQ(content->event->start, kOpens) << answer;
  }
}

// Presence is what counts: a message of 5 makes a notice, while null counts as missing. Even {} is
// an answer, only one with neither notice nor event.
TEST(QuizAnswer, TheNoticeNeedsBothTitleAndMessage) {
  struct Case {
    const char* answer;
    bool notice;
  };
  const Case cases[] = {
      {R"({"title":"T","message":"M"})", true},
      {R"({"title":"T"})", false},
      {R"({"message":"M"})", false},
      {R"({"title":"T","message":5})", true},
      {R"({"title":"T","message":null})", false},
      {R"({})", false},
  };
  for (const auto& c : cases) {
    auto content = parseQuizContent(c.answer);
    ASSERT_TRUE(content) << c.answer;
    EXPECT_EQ(content->notice.has_value(), c.notice) << c.answer;
    EXPECT_FALSE(content->event) << c.answer;
  }
  auto numeric = parseQuizContent(R"({"title":"T","message":5})");
  ASSERT_TRUE(numeric && numeric->notice);
  // The message stays the number 5 and is not turned into the text "5".
  EXPECT_EQ(numeric->notice->message, StoredValue(5));
}

// Unlike the quiz, whose times must be readable, the activity only needs its end time to be
// present: 0 and "x" both pass here. A null name takes the activity away, but a name of 5 or an
// object as image does not.
TEST(ActivityAnswer, TheActivityNeedsAllFourFields) {
  struct Case {
    const char* answer;
    bool answered;
    bool activity;
  };
  // Every row here is an object and so counts as answered, with or without an activity;
  // SyncAnswers covers the texts that fail outright.
  const Case cases[] = {
      {R"({"name":"N","image":"I","url":"U","end_time":"2030-01-01T00:00:00"})", true, true},
      {R"({"name":"N","image":"I","url":"U","end_time":0})", true, true},
      {R"({"name":"N","image":"I","url":"U"})", true, false},
      {R"({"image":"I","url":"U","end_time":"x"})", true, false},
      {R"({})", true, false},
      {R"({"name":"N","image":{"src":"I"},"url":"U","end_time":"x"})", true, true},
      {R"({"name":5,"image":"I","url":"U","end_time":"x"})", true, true},
      {R"({"name":null,"image":"I","url":"U","end_time":"x"})", true, false},
  };
  for (const auto& c : cases) {
    auto content = parseThemeActivity(c.answer);
    // Compared before the content is touched, so a mismatch ends the test and the check below runs
    // only on a real answer.
    ASSERT_EQ(content.has_value(), c.answered) << c.answer;
    if (content) {
      EXPECT_EQ(content->activity.has_value(), c.activity) << c.answer;
    }
  }
  auto content = parseThemeActivity(R"({"name":"N","image":"I","url":"U","end_time":"x"})");
  ASSERT_TRUE(content && content->activity);
  EXPECT_EQ(content->activity->image, StoredValue("I"));
  EXPECT_EQ(content->activity->url, StoredValue("U"));
  auto numeric = parseThemeActivity(R"({"name":5,"image":"I","url":"U","end_time":"x"})");
  ASSERT_TRUE(numeric && numeric->activity);
  EXPECT_EQ(numeric->activity->name, StoredValue(5));
}

// Three outcomes are told apart: a failure, an answer without a banner, and an answer with one. "{
// }" and "{}\n" are the same JSON as "{}", yet they are failures, because the empty object is
// matched as exact text.
TEST(AdPageAnswer, ExactlyTheEmptyObjectMeansNoBanner) {
  struct Case {
    const char* answer;
    bool answered;
    // Looked at only when the row is answered; for the failures it has no effect.
    bool banner;
  };
  // An address with the javascript or file scheme, or one that is not text, fails the whole answer
  // instead of passing as an answer without a banner.
  const Case cases[] = {
      {"{}", true, false},
      {R"({"url":"http://ads.example/a.html","title":"牛奶","ad_version":"2"})", true, true},
      {"{ }", false, false},
      {"{}\n", false, false},
      {R"({"url":"http://ads.example/a.html"})", true, true},
      {R"j({"url":"javascript:alert(1)","title":"x"})j", false, false},
      {R"({"url":"file:///etc/passwd","title":"x"})", false, false},
      {R"({"url":7,"title":"x"})", false, false},
  };
  for (const auto& c : cases) {
    auto page = parseAdPage(c.answer);
    ASSERT_EQ(page.has_value(), c.answered) << c.answer;
    if (page) {
      EXPECT_EQ(page->banner.has_value(), c.banner) << c.answer;
    }
  }
  auto untitled = parseAdPage(R"({"url":"http://ads.example/a.html"})");
  ASSERT_TRUE(untitled && untitled->banner);
  // A missing title does not cost the banner; it becomes the empty text.
  EXPECT_EQ(untitled->banner->title, "");
}

// Thumbnail names show how items are identified. The first two levels use the item's own id, so id
// 2 gives video_first_2.png; the third joins the parent's id and the item's position, so parent 12
// and position 1 give video_third_121.png.
TEST(VideoListAnswer, ReadsTheItemsOfEachLevel) {
  using Answer = VideoList::Answer;
  struct Case {
    const char* name;
    const char* answer;
    VideoLevel level;
    Answer expected;
    std::vector<std::string> files;
  };
  // Only the exact text [] means nothing; "[ ]" is a list that happens to be empty. In the third
  // level a left-out first item still uses up position 1, so the names start at 122. An item with
  // an unusable id is dropped alone, without failing the list.
  const Case cases[] = {
      {"exactly []", "[]", VideoLevel::first, Answer::nothing, {}},
      {"spaced empty array", "[ ]", VideoLevel::first, Answer::items, {}},
      {"error page", "<html>500</html>", VideoLevel::first, Answer::failed, {}},
      {"object", R"({"id":"1"})", VideoLevel::second, Answer::failed, {}},
      {"first level",
       R"([{"id":"1","name":"a","image":"i"},{"id":2,"name":"b","image":"j"}])",
       VideoLevel::first,
       Answer::items,
       {"video_first_1.png", "video_first_2.png"}},
      {"second level",
       R"([{"id":"11","name":"a","image":"i"}])",
       VideoLevel::second,
       Answer::items,
       {"video_second_11.png"}},
      {"third level, numbered by position",
       R"([{"name":"a","image":"i","url":"u"},{"name":"b","image":"j","url":"v"},
           {"name":"c","image":"k","url":"w"}])",
       VideoLevel::third,
       Answer::items,
       {"video_third_121.png", "video_third_122.png", "video_third_123.png"}},
      {"items lacking a field are left out",
       R"([{"id":"1","name":"a"},{"id":"2","name":"b","image":"j"},{"name":"c","image":"k"},
           {"id":{},"name":"d","image":"l"},5,{"id":"3","name":"e","image":"m"}])",
       VideoLevel::first,
       Answer::items,
       {"video_first_2.png", "video_first_3.png"}},
      {"third level, a left-out item keeps its place in the numbering",
       R"([{"name":"a","url":"u"},{"name":"b","image":"j","url":"v"},
           {"name":"c","image":"k","url":"w"}])",
       VideoLevel::third,
       Answer::items,
       {"video_third_122.png", "video_third_123.png"}},
      {"third level needs the url",
       R"([{"name":"a","image":"i"}])",
       VideoLevel::third,
       Answer::items,
       {}},
      {"ids that are not plain file names skip their items",
       R"([{"id":"../../x","name":"a","image":"i"},{"id":"a b","name":"b","image":"j"},
           {"id":"","name":"c","image":"k"},{"id":"a_b","name":"d","image":"l"},
           {"id":1.5,"name":"e","image":"m"}])",
       VideoLevel::second,
       Answer::items,
       {"video_second_a_b.png"}},
  };
  for (const auto& c : cases) {
    // The same parent id, "12", goes to every level, but only the third level's expected names
    // contain it.
    const VideoList list = parseVideoList(c.answer, c.level, "12");
    EXPECT_EQ(list.answer, c.expected) << c.name;
    std::vector<std::string> files;
    for (const VideoItem& item : list.items) files.push_back(item.thumbnailFile);
    EXPECT_EQ(files, c.files) << c.name;
  }
  // Here the parent id is a number instead of a text, and the item's own fields are checked, which
  // the table above leaves out.
  const VideoList third =
      parseVideoList(R"([{"name":"第一集","image":"i","url":"u"}])", VideoLevel::third, 12);
  ASSERT_EQ(third.items.size(), 1u);
  EXPECT_EQ(third.items[0].name, "第一集");
  EXPECT_EQ(third.items[0].url, "u");
  EXPECT_EQ(third.items[0].position, 1);
  const VideoList first =
      parseVideoList(R"([{"id":7,"name":"a","image":"i"}])", VideoLevel::first, 0);
  ASSERT_EQ(first.items.size(), 1u);
  // The id keeps its JSON type: the number 7 is not turned into the text "7", even though file
  // names are built from ids.
  EXPECT_EQ(first.items[0].id, StoredValue(7));
}

// Acceptance is decided on the exact characters, not on the JSON's meaning: one added space or a
// final newline is enough for a refusal. An empty answer or an error page is refused as well, so
// an entry is never taken as accepted by mistake.
TEST(LotteryAnswer, OnlyTheExactAcceptanceTextIsAccepted) {
  struct Case {
    const char* answer;
    LotteryOutcome outcome;
  };
  const Case cases[] = {
      {R"({"result":"S"})", LotteryOutcome::accepted},
      {"{\"result\":\"S\"}\n", LotteryOutcome::refused},
      {"{\"result\":\"S\"}  ", LotteryOutcome::refused},
      {R"({"result": "S"})", LotteryOutcome::refused},
      {R"( {"result":"S"})", LotteryOutcome::refused},
      {R"({"result":"F"})", LotteryOutcome::refused},
      {"", LotteryOutcome::refused},
      {"<html>200 OK</html>", LotteryOutcome::refused},
  };
  for (const auto& c : cases) EXPECT_EQ(parseLotteryAnswer(c.answer), c.outcome) << c.answer;
}

}  // namespace
}  // namespace app::server_link

// Readers of the home scene's three sync answers: data versions, quiz event, theme activity.
#include "app/module/mod_schedule_text.h"
#include "app/server_link_answers.h"
#include "app/server_link_fields.h"
#include "app/server_link_schedule_answer.h"

namespace app::server_link {

namespace {

// The quiz event when every one of its fields is there and both times can be read.
std::optional<QuizEvent> readQuizEvent(const AnswerFields& fields) {
  QuizEvent event;
  const std::array<std::pair<const char*, StoredValue*>, 7> values{{
      {"name", &event.name},
      {"description", &event.description},
      {"image_1", &event.images[0]},
      {"image_2", &event.images[1]},
      {"image_3", &event.images[2]},
      {"image_4", &event.images[3]},
      {"answer", &event.answer},
  }};
  for (const auto& [key, target] : values) {
    std::optional<StoredValue> value = fields.value(key);
    if (!value) return std::nullopt;
    *target = std::move(*value);
  }
  // The opening time is the event's identity: without two readable times there is no event.
  std::optional<std::string> startText = fields.text("start_time");
  std::optional<std::string> endText = fields.text("end_time");
  if (!startText || !endText) return std::nullopt;
  std::optional<mod_schedule::WallSeconds> start = mod_schedule::readTime(*startText);
  std::optional<mod_schedule::WallSeconds> end = mod_schedule::readTime(*endText);
  if (!start || !end) return std::nullopt;
  event.start = *start;
  event.end = *end;
  return event;
}

}  // namespace

std::optional<DataVersions> parseDataVersions(std::string_view text) {
  std::optional<platform::Json> object = answerObject(text);
  if (!object) return std::nullopt;
  const AnswerFields fields(*object);
  // Any `mode` but the text "T", of whatever type, switches the test mode off.
  return DataVersions{.activityVersion = fields.value("activity_version"),
                      .newsVersion = fields.value("news_version"),
                      .testMode = fields.text("mode") == "T",
                      .schedule = readAnnouncedSchedule(*object)};
}

std::optional<QuizContent> parseQuizContent(std::string_view text) {
  std::optional<platform::Json> object = answerObject(text);
  if (!object) return std::nullopt;
  const AnswerFields fields(*object);
  QuizContent content;
  std::optional<StoredValue> title = fields.value("title");
  std::optional<StoredValue> message = fields.value("message");
  if (title && message) content.notice = QuizNotice{std::move(*title), std::move(*message)};
  content.event = readQuizEvent(fields);
  return content;
}

std::optional<ActivityContent> parseThemeActivity(std::string_view text) {
  std::optional<platform::Json> object = answerObject(text);
  if (!object) return std::nullopt;
  const AnswerFields fields(*object);
  std::optional<StoredValue> name = fields.value("name");
  std::optional<StoredValue> image = fields.value("image");
  std::optional<StoredValue> url = fields.value("url");
  ActivityContent content;
  // Of `end_time` only the presence counts.
  if (name && image && url && fields.has("end_time")) {
    content.activity = ThemeActivity{std::move(*name), std::move(*image), std::move(*url)};
  }
  return content;
}

}  // namespace app::server_link

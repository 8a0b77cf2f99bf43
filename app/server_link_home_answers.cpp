// Readers of the home scene's three sync answers: data versions, quiz event, theme activity.
#include "app/module/mod_schedule_text.h"
#include "app/server_link_answers.h"
#include "app/server_link_fields.h"
#include "app/server_link_schedule_answer.h"

namespace app::server_link {

namespace {

// The quiz event when every one of its fields is there as text and both times can be read.
std::optional<QuizEvent> readQuizEvent(AnswerFields& fields) {
  QuizEvent event;
  const std::array<std::pair<const char*, std::string*>, 7> texts{{
      {"name", &event.name},
      {"description", &event.description},
      {"image_1", &event.images[0]},
      {"image_2", &event.images[1]},
      {"image_3", &event.images[2]},
      {"image_4", &event.images[3]},
      {"answer", &event.answer},
  }};
  for (const auto& [key, target] : texts) {
    std::optional<std::string> value = fields.text(key);
    if (!value) return std::nullopt;
    *target = std::move(*value);
  }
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
  AnswerFields fields(*object);
  DataVersions versions{.activityVersion = fields.numberOrText("activity_version"),
                        .newsVersion = fields.numberOrText("news_version")};
  if (fields.wrongType()) return std::nullopt;
  // Any `mode` but the text "T", of whatever type, switches the test mode off.
  versions.testMode = fields.text("mode") == "T";
  versions.schedule = readAnnouncedSchedule(*object);
  return versions;
}

std::optional<QuizContent> parseQuizContent(std::string_view text) {
  std::optional<platform::Json> object = answerObject(text);
  if (!object) return std::nullopt;
  // Fields of another type count as missing: the notice or the event is then not present.
  AnswerFields fields(*object);
  QuizContent content;
  std::optional<std::string> title = fields.text("title");
  std::optional<std::string> message = fields.text("message");
  if (title && message) content.notice = QuizNotice{*title, *message};
  content.event = readQuizEvent(fields);
  return content;
}

std::optional<ActivityContent> parseThemeActivity(std::string_view text) {
  std::optional<platform::Json> object = answerObject(text);
  if (!object) return std::nullopt;
  AnswerFields fields(*object);
  std::optional<std::string> name = fields.text("name");
  std::optional<std::string> image = fields.text("image");
  std::optional<std::string> url = fields.text("url");
  if (fields.wrongType()) return std::nullopt;
  ActivityContent content;
  // Of `end_time` only the presence counts.
  if (name && image && url && fields.has("end_time")) {
    content.activity = ThemeActivity{*name, *image, *url};
  }
  return content;
}

}  // namespace app::server_link

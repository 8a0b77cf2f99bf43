// Readers of the advertising page, the video lists and the lottery entry answers.
#include "app/server_link_answers.h"
#include "app/server_link_fields.h"
#include "app/server_link_files.h"
#include "platform/core/system.h"

namespace app::server_link {

namespace {

// The exact texts the protocol compares answers with.
constexpr std::string_view kNoBanner = "{}";
constexpr std::string_view kNoVideos = "[]";
constexpr std::string_view kAccepted = R"({"result":"S"})";

// One list item with every field of its level, or nothing.
std::optional<VideoItem> readVideoItem(const platform::Json& entry, VideoLevel level) {
  const AnswerFields fields(entry);
  VideoItem item;
  std::optional<std::string> name = fields.text("name");
  std::optional<std::string> image = fields.text("image");
  if (!name || !image) return std::nullopt;
  item.name = std::move(*name);
  item.image = std::move(*image);
  if (level == VideoLevel::third) {
    std::optional<std::string> url = fields.text("url");
    if (!url) return std::nullopt;
    item.url = std::move(*url);
  } else {
    std::optional<StoredValue> id = fields.numberOrText("id");
    // The id names the thumbnail's file; one that is not a plain file name as it stands skips
    // its item rather than be made into a name another id may have too.
    if (!id || !makesPlainName(*id)) return std::nullopt;
    item.id = std::move(*id);
  }
  return item;
}

}  // namespace

std::optional<AdPage> parseAdPage(std::string_view text) {
  if (text == kNoBanner) return AdPage{};
  std::optional<platform::Json> object = answerObject(text);
  if (!object) return std::nullopt;
  const AnswerFields fields(*object);
  std::optional<std::string> url = fields.text("url");
  // The banner loads the page into a web view: only a web address will do. The advertiser's
  // name only labels the banner's analytics events.
  if (!url || !platform::isWebAddress(*url)) return std::nullopt;
  return AdPage{AdBanner{*url, fields.text("title").value_or("")}};
}

VideoList parseVideoList(std::string_view text, VideoLevel level, const StoredValue& parent) {
  if (text == kNoVideos) return VideoList{.answer = VideoList::Answer::nothing};
  std::optional<platform::Json> answer = platform::parseJson(text);
  if (!answer || !answer->is_array()) return VideoList{};
  VideoList list{.answer = VideoList::Answer::items};
  int position = 0;
  for (const platform::Json& entry : *answer) {
    ++position;
    std::optional<VideoItem> item = readVideoItem(entry, level);
    if (!item) continue;
    item->position = position;
    item->thumbnailFile =
        thumbnailFile(level, level == VideoLevel::third ? parent : item->id, item->position);
    list.items.push_back(std::move(*item));
  }
  return list;
}

LotteryOutcome parseLotteryAnswer(std::string_view text) {
  return text == kAccepted ? LotteryOutcome::accepted : LotteryOutcome::refused;
}

}  // namespace app::server_link

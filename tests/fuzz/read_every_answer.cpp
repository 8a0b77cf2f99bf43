/*
 * Feeds one text to each answer reader in turn and checks the results the app builds on, chiefly
 * that file names made from server data stay plain names. A text a reader refuses is no failure;
 * only a bad result is.
 */
#include "tests/fuzz/read_every_answer.h"

#include "app/server_link_answers.h"
#include "app/server_link_files.h"
#include "platform/core/files.h"

namespace fuzzing {

namespace {

using namespace app::server_link;

bool listHolds(const VideoList& list) {
  // Positions count the answer's array, so they rise but may skip the items left out.
  int position = 0;
  // Starting from 0 forces the first position to be at least 1; positions 2, 3 pass, but 2, 2 do
  // not.
  for (const VideoItem& item : list.items) {
    if (item.position <= position || !platform::Files::isPlainName(item.thumbnailFile)) {
      return false;
    }
    position = item.position;
  }
  // An answer of items may still hold an empty list, but the other kinds must carry none.
  return list.answer == VideoList::Answer::items || list.items.empty();
}

bool versionsHold(const std::optional<DataVersions>& versions) {
  if (!versions || !versions->activityVersion) return true;
  return platform::Files::isPlainName(activityPictureFile(*versions->activityVersion));
}

}  // namespace

bool readEveryAnswer(std::string_view text) {
  bool holds = versionsHold(parseDataVersions(text));
  if (auto quiz = parseQuizContent(text); quiz && quiz->event) {
    holds = holds && platform::Files::isPlainName(
                         quizPictureFile(static_cast<double>(quiz->event->start), 4));
  }
  // These two results are not checked; the calls only have to survive the text.
  parseThemeActivity(text);
  parseAdPage(text);
  for (auto level : {VideoLevel::first, VideoLevel::second, VideoLevel::third}) {
    // The raw text also serves as the parent's id, so hostile ids reach the file names.
    holds = holds && listHolds(parseVideoList(text, level, app::StoredValue(std::string(text))));
  }
  const bool accepted = parseLotteryAnswer(text) == LotteryOutcome::accepted;
  return holds && accepted == (text == R"({"result":"S"})");
}

}  // namespace fuzzing

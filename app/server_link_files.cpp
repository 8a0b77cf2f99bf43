/*
 * Builds the names of the temporary picture files from server values. Each value is reduced by
 * plainFileName before the fixed prefix or suffix is joined on, and makesPlainName uses the same
 * reduction as a test, by which the list reader skips an item instead of renaming its file.
 */
#include "app/server_link_files.h"

#include <array>
#include <string_view>

#include "app/stored_value_number.h"
#include "platform/core/files.h"

namespace app::server_link {

namespace {

std::string plainPart(const StoredValue& value) {
  return platform::Files::plainFileName(valueText(value));
}

}  // namespace

bool makesPlainName(const StoredValue& value) {
  const std::string text = valueText(value);
  return platform::Files::plainFileName(text) == text;
}

std::string activityPictureFile(const StoredValue& activityVersion) {
  return plainPart(activityVersion) + "image.png";
}

std::string quizPictureFile(const StoredValue& checkInId, int picture) {
  return plainPart(checkInId) + "_" + std::to_string(picture) + ".png";
}

std::string thumbnailFile(VideoLevel level, const StoredValue& id, int position) {
  static constexpr std::array<std::string_view, 3> kPrefixes{"video_first_", "video_second_",
                                                             "video_third_"};
  // VideoLevel counts from 1, so level 2 takes index 1, "video_second_".
  std::string name(kPrefixes[static_cast<std::size_t>(level) - 1]);
  name += plainPart(id);
  // Level 3 is given the parent's id, which its whole list shares, so the position tells the items
  // apart.
  if (level == VideoLevel::third) name += std::to_string(position);
  return name + ".png";
}

}  // namespace app::server_link

// The temporary files the server's pictures are downloaded to. Their names are built from
// server text (a version, an event's opening time, an id), which is first reduced to a plain
// file name, so that a server value can never reach another folder. Ordinary values keep
// their usual names: "0image.png", "1409500800_2.png", "video_third_123.png".
#pragma once

#include <string>

#include "app/server_link_answers.h"
#include "app/stored_value.h"

namespace app::server_link {

// Whether the text of `value` is a plain file name as it stands (so a list item's id names
// its thumbnail without being changed into another item's name).
bool makesPlainName(const StoredValue& value);

// `activity_version` followed by "image.png".
std::string activityPictureFile(const StoredValue& activityVersion);
// `checkIn_id` followed by "_1.png" .. "_4.png", for picture 1..4.
std::string quizPictureFile(const StoredValue& checkInId, int picture);
// "video_first_" id, "video_second_" id, or "video_third_" parent id and position; ".png".
std::string thumbnailFile(VideoLevel level, const StoredValue& id, int position);

}  // namespace app::server_link

// Reader of the optional group `schedule` of the data versions answer.
#pragma once

#include <optional>

#include "app/server_link_answers.h"
#include "platform/core/json.h"

namespace app::server_link {

// Nothing when the answer sends no group (absent or null); else the checked week or the
// reason it is ignored.
std::optional<AnnouncedSchedule> readAnnouncedSchedule(const platform::Json& answer);

}  // namespace app::server_link

/*
 * Reads the optional `schedule` group of an answer into a week, or into the reason it cannot be
 * used. `readAnnouncedSchedule` finds the group, `readWeek` collects its fields and stops at the
 * first bad one, and `weekProblem` then judges the week as a whole. A week is handed on only when
 * both stages pass.
 */
#include "app/server_link_schedule_answer.h"

#include <array>
#include <cstdint>
#include <string>

#include "app/module/mod_schedule_text.h"
#include "app/schedule_keys.h"

namespace app::server_link {

namespace {

using mod_schedule::WallSeconds;

// Whole seconds, sent as a JSON integer or as digit text.
std::optional<WallSeconds> seconds(const platform::Json& field) {
  // Tested before the signed case because an unsigned number also counts as an integer, and one
  // too large for a signed 64-bit value would be changed by that conversion. 2147483647 is
  // accepted, 2147483648 is not.
  if (field.is_number_unsigned()) {
    const auto value = field.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
    return static_cast<WallSeconds>(value);
  }
  if (field.is_number_integer()) {
    const auto value = field.get<std::int64_t>();
    // Negative numbers end here. A number with a fraction part, such as 3600.0, is neither kind of
    // integer and falls through to nothing.
    if (value < 0 || value > INT32_MAX) return std::nullopt;
    return value;
  }
  if (field.is_string()) return mod_schedule::readSeconds(field.get_ref<const std::string&>());
  return std::nullopt;
}

// Treats a null field as absent. The pointer leads into `group`, so it is valid only while that
// object lives unchanged.
const platform::Json* member(const platform::Json& group, const char* key) {
  auto found = group.find(key);
  return found == group.end() || found->is_null() ? nullptr : &*found;
}

// The week's fields, or the first that is missing or of the wrong kind.
AnnouncedSchedule readWeek(const platform::Json& group) {
  constexpr auto& airings = schedule_keys::airingStarts;
  const auto& breaks = schedule_keys::adBreaks;
  // The ad breaks come first and the show length last; the loop that fills the week relies on this
  // order.
  static constexpr std::array<const char*, 5> spans = {breaks[0], breaks[1], breaks[2], breaks[3],
                                                       schedule_keys::showLength};
  mod_schedule::Week week;
  for (std::size_t k = 0; k < airings.size(); ++k) {
    const platform::Json* field = member(group, airings[k]);
    if (field == nullptr || !field->is_string()) {
      return {.week = std::nullopt,
              .problem = std::string(airings[k]) + " is missing or not a text"};
    }
    // Only the JSON type is checked here; the text is kept as sent.
    week.airingStarts[k] = field->get<std::string>();
  }
  for (std::size_t j = 0; j < spans.size(); ++j) {
    const platform::Json* field = member(group, spans[j]);
    const std::optional<WallSeconds> value = field ? seconds(*field) : std::nullopt;
    // Covers an absent or null field as well as a negative, oversized or unreadable one, so all of
    // these share one message.
    if (!value) {
      return {.week = std::nullopt,
              .problem = std::string(spans[j]) + " is missing or not whole seconds"};
    }
    (j < week.adBreaks.size() ? week.adBreaks[j] : week.showLength) = *value;
  }
  return {.week = week, .problem = {}};
}

}  // namespace

std::optional<AnnouncedSchedule> readAnnouncedSchedule(const platform::Json& answer) {
  const platform::Json* group = answer.is_object() ? member(answer, "schedule") : nullptr;
  if (group == nullptr) return std::nullopt;
  if (!group->is_object())
    return AnnouncedSchedule{.week = std::nullopt, .problem = "not an object"};
  AnnouncedSchedule announced = readWeek(*group);
  if (announced.week) {
    // A week that fails this check is replaced by its problem, so no caller gets an unsound week
    // together with a reason.
    if (auto problem = mod_schedule::weekProblem(*announced.week)) {
      announced = {.week = std::nullopt, .problem = *problem};
    }
  }
  return announced;
}

}  // namespace app::server_link

// The week announced in the data versions answer: taken whole when every field is there and
// sound, ignored whole with a reason otherwise.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/server_link_answers.h"
#include "platform/core/json.h"

namespace app::server_link {
namespace {

// A week that is accepted as it stands. The cases below each change a few of its fields, so a
// refusal can be put down to that change.
platform::Json soundGroup() {
  return {{"premiere_time", "2026-12-26T18:00:00"},
          {"rebroadcast1_time", "2026-12-27T10:00:00"},
          {"rebroadcast2_time", "2026-12-27T18:00:00"},
          {"advertising1_time", 720},
          {"advertising2_time", 1440},
          {"advertising3_time", 2160},
          {"advertising4_time", 2880},
          {"TVshow_time", 3600}};
}

// One change to the sound week and the outcome expected of it.
struct GroupCase {
  const char* what;
  platform::Json change;  // merged into the sound group; a null member removes the field
  const char* problem;    // a part of the reason, or "" when the week is taken
};

// Puts the group into an otherwise valid answer and sends it through the parser as text, as it
// would arrive from a server. No value means the answer held no schedule; a schedule that was
// refused still comes back, without a week but with its problem.
std::optional<AnnouncedSchedule> announced(const platform::Json& group) {
  platform::Json answer = {{"activity_version", 1}, {"news_version", 1}, {"mode", "F"}};
  answer["schedule"] = group;
  auto versions = parseDataVersions(answer.dump());
  EXPECT_TRUE(versions.has_value());
  return versions ? versions->schedule : std::nullopt;
}

class AnnouncedScheduleTest : public testing::TestWithParam<GroupCase> {};

TEST_P(AnnouncedScheduleTest, IsTakenOnlyWhenSound) {
  platform::Json group = soundGroup();
  // A JSON merge patch replaces the fields it names, removes those set to null and keeps the rest.
  // An empty object therefore leaves the week sound.
  group.merge_patch(GetParam().change);
  const auto schedule = announced(group);
  // Even a refused group must be reported as present, or its reason would be lost.
  ASSERT_TRUE(schedule.has_value());
  const std::string expected = GetParam().problem;
  if (expected.empty()) {
    ASSERT_TRUE(schedule->week.has_value()) << schedule->problem;
  } else {
    EXPECT_FALSE(schedule->week.has_value());
    // Only the field's name is looked for, so the wording of the reason may change without
    // breaking the cases.
    EXPECT_NE(schedule->problem.find(expected), std::string::npos) << schedule->problem;
  }
}

// The cases sit on both sides of each limit. A show lasts 600 to 21600 seconds. An airing may
// start just as the one before ends, 10:00 + 3600 s = 11:00, but not at 10:30. The last airing may
// start exactly 7 days after the premiere, not a second later. Offsets must rise strictly and stay
// below the length, so 3600 in a show of 3600 is refused. At 599 seconds the offsets from 720 on
// do not fit either, yet the reason must name TVshow_time.
INSTANTIATE_TEST_SUITE_P(
    Groups, AnnouncedScheduleTest,
    testing::Values(
        GroupCase{"sound", platform::Json::object(), ""},
        GroupCase{
            "offsets as digit text", {{"advertising1_time", "720"}, {"TVshow_time", "3600"}}, ""},
        GroupCase{"shortest show",
                  {{"advertising1_time", 60},
                   {"advertising2_time", 120},
                   {"advertising3_time", 180},
                   {"advertising4_time", 240},
                   {"TVshow_time", 600}},
                  ""},
        GroupCase{"longest show, airings a day apart",
                  {{"rebroadcast1_time", "2026-12-27T18:00:00"},
                   {"rebroadcast2_time", "2026-12-28T18:00:00"},
                   {"TVshow_time", 21600}},
                  ""},
        GroupCase{"airings back to back", {{"rebroadcast2_time", "2026-12-27T11:00:00"}}, ""},
        GroupCase{"premiere missing", {{"premiere_time", nullptr}}, "premiere_time"},
        GroupCase{"rebroadcast 1 missing", {{"rebroadcast1_time", nullptr}}, "rebroadcast1_time"},
        GroupCase{"rebroadcast 2 missing", {{"rebroadcast2_time", nullptr}}, "rebroadcast2_time"},
        GroupCase{"ad break 1 missing", {{"advertising1_time", nullptr}}, "advertising1_time"},
        GroupCase{"ad break 2 missing", {{"advertising2_time", nullptr}}, "advertising2_time"},
        GroupCase{"ad break 3 missing", {{"advertising3_time", nullptr}}, "advertising3_time"},
        GroupCase{"ad break 4 missing", {{"advertising4_time", nullptr}}, "advertising4_time"},
        GroupCase{"length missing", {{"TVshow_time", nullptr}}, "TVshow_time"},
        GroupCase{"a time that is a number", {{"premiere_time", 20261226}}, "premiere_time"},
        GroupCase{
            "an unreadable time", {{"rebroadcast1_time", "Sunday morning"}}, "rebroadcast1_time"},
        GroupCase{"a fractional offset", {{"advertising2_time", 1440.5}}, "advertising2_time"},
        GroupCase{"a negative offset", {{"advertising1_time", -720}}, "advertising1_time"},
        GroupCase{"airings out of order",
                  {{"premiere_time", "2026-12-28T18:00:00"}},
                  "rebroadcast1_time"},
        GroupCase{"overlapping airings",
                  {{"rebroadcast2_time", "2026-12-27T10:30:00"}},
                  "rebroadcast2_time"},
        GroupCase{"offsets out of order", {{"advertising2_time", 700}}, "advertising2_time"},
        GroupCase{"two equal offsets", {{"advertising3_time", 1440}}, "advertising3_time"},
        GroupCase{"an offset at the end", {{"advertising4_time", 3600}}, "advertising4_time"},
        GroupCase{"a zone offset after the seconds",
                  {{"rebroadcast1_time", "2026-12-27T10:00:00+09:00"}},
                  "rebroadcast1_time"},
        GroupCase{"February 30", {{"premiere_time", "2027-02-30T18:00:00"}}, "premiere_time"},
        GroupCase{"hour 42", {{"rebroadcast2_time", "2026-12-27T42:00:00"}}, "rebroadcast2_time"},
        GroupCase{"airings 7 days apart",
                  {{"rebroadcast1_time", "2027-01-01T10:00:00"},
                   {"rebroadcast2_time", "2027-01-02T18:00:00"}},
                  ""},
        GroupCase{"airings more than 7 days apart",
                  {{"rebroadcast1_time", "2027-01-01T10:00:00"},
                   {"rebroadcast2_time", "2027-01-02T18:00:01"}},
                  "rebroadcast2_time"},
        GroupCase{"a show too short", {{"TVshow_time", 599}}, "TVshow_time"},
        GroupCase{"a show too long", {{"TVshow_time", 21601}}, "TVshow_time"}),
    [](const testing::TestParamInfo<GroupCase>& param) {
      // GoogleTest takes only letters, digits and underscores in these names, so the rest is
      // dropped: "hour 42" becomes "hour42". Names must also be unique, so two cases may not
      // differ in spaces or punctuation alone.
      std::string name;
      for (const char* c = param.param.what; *c != '\0'; ++c) {
        // The cast is needed because isalnum is undefined for a negative char other than EOF.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST(AnnouncedSchedule, NoGroupChangesNothingAndAGroupOfAnotherKindIsIgnored) {
  auto versions = parseDataVersions(R"({"activity_version":1,"news_version":1,"mode":"T"})");
  ASSERT_TRUE(versions.has_value());
  EXPECT_FALSE(versions->schedule.has_value());
  // A null schedule counts as no schedule at all, and the answer is read without its version
  // numbers.
  versions = parseDataVersions(R"({"mode":"T","schedule":null})");
  ASSERT_TRUE(versions.has_value());
  EXPECT_FALSE(versions->schedule.has_value());
  // Text in place of the group is different: the schedule is present but holds no week, so the app
  // can tell a broken announcement from none.
  versions = parseDataVersions(R"({"mode":"T","schedule":"this week"})");
  ASSERT_TRUE(versions && versions->schedule);
  EXPECT_FALSE(versions->schedule->week.has_value());
  EXPECT_TRUE(versions->testMode) << "a broken group leaves the rest of the answer in use";
}

TEST(AnnouncedSchedule, TheWeekIsStoredInTheStoresOwnForm) {
  const auto schedule = announced(soundGroup());
  ASSERT_TRUE(schedule && schedule->week);
  // The values are keyed by the same names as the announced fields. Times gain a closing Z while
  // their hour stays as announced, 18:00 and not 10:00, and the offsets and length turn into
  // decimal text.
  const auto values = mod_schedule::weekValues(*schedule->week);
  // The count catches a field that is added or dropped, which the three samples below would not
  // show.
  EXPECT_EQ(values.size(), 8u);
  EXPECT_EQ(values.at("premiere_time"), StoredValue("2026-12-26T18:00:00Z"));
  EXPECT_EQ(values.at("advertising3_time"), StoredValue("2160"));
  EXPECT_EQ(values.at("TVshow_time"), StoredValue("3600"));
}

}  // namespace
}  // namespace app::server_link

// Time texts of the schedule: reading with carry-over and hostile input, writing, labels.
#include "app/module/mod_schedule_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace app::mod_schedule {
namespace {

// Checks how wall-clock times are read from text, written back and shown as labels. Seconds count
// from 1970-01-01 on the wall clock itself, so no time zone enters the results. A text that cannot
// be read, or a moment outside the years 0000 to 9999, gives nullopt. readTime searches loosely
// and carries fields over, while readExactTime takes only the full strict form.
constexpr WallSeconds premiere = 1409421600;  // 2014-08-30 18:00:00 on the wall clock
constexpr WallSeconds hour = 3600;

// Names each row of a table after its `name`, so that a failing row says what broke.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& row) {
  // GoogleTest needs these names to be unique within a suite and made of letters, digits and
  // underscores, so a row's name cannot contain spaces.
  return row.param.name;
}

// expected is nullopt where the text must not yield a time. The loose and the exact reader both
// take their rows in this form.
struct ReadCase {
  const char* name;
  std::string text;
  std::optional<WallSeconds> expected;
};

class ScheduleReadTimeTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ScheduleReadTimeTest, Reads) {
  EXPECT_EQ(readTime(GetParam().text), GetParam().expected);
}

// Fields out of range carry over: 2014-09-31 becomes 10-01, and month 0 of 2015 becomes December
// 2014. The first complete stretch wins and text around it is skipped. In
// "12-2014-08-30T18:00:00Z" the try from 12 fails at the dash after 08, so the search starts again
// at 2014. Extra leading zeros are harmless, but 9223372036854775807 hours gives nullopt, because
// multiplying by 3600 exceeds 64 bits. So does a carry past the end of 9999.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScheduleReadTimeTest,
    testing::Values(
        ReadCase{"Stored", "2014-08-30T18:00:00Z", premiere},
        ReadCase{"WithoutZ", "2014-08-30T18:00:00", premiere},
        ReadCase{"NoLeadingZeros", "2014-8-30T18:0:0Z", premiere},
        ReadCase{"ManyLeadingZeros", "0002014-0008-0030T0018:00:000000000000000000000Z", premiere},
        ReadCase{"TextBefore", "x2014-08-30T18:00:00.000Z", premiere},
        ReadCase{"TextAround", "starts 2014-08-30T18:00:00Z, be there", premiere},
        ReadCase{"FirstOfTwo", "2014-08-30T18:00:00Z 2015-01-01T00:00:00Z", premiere},
        ReadCase{"BrokenStretchFirst", "2014-08-30 17:00:00 2014-08-30T18:00:00Z", premiere},
        ReadCase{"RestartsAtNextRun", "12-2014-08-30T18:00:00Z", premiere},
        ReadCase{"Day31Of30DayMonth", "2014-09-31T00:00:00Z", 1412121600},
        ReadCase{"Minute60", "2014-08-30T17:60:00Z", premiere},
        ReadCase{"Second3600", "2014-08-30T17:00:3600Z", premiere},
        ReadCase{"Hour24AtYearEnd", "2014-12-31T24:00:00Z", 1420070400},
        ReadCase{"Month13", "2014-13-01T00:00:00Z", 1420070400},
        ReadCase{"Month0", "2015-00-01T00:00:00Z", 1417392000},
        ReadCase{"Day0", "2015-01-00T00:00:00Z", 1419984000},
        ReadCase{"LeapDay2016", "2016-02-29T00:00:00Z", 1456704000},
        ReadCase{"LeapDay2000", "2000-02-29T00:00:00Z", 951782400},
        ReadCase{"NoLeapDay1900", "1900-02-29T00:00:00Z", -2203891200},
        ReadCase{"NoLeapDay2015", "2015-02-29T00:00:00Z", 1425168000},
        ReadCase{"BeforeEpoch", "1969-12-31T23:59:59Z", -1},
        ReadCase{"CalendarStart", "0000-01-01T00:00:00Z", earliestWallSeconds},
        ReadCase{"CalendarEnd", "9999-12-31T23:59:59Z", latestWallSeconds},
        ReadCase{"Empty", "", std::nullopt}, ReadCase{"NoDigits", "no time here", std::nullopt},
        ReadCase{"DateOnly", "2014-08-30", std::nullopt},
        ReadCase{"NoSeconds", "2014-08-30T18:00Z", std::nullopt},
        ReadCase{"EmptySeconds", "2014-08-30T18:00:Z", std::nullopt},
        ReadCase{"SpaceForT", "2014-08-30 18:00:00", std::nullopt},
        ReadCase{"LowerCaseT", "2014-08-30t18:00:00", std::nullopt},
        ReadCase{"Slashes", "2014/08/30T18:00:00", std::nullopt},
        ReadCase{"NoYear", "-08-30T18:00:00", std::nullopt},
        ReadCase{"PastCalendarEnd", "9999-12-31T23:59:60Z", std::nullopt},
        ReadCase{"FiveDigitYear", "10000-01-01T00:00:00Z", std::nullopt},
        ReadCase{"YearOverflows", "99999999999999999999-01-01T00:00:00Z", std::nullopt},
        ReadCase{"SecondsOverflow", "2014-08-30T18:00:123456789012345678901234567890Z",
                 std::nullopt},
        ReadCase{"HourTimesUnitOverflows", "2014-08-30T9223372036854775807:00:00", std::nullopt},
        ReadCase{"MonthTimesYearOverflows", "2014-9223372036854775807-01T00:00:00", std::nullopt}),
    caseName<ReadCase>);

class ScheduleReadExactTimeTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ScheduleReadExactTimeTest, ReadsOnlyTheWholeFormWithFieldsInRange) {
  EXPECT_EQ(readExactTime(GetParam().text), GetParam().expected);
}

// Only the final Z is optional. Fields that would need a carry are refused, so 17:60, which
// readTime takes as 18:00, gives nullopt here. A zone offset such as +09:00 is refused as well,
// not ignored.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScheduleReadExactTimeTest,
    testing::Values(ReadCase{"Stored", "2014-08-30T18:00:00Z", premiere},
                    ReadCase{"WithoutZ", "2014-08-30T18:00:00", premiere},
                    ReadCase{"LastSecondOfLeapDay", "2016-02-29T23:59:59", 1456790399},
                    ReadCase{"ZoneOffset", "2014-08-30T18:00:00+09:00", std::nullopt},
                    ReadCase{"Fraction", "2014-08-30T18:00:00.000Z", std::nullopt},
                    ReadCase{"TwoZs", "2014-08-30T18:00:00ZZ", std::nullopt},
                    ReadCase{"TextBefore", "x2014-08-30T18:00:00Z", std::nullopt},
                    ReadCase{"SpaceAfter", "2014-08-30T18:00:00 ", std::nullopt},
                    ReadCase{"NoLeadingZeros", "2014-8-30T18:0:0Z", std::nullopt},
                    ReadCase{"February30", "2014-02-30T18:00:00", std::nullopt},
                    ReadCase{"NoLeapDay2015", "2015-02-29T18:00:00", std::nullopt},
                    ReadCase{"Month13", "2014-13-01T18:00:00", std::nullopt},
                    ReadCase{"Day0", "2014-08-00T18:00:00", std::nullopt},
                    ReadCase{"Hour42", "2014-08-30T42:00:00", std::nullopt},
                    ReadCase{"Hour24", "2014-08-30T24:00:00", std::nullopt},
                    ReadCase{"Minute60", "2014-08-30T17:60:00", std::nullopt},
                    ReadCase{"Second60", "2014-08-30T17:59:60", std::nullopt}),
    caseName<ReadCase>);

TEST(ScheduleTimeTextTest, WritesTheStoresOwnFormThatReadsBackExactly) {
  EXPECT_EQ(timeText(premiere + 59), "2014-08-30T18:00:59Z");
  // The first second of year 0000 checks that the year is written with all its leading zeros,
  // which the exact reader demands.
  EXPECT_EQ(readExactTime(timeText(earliestWallSeconds)), earliestWallSeconds);
}

// Each "1-1-1T1:" looks like a time up to the minute, then meets a dash where a colon must stand.
// Ten thousand of them make 80,000 characters of failed starts, which would show up a search whose
// call depth or time grew steeply with its failures.
TEST(ScheduleTimeSearchTest, FindsTheStretchAfterALongRunOfNearMisses) {
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "1-1-1T1:";
  EXPECT_EQ(readTime(text), std::nullopt);
  EXPECT_EQ(readTime(text + " 2014-08-30T18:00:00Z"), premiere);
}

// A date is its midnight in wall-clock seconds: 1409421600 less 18 hours is 1409356800, and the
// next date adds 86400. Before 1970 the rounding has to go down, so noon on 1969-12-31, which is
// -43200, gives -86400 and not 0.
TEST(ScheduleReadDateTest, DropsTheTimeAndStepsToTheNextDate) {
  EXPECT_EQ(readDate("2014-08-30T18:00:00Z"), 1409356800);
  EXPECT_EQ(readNextDate("2014-08-30T18:00:00Z"), 1409443200);
  EXPECT_EQ(readNextDate("2014-12-31T20:00:00Z"), 1420070400);
  EXPECT_EQ(readNextDate("2016-02-28T23:59:59Z"), 1456704000);
  EXPECT_EQ(readDate("1969-12-31T12:00:00Z"), -86400);
  EXPECT_EQ(readDate("2014-08-30"), std::nullopt);
  EXPECT_EQ(readNextDate("no time"), std::nullopt);
}

TEST(ScheduleReadSecondsTest, AcceptsDigitTextOnly) {
  EXPECT_EQ(readSeconds("720"), 720);
  EXPECT_EQ(readSeconds("0"), 0);
  EXPECT_EQ(readSeconds("0003600"), 3600);
  // "999999999999" would fit in 64 bits and is still refused, so there is an upper limit besides
  // the check for digits.
  for (const char* bad :
       {"", "-5", " 720", "720 ", "12a", "7.5", "99999999999999999999", "999999999999"}) {
    EXPECT_EQ(readSeconds(bad), std::nullopt) << bad;
  }
}

struct WriteCase {
  const char* name;
  std::int64_t year, month, day, hour, minute;
  std::optional<std::string> expected;
};

class ScheduleWriteTimeTest : public testing::TestWithParam<WriteCase> {};

TEST_P(ScheduleWriteTimeTest, Writes) {
  const WriteCase& c = GetParam();
  EXPECT_EQ(writeTime(c.year, c.month, c.day, c.hour, c.minute), c.expected);
}

// With these extremes plain arithmetic overflows, for example biggest minutes times 60, and the
// result has to be nullopt, not a wrapped date.
constexpr std::int64_t biggest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

// Fields carry over as in reading: minute -1 of 2014-01-01 becomes 2013-12-31 23:59, and
// 2014-02-30 runs two days past a 28-day February to 03-02. Seconds are not passed in and come out
// as 00.
INSTANTIATE_TEST_SUITE_P(
    Fields, ScheduleWriteTimeTest,
    testing::Values(WriteCase{"InRange", 2014, 12, 1, 8, 5, "2014-12-01T08:05:00Z"},
                    WriteCase{"Day31Of30DayMonth", 2014, 9, 31, 20, 0, "2014-10-01T20:00:00Z"},
                    WriteCase{"February30", 2014, 2, 30, 9, 0, "2014-03-02T09:00:00Z"},
                    WriteCase{"Minute60", 2014, 8, 30, 18, 60, "2014-08-30T19:00:00Z"},
                    WriteCase{"IntoNextYear", 2014, 12, 31, 23, 60, "2015-01-01T00:00:00Z"},
                    WriteCase{"NegativeMinute", 2014, 1, 1, 0, -1, "2013-12-31T23:59:00Z"},
                    WriteCase{"SmallYear", 5, 1, 1, 0, 0, "0005-01-01T00:00:00Z"},
                    WriteCase{"PastCalendar", 10000, 1, 1, 0, 0, std::nullopt},
                    WriteCase{"BeforeCalendar", -1, 12, 31, 0, 0, std::nullopt},
                    WriteCase{"HugeYear", biggest, 1, 1, 0, 0, std::nullopt},
                    WriteCase{"HugeNegativeMonth", 2014, smallest, 1, 0, 0, std::nullopt},
                    WriteCase{"HugeMinute", 2014, 1, 1, 0, biggest, std::nullopt}),
    caseName<WriteCase>);

TEST(ScheduleWriteTimeRoundTripTest, WrittenTextReadsBackAsTheSameMoment) {
  // February 30 carries to March 2 and 75 minutes carry into the hour, which gives 10:15.
  const auto text = writeTime(2014, 2, 30, 9, 75);
  // Ends the test before the dereference below if nothing was written.
  ASSERT_TRUE(text);
  EXPECT_EQ(readTime(*text), readTime("2014-03-02T10:15:00Z"));
}

// Hours 0 and 12 both show as 12: 00:05 is 上午 12:05 and 12:05 is 下午 12:05, while 18:00 becomes 下午
// 06:00. The 1969 row has a negative day count, where a plain remainder by 7 could give a negative
// weekday.
TEST(ScheduleShowTimeLabelTest, WritesDateWeekdayHalfDayAndTwelveHourClock) {
  const std::pair<const char*, const char*> cases[] = {
      {"2014-08-30T18:00:00Z", "08/30 (六) 下午 06:00"},
      {"2014-08-31T10:00:00Z", "08/31 (日) 上午 10:00"},
      {"2014-09-01T00:05:00Z", "09/01 (一) 上午 12:05"},
      {"2014-09-02T11:59:00Z", "09/02 (二) 上午 11:59"},
      {"2014-09-03T12:05:00Z", "09/03 (三) 下午 12:05"},
      {"2014-09-04T23:59:00Z", "09/04 (四) 下午 11:59"},
      {"2014-09-05T01:00:00Z", "09/05 (五) 上午 01:00"},
      {"1969-12-31T12:00:00Z", "12/31 (三) 下午 12:00"},
  };
  for (const auto& [text, label] : cases) EXPECT_EQ(showTimeLabel(text), label) << text;
  EXPECT_EQ(showTimeLabel("18:00"), std::nullopt);
}

TEST(ScheduleClockTextTest, WritesDateAndTimeWithSlashesOrDashes) {
  EXPECT_EQ(dateText(premiere), "2014/08/30");
  // 18:00 plus 9 hours is 03:00 on the next date, and 61 seconds more make 03:01:01.
  EXPECT_EQ(clockText(premiere + 9 * hour + 61), "2014-08-31 03:01:01");
  EXPECT_EQ(clockText(earliestWallSeconds), "0000-01-01 00:00:00");
}

}  // namespace
}  // namespace app::mod_schedule

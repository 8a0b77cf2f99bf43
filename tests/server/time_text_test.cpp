// Taipei time texts and the relative times of content files.
#include "server/time_text.h"

#include "app/taipei_clock.h"

#include <gtest/gtest.h>

namespace server {
namespace {

// 2024-03-01T00:30:00 in Taipei is 2024-02-29T16:30:00 UTC.
constexpr WallSeconds kMarchFirstTaipei = 1709224200;

TEST(TaipeiTimeText, WritesTaipeiFieldsAcrossTheUtcDateLine) {
  EXPECT_EQ(taipeiTimeText(kMarchFirstTaipei), "2024-03-01T00:30:00");
  EXPECT_EQ(taipeiTimeText(0), "1970-01-01T08:00:00");
  // The offset is 28800 seconds, as time 0 reads 08:00, so this is -28801, one second before
  // midnight of 1970-01-01 in Taipei. A negative time has to round down to the earlier day, not
  // toward zero.
  EXPECT_EQ(taipeiTimeText(-app::taipei.offsetSeconds - 1), "1969-12-31T23:59:59");
}

TEST(TaipeiTimeText, ReadsWhatItWrites) {
  // The last value is 2024-12-31T23:59:59 in Taipei, one second before the year turns.
  for (WallSeconds t : {WallSeconds{0}, kMarchFirstTaipei, WallSeconds{1735660800 - 1}}) {
    EXPECT_EQ(readTaipeiTimeText(taipeiTimeText(t)), t) << t;
  }
  // A closing Z does not make the text UTC: its fields are still Taipei's, or the result would be
  // 28800 seconds later.
  EXPECT_EQ(readTaipeiTimeText("2024-03-01T00:30:00Z"), kMarchFirstTaipei);
}

TEST(TaipeiTimeText, RefusesMalformedTexts) {
  // Signed fields such as +024 and -1 are as wide as proper ones, so a check of lengths alone
  // would let them through.
  for (const char* text :
       {"", "2024-03-01", "2024-02-30T00:00:00", "2024-03-01T24:00:00", "2024-03-01 00:30:00",
        "2024-3-01T00:30:00", "2024-03-01T00:30:00ZZ", "+024-03-01T00:30:00", "2024-03-01T-1:30:00",
        "2024-03-01T00:-1:00", "2024-03-01T00:30:-1"}) {
    EXPECT_FALSE(readTaipeiTimeText(text)) << text;
  }
}

TEST(TaipeiMoment, TakesTheFormsTheAppsNowTakes) {
  for (const char* text :
       {"2024-03-01 00:30", "2024-03-01 00:30:00", "2024-03-01T00:30", "2024-03-01T00:30:00",
        "2024-03-01T00:30:00Z", "2024-3-1 0:30", " 2024-03-01 00:30:0 "}) {
    EXPECT_EQ(readTaipeiMoment(text), kMarchFirstTaipei) << text;
  }
  for (const char* text : {"2024-03-01", "2024-02-30 00:30", "2024-03-01 24:00", "tomorrow"}) {
    EXPECT_FALSE(readTaipeiMoment(text)) << text;
  }
}

TEST(RelativeTime, ResolvesAgainstNowAndTheTaipeiDay) {
  // 00:30 less 1800 seconds is midnight in Taipei. In UTC it is still February 29, whose midnight
  // lies 16 hours earlier.
  const WallSeconds midnight = kMarchFirstTaipei - 1800;
  struct Row {
    const char* text;
    WallSeconds expected;
  } rows[] = {
      {"now", kMarchFirstTaipei},
      {"now-1d", kMarchFirstTaipei - 86400},
      {"now+2h-30m+5s", kMarchFirstTaipei + 7200 - 1800 + 5},
      {"today", midnight},
      {"today+7d", midnight + 7 * 86400},
  };
  for (const auto& row : rows)
    EXPECT_EQ(readRelativeTime(row.text, kMarchFirstTaipei), row.expected) << row.text;
}

TEST(RelativeTime, LeavesOtherTextsAlone) {
  // The last text is well formed and is refused for its amount alone.
  for (const char* text : {"", "Now", "now+", "now+1", "now+1w", "now+-1d", "now 1d", "today1d",
                           "nowhere", "2024-03-01T00:30:00", "now+999999999d"}) {
    EXPECT_FALSE(readRelativeTime(text, kMarchFirstTaipei)) << text;
  }
}

}  // namespace
}  // namespace server

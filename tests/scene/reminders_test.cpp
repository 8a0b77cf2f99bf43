// Reminders on the headless host: set once the system's permission is allowed, none when it is
// denied, following the check-in record and the clock, delivered on virtual time, cancelled by
// the data reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "app/checkin_table.h"
#include "app/taipei_clock.h"
#include "app_fixture.h"

namespace app {
namespace {

std::vector<std::string> scheduledIds(testing::AppFixture& app) {
  std::vector<std::string> ids;
  for (const auto& n : app.engine().notifications().scheduled()) ids.push_back(n.id);
  return ids;
}

platform::Permission& permission(testing::AppFixture& app) {
  return app.engine().notifications().permission();
}

TEST(Reminders, AreSetOnceAllowedAndTheOneDueIsDeliveredOnVirtualTime) {
  testing::AppFixture app({.now = "2014-08-30 12:00:00", .offline = true});
  EXPECT_EQ(permission(app).state(), platform::PermissionState::asking);
  EXPECT_TRUE(scheduledIds(app).empty());
  ASSERT_TRUE(permission(app).answer(true));
  app.driver->frame();
  EXPECT_EQ(scheduledIds(app), (std::vector<std::string>{"airing1", "airing2", "airing3"}));

  // Moving the clock sets them again; the one whose moment is still ahead stays.
  app.driver->setNow(*platform::readMoment("2014-08-30 17:49:58", app::taipei));
  app.driver->wait(1000);
  EXPECT_EQ(scheduledIds(app).size(), 3u);
  app.driver->wait(2000);
  const auto& delivered = app.engine().notifications().delivered();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].id, "airing1");
  EXPECT_EQ(delivered[0].title, "佐比週末秀");
  EXPECT_EQ(scheduledIds(app), (std::vector<std::string>{"airing2", "airing3"}));

  // The clock set back before it: the reminder is set again.
  app.driver->setNow(*platform::readMoment("2014-08-30 17:00:00", app::taipei));
  app.driver->wait(100);
  EXPECT_EQ(scheduledIds(app), (std::vector<std::string>{"airing1", "airing2", "airing3"}));
}

TEST(Reminders, ADenialSetsNoneAndIsNeverAskedAgain) {
  testing::AppFixture app({.now = "2014-08-30 12:00:00", .offline = true});
  ASSERT_TRUE(permission(app).answer(false));
  app.driver->wait(100);
  EXPECT_TRUE(scheduledIds(app).empty());
  app.restart({.now = "2014-08-30 12:00:00", .offline = true});
  EXPECT_EQ(permission(app).state(), platform::PermissionState::denied);
  EXPECT_FALSE(permission(app).answer(true)) << "no prompt opens again";
  app.driver->wait(100);
  EXPECT_TRUE(scheduledIds(app).empty());
}

TEST(Reminders, ADayWhoseTaskIsDoneLosesItsReminderAndTheDataResetCancelsAll) {
  testing::AppFixture app({.now = "2014-08-27 10:00:00", .offline = true});  // day 19
  ASSERT_TRUE(permission(app).answer(true));
  app.driver->frame();
  EXPECT_EQ(scheduledIds(app), (std::vector<std::string>{"checkIn19", "checkIn20", "checkIn21",
                                                         "airing1", "airing2", "airing3"}));
  App& a = appOf(app.engine());
  CheckInTable days = CheckInTable::read(a.preference);
  days.record(19);
  days.save(a.preference);
  app.driver->frame();
  EXPECT_EQ(scheduledIds(app).front(), "checkIn20");

  a.gotoScene("setting.main_setting");
  app.driver->wait(700);
  ASSERT_TRUE(app.driver->tap("button_reset"));
  app.driver->wait(100);
  EXPECT_TRUE(scheduledIds(app).empty());
}

}  // namespace
}  // namespace app

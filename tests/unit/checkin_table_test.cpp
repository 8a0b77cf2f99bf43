// `checkIn_table` read from what the store holds, damaged or not, and recorded: a day is added
// to the entries that were readable, and nothing outside the 21 days is written.
#include "app/checkin_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/preference.h"
#include "tests/unit/preference_test_folders.h"

namespace app {
namespace {

struct Stored {
  const char* name;
  std::optional<StoredValue> value;  // none: never stored (the built-in default)
  int day;                           // the day recorded
  std::vector<int> recordedAfter;    // the days true once it is
};

StoredValue list(std::vector<StoredValue> entries) {
  return StoredValue::list(std::move(entries));
}

class CheckInTableRead : public ::testing::TestWithParam<Stored> {
 protected:
  test_support::TestFolders folders;
  platform::Files files = folders.files();
  Preference store{
      files, {"http://127.0.0.1:8080", "http://127.0.0.1:8080/banner", "http://127.0.0.1:8080/"}};
};

TEST_P(CheckInTableRead, RecordingADayKeepsEveryReadableEntry) {
  const Stored& c = GetParam();
  if (c.value) store.save("checkIn_table", *c.value);
  CheckInTable table = CheckInTable::read(store);
  table.record(c.day);
  table.save(store);

  const CheckInTable again = CheckInTable::read(store);
  std::vector<int> recorded;
  for (int day = 0; day <= 22; ++day) {
    if (again.recorded(day)) recorded.push_back(day);
  }
  EXPECT_EQ(recorded, c.recordedAfter);
  const StoredValue saved = *store.getValue("checkIn_table");
  EXPECT_EQ(saved.table().size(), 21U) << "always the whole list of 21";
}

INSTANTIATE_TEST_SUITE_P(
    Stores, CheckInTableRead,
    ::testing::Values(Stored{"the default", std::nullopt, 5, {5}},
                      Stored{"days already recorded", list({true, false, true}), 21, {1, 3, 21}},
                      Stored{"a short list", list({true, true}), 10, {1, 2, 10}},
                      Stored{"entries of another kind", list({1, "true", true}), 4, {3, 4}},
                      Stored{"not a list", StoredValue("garbage"), 2, {2}},
                      Stored{"a day outside the period", list({true}), 22, {1}},
                      Stored{"day zero", list({true}), 0, {1}}),
    [](const ::testing::TestParamInfo<Stored>& row) {
      std::string name = row.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

}  // namespace
}  // namespace app

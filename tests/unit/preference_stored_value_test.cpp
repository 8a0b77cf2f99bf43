// Stored values: their accessors on values of the wrong kind, and their JSON form used by
// the state dump and the flow files.
#include "app/stored_value.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using app::fromJson;
using app::StoredTable;
using app::StoredValue;
using app::toJson;
using platform::Json;

// On a const value the accessors only look: a wrong kind gives 0, false, an empty string, an empty
// table or a null pointer.
TEST(StoredValue, AccessorsOfAnotherKindAnswerEmptyValues) {
  const StoredValue text = "720";
  EXPECT_EQ(text.number(), 0);
  EXPECT_FALSE(text.boolean());
  EXPECT_TRUE(text.table().empty());
  EXPECT_EQ(text.at(1), nullptr);
  EXPECT_EQ(StoredValue(720).string(), "");
  // On a value that is not const, `table()` replaces another kind with an empty table, so the old
  // `true` is lost and the entry can be assigned.
  StoredValue becomesTable = true;
  becomesTable.table()[1.0] = "first";
  EXPECT_EQ(becomesTable, StoredValue::list({"first"}));
  EXPECT_EQ(becomesTable.at(1)->string(), "first");
  EXPECT_EQ(becomesTable.at(2), nullptr);
}

TEST(StoredValue, KindsNeverCompareEqual) {
  EXPECT_NE(StoredValue(1), StoredValue(true));
  EXPECT_NE(StoredValue(1), StoredValue("1"));
  // The two keys look alike in print, but a string key and a number key are different entries.
  EXPECT_NE(StoredValue(StoredTable{{"1", 0}}), StoredValue(StoredTable{{1.0, 0}}));
}

// Only a table whose keys run 1, 2, 3 without a gap becomes an array, and the empty table counts
// as one. Keys 1 and 3 give an object with the keys as text. Infinity turns into null, as JSON has
// no such number.
TEST(StoredValue, JsonFormOfValues) {
  StoredValue row = StoredValue::list({0, 1, 2, 0});
  struct Case {
    const char* what;
    StoredValue value;
    const char* json;
  } cases[] = {
      {"whole number", 720, "720"},
      {"fraction", 0.9, "0.9"},
      {"infinity", std::numeric_limits<double>::infinity(), "null"},
      {"string", "打卡", "\"打卡\""},
      {"boolean", false, "false"},
      {"list of lists", StoredValue::list({row, row}), "[[0,1,2,0],[0,1,2,0]]"},
      {"empty table", StoredTable{}, "[]"},
      {"keys not starting at 1", StoredTable{{2.0, true}, {3.0, false}},
       "{\"2\":true,\"3\":false}"},
      {"a gap in the keys", StoredTable{{1.0, true}, {3.0, false}}, "{\"1\":true,\"3\":false}"},
      {"fractional key", StoredTable{{0.5, "half"}}, "{\"0.5\":\"half\"}"},
      {"string keys", StoredTable{{"title", "news"}, {"1", "one"}},
       "{\"1\":\"one\",\"title\":\"news\"}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(toJson(c.value).dump(), c.json);
  }
}

// A null at any depth refuses the whole value. Object keys stay strings, so "1" does not become
// the number key 1.0, and a table with number keys written as an object does not come back the
// same.
TEST(StoredValue, ValuesFromJson) {
  struct Case {
    const char* json;
    std::optional<StoredValue> value;
  } cases[] = {
      {"12", 12},
      {"-0.25", -0.25},
      {"\"720\"", "720"},
      {"true", true},
      {"[[0,0],[1]]", StoredValue::list({StoredValue::list({0, 0}), StoredValue::list({1})})},
      {"{\"1\":\"a\",\"x\":[]}", StoredTable{{"1", "a"}, {"x", StoredTable{}}}},
      {"null", std::nullopt},
      {"[1,null]", std::nullopt},
      {"{\"a\":{\"b\":null}}", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(fromJson(Json::parse(c.json)), c.value);
  }
}

TEST(StoredValue, JsonNestedTooDeeplyGivesNoValue) {
  Json deep = 1;
  // Each pass puts one more array around the number 1, which would convert by itself, so only the
  // 40 levels explain the refusal.
  for (int level = 0; level < 40; ++level) deep = Json::array({std::move(deep)});
  EXPECT_FALSE(fromJson(deep));
}

}  // namespace

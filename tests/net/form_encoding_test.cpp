/*
 * Checks the form encoder at two levels: `formEncodeValue` byte by byte on single values, and
 * `formEncode` on the joined name=value pairs.
 */
#include <gtest/gtest.h>

#include "platform/core/network.h"

namespace {

// Characters beyond ASCII are encoded per UTF-8 byte: é is C3 A9 and becomes %C3%A9.
TEST(FormEncoding, EncodesEachValueByteAsTheFormEncodingRequires) {
  struct Case {
    const char* value;
    const char* encoded;
  };
  const Case cases[] = {
      {"a b", "a+b"},
      {"a+b", "a%2Bb"},
      {"a&b=c", "a%26b%3Dc"},
      {"~", "%7E"},
      {"é", "%C3%A9"},
      {"Az09*-._", "Az09*-._"},
      {"%", "%25"},
      {"50%", "50%25"},
      {"line\nbreak\r", "line%0Abreak%0D"},
      {"/?#[]@!$'(),;:", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2C%3B%3A"},
      {"台北市", "%E5%8F%B0%E5%8C%97%E5%B8%82"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::formEncodeValue(c.value), c.encoded) << c.value;
  // Given with its length, since a plain literal would end at the zero byte.
  EXPECT_EQ(platform::formEncodeValue(std::string("a\0b", 3)), "a%00b");
}

TEST(FormEncoding, JoinsFieldsInTheirOrder) {
  EXPECT_EQ(platform::formEncode({{"times", "14"}, {"name", "王 小明"}, {"phone", "+886 912"}}),
            "times=14&name=%E7%8E%8B+%E5%B0%8F%E6%98%8E&phone=%2B886+912");
  // An empty value keeps its name and equals sign.
  EXPECT_EQ(platform::formEncode({{"a", ""}, {"b", "&"}}), "a=&b=%26");
  EXPECT_EQ(platform::formEncode({}), "");
}

}  // namespace

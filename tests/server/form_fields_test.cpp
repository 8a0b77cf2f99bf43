// Form body decoding and UTF-8 checks.
#include "server/form_fields.h"

#include <gtest/gtest.h>

#include "server/utf8.h"

namespace server {
namespace {

// Runs form decoding, the lookup of a field and the UTF-8 check on literal input, without a
// server.
TEST(DecodeForm, DecodesAsBrowsersEncode) {
  struct Row {
    // Only the first "=" splits a field, so "a==b" gives "=b". A percent sign not followed by two
    // hex digits stays as it is.
    const char* body;
    FormFields expected;
  } rows[] = {
      {"", {}},
      {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a=x+y%2B%26%3D", {{"a", "x y+&="}}},
      {"a=%E7%8E%8B", {{"a", "王"}}},
      {"a==b", {{"a", "=b"}}},
      {"flag&&a=", {{"flag", ""}, {"a", ""}}},
      {"a=%zz%4&b=%", {{"a", "%zz%4"}, {"b", "%"}}},
      {"a=%0A%0d", {{"a", "\n\r"}}},
      {"%61=1", {{"a", "1"}}},
  };
  for (const auto& row : rows) EXPECT_EQ(decodeForm(row.body), row.expected) << row.body;
}

TEST(SingleField, FindsAFieldGivenExactlyOnce) {
  FormFields fields{{"a", "1"}, {"b", "2"}, {"b", "3"}};
  EXPECT_EQ(singleField(fields, "a"), "1");
  EXPECT_FALSE(singleField(fields, "b"));
  EXPECT_FALSE(singleField(fields, "c"));
}

TEST(IsValidUtf8, AcceptsWellFormedTextOnly) {
  struct Row {
    // The refused rows are a broken sequence, an overlong slash (C0 AF), a surrogate (ED A0 80), a
    // value above U+10FFFF (F4 90 80 80), a cut character and a lone continuation byte.
    const char* text;
    bool valid;
  } rows[] = {
      {"abc", true},
      {"王小明", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC3(", false},
      {"\xC0\xAF", false},
      {"\xED\xA0\x80", false},
      {"\xF4\x90\x80\x80", false},
      {"\xE7\x8E", false},
      {"\x80", false},
  };
  for (const auto& row : rows) EXPECT_EQ(isValidUtf8(row.text), row.valid) << row.text;
}

}  // namespace
}  // namespace server

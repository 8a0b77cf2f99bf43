// The store's file format: the exact bytes it writes, files written by hand read back, and
// files that are not in the format giving no value.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <locale>
#include <random>

#include "app/preference_codec.h"
#include "app/stored_value_number.h"

namespace {

using app::decodeStoredValue;
using app::encodeStoredValue;
using app::StoredTable;
using app::StoredValue;

// Binary mode keeps every byte as stored, line feeds included. A fixture that cannot be opened
// records a failure but does not stop the test; the caller then goes on with an empty string.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZOLBI_FIXTURES) + "/preference/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lists number their entries from 1, so `table()[3.0].table()[4.0]` reaches the last zero of the
// last row.
StoredValue gameTableDefault() {
  StoredValue row = StoredValue::list({0, 0, 0, 0});
  return StoredValue::list({row, row, row});
}

StoredValue nestedTable() {
  return StoredTable{{"flags", StoredValue::list({true, false})},
                     {"size", StoredTable{{"height", 1138}, {"width", 640}}},
                     {"title", "news"}};
}

// Ties a value to the fixture that holds its exact bytes. The file name also serves as the label
// in failure messages.
struct Golden {
  const char* file;
  StoredValue value;
};

// Three tests walk this list: the byte comparison, the truncations and the random damage. A new
// row therefore needs a non-empty fixture of which no shorter prefix is a valid file.
const Golden goldens[] = {
    {"game_table_default", gameTableDefault()},
    {"string", "暫無打卡活動，記得常回來看看喔！"},
    {"number", 0.9},
    {"bool", true},
    {"nested_table", nestedTable()},
};

TEST(PreferenceFormat, WritesAndReadsTheGoldenBytes) {
  for (const Golden& golden : goldens) {
    SCOPED_TRACE(golden.file);
    const std::string bytes = fixture(golden.file);
    // Both directions are held against the same stored bytes, so a writer and a reader that
    // changed in the same wrong way would still be caught.
    EXPECT_EQ(encodeStoredValue(golden.value), bytes);
    EXPECT_EQ(decodeStoredValue(bytes), golden.value);
  }
}

TEST(PreferenceFormat, ReadsFilesWrittenByHand) {
  // The two non-zero games sit in rows that the first file lists out of order. A reader that
  // numbered entries by their position instead of their key would put them in the wrong place.
  StoredValue reorderedGames = gameTableDefault();
  reorderedGames.table()[3.0].table()[4.0] = 2;
  reorderedGames.table()[1.0].table()[1.0] = 1;
  // An entry is key, value and type letters with `!!!` between them. An `n` before the value's
  // letter marks a number key: `1!!!b!!!ns` is "b" under 1.0, while `1!!!a!!!s` is "a" under the
  // string "1". A nested table ends with `<#tn>` under a number key and `<#t>` under a string key;
  // the outermost ends with `<#t>` and no line feed.
  struct Case {
    const char* what;
    std::string file;
    StoredValue value;
  } cases[] = {
      {"rows and games in another order",
       "<t>\n3!!!<t>\n4!!!2!!!nn\n1!!!0!!!nn\n3!!!0!!!nn\n2!!!0!!!nn\n<#tn>\n"
       "1!!!<t>\n2!!!0!!!nn\n1!!!1!!!nn\n3!!!0!!!nn\n4!!!0!!!nn\n<#tn>\n"
       "2!!!<t>\n1!!!0!!!nn\n2!!!0!!!nn\n3!!!0!!!nn\n4!!!0!!!nn\n<#tn>\n<#t>",
       reorderedGames},
      {"a string key \"1\" stays a string beside the number key 1",
       "<t>\n1!!!b!!!ns\n1!!!a!!!s\n<#t>", StoredTable{{"1", "a"}, {1.0, "b"}}},
      {"empty table", "<t>\n<#t>", StoredTable{}},
      {"empty nested tables under both kinds of key", "<t>\nlist!!!<t>\n<#t>\n2!!!<t>\n<#tn>\n<#t>",
       StoredTable{{"list", StoredTable{}}, {2.0, StoredTable{}}}},
      {"three levels", "<t>\n1!!!<t>\nx!!!<t>\n1!!!deep!!!ns\n<#t>\n<#tn>\n<#t>",
       StoredTable{{1.0, StoredTable{{"x", StoredValue::list({"deep"})}}}}},
      {"Chinese string in a table", "<t>\ntitle!!!打卡點點名!!!s\n<#t>",
       StoredTable{{"title", "打卡點點名"}}},
      {"fractional and negative keys", "<t>\n0.5!!!a!!!ns\n-1!!!b!!!ns\n<#t>",
       StoredTable{{0.5, "a"}, {-1.0, "b"}}},
      {"multi-line Chinese top-level string", "下個打卡活動\n時間為：\n||__||s",
       "下個打卡活動\n時間為：\n"},
      {"empty top-level string", "||__||s", ""},
      {"top-level string cut at its first separator", "a||__||b||__||s", "a"},
      {"ten-digit number", "1409392800||__||n", 1409392800.0},
      {"boolean text denoting 1", "1.0||__||b", true},
      {"boolean text denoting another number", "2||__||b", false},
      {"boolean text that is no number", "yes||__||b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeStoredValue(c.file), c.value);
  }
}

TEST(PreferenceFormat, GivesNoValueForFilesNotInTheFormat) {
  // A bad entry makes the whole file give no value, never a partial table. In the last row the
  // explicit length keeps the leading zero byte, which would otherwise end the string at once.
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"empty file", ""},
      {"no separator", "hello"},
      {"unknown type letter", "12||__||x"},
      {"number that is no number", "twelve||__||n"},
      {"number out of range", "1e999||__||n"},
      {"number with trailing text", "12abc||__||n"},
      {"nothing after the separator", "12||__||"},
      {"table start alone", "<t>"},
      {"table without entries or end", "<t>\n"},
      {"table cut inside an entry", "<t>\n1!!!0!!!nn"},
      {"table cut inside its end mark", "<t>\n1!!!0!!!nn\n<#t"},
      {"table with a line feed after its end mark", "<t>\n1!!!0!!!nn\n<#t>\n"},
      {"top-level table closed as a number key", "<t>\n1!!!0!!!nn\n<#tn>"},
      {"nested table without its end mark", "<t>\n1!!!<t>\n1!!!0!!!nn\n<#t>"},
      {"an end mark too many", "<t>\n<#tn>\n<#t>"},
      {"entry with one separator", "<t>\n1!!!0\n<#t>"},
      {"entry without its type letter", "<t>\n1!!!0!!!\n<#t>"},
      {"entry with an unknown type letter", "<t>\n1!!!0!!!nx\n<#t>"},
      {"number key that is no number", "<t>\nx!!!0!!!nn\n<#t>"},
      {"NaN as a key", "<t>\nnan!!!0!!!nn\n<#t>"},
      {"nested table with a number key that is no number", "<t>\nx!!!<t>\n<#tn>\n<#t>"},
      {"empty line", "<t>\n\n<#t>"},
      {"start mark inside an entry", "<t>\nk!!!a<t>b!!!s\n<#t>"},
      {"text after a start mark", "<t>\nk!!!<t>junk\n<#t>\n<#t>"},
      {"end mark inside an entry", "<t>\nk!!!<#t>!!!s\n<#t>"},
      {"no line feed after the start mark", "<t><#t>"},
      {"binary garbage", std::string("\0\xff<t>\n\x01", 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(decodeStoredValue(c.file));
  }
}

// The loop stops one byte short of the whole file. For `0.9||__||n`, ten bytes long, it tries
// lengths 0 to 9; the longest cut, `0.9||__||`, has lost just its type letter and must still be
// refused.
TEST(PreferenceFormat, EveryTruncationOfAFileGivesNoValue) {
  for (const Golden& golden : goldens) {
    const std::string bytes = fixture(golden.file);
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      EXPECT_FALSE(decodeStoredValue(bytes.substr(0, length)))
          << golden.file << " cut to " << length << " bytes";
    }
  }
}

// Random damage to real files never crashes the reader, and whatever it reads it can write
// and read back unchanged.
TEST(PreferenceFormat, DamagedFilesNeverBreakTheReader) {
  // Mostly characters from the format's own marks, separators, type letters and numbers, so that
  // damage often lands close to a valid file instead of being refused at the first byte.
  const std::string alphabet = "<>t#n!|_\n01sb.-x";
  // The fixed seed gives the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(20140830);
  for (const Golden& golden : goldens) {
    const std::string original = fixture(golden.file);
    for (int round = 0; round < 400; ++round) {
      std::string damaged = original;
      // Rounds 0, 1 and 2 make one, two and three replacements, and then the pattern repeats. The
      // length never changes, and a replacement may happen to put the same character back.
      for (int change = 0; change < 1 + round % 3; ++change) {
        damaged[random() % damaged.size()] = alphabet[random() % alphabet.size()];
      }
      std::optional<StoredValue> value = decodeStoredValue(damaged);
      // Refusing a damaged file is a correct outcome. The checks below are for damage that still
      // reads as some value.
      if (!value) continue;
      std::optional<std::string> written = encodeStoredValue(*value);
      ASSERT_TRUE(written) << damaged;
      std::optional<StoredValue> again = decodeStoredValue(*written);
      ASSERT_TRUE(again) << damaged;
      // Compares the written texts, not the values: writing keeps 14 significant digits, so a
      // number read with more digits could differ after the round trip although its text is
      // stable.
      EXPECT_EQ(encodeStoredValue(*again), written) << damaged;
    }
  }
}

// Wraps a string in `depth` one-entry lists: depth 0 is the bare "leaf", depth 2 is a list holding
// a list holding "leaf".
StoredValue nested(std::size_t depth) {
  StoredValue value = "leaf";
  for (std::size_t level = 0; level < depth; ++level) value = StoredValue::list({value});
  return value;
}

// The limit itself must work in both directions, and one level more must already be refused when
// writing, so that no file is produced that the reader would turn down.
TEST(PreferenceFormat, NestingIsBoundedOnBothSides) {
  const StoredValue deepest = nested(app::kMaxTableDepth);
  std::optional<std::string> written = encodeStoredValue(deepest);
  ASSERT_TRUE(written);
  EXPECT_EQ(decodeStoredValue(*written), deepest);
  EXPECT_FALSE(encodeStoredValue(nested(app::kMaxTableDepth + 1)));

  // Every start mark here has its matching end mark, so no broken mark can explain the refusal. A
  // reader that recursed once per level without a bound could run out of stack on this text.
  std::string hostile = "<t>\n";
  for (int level = 0; level < 200000; ++level) hostile += "1!!!<t>\n";
  for (int level = 0; level < 200000; ++level) hostile += "<#tn>\n";
  hostile += "<#t>";
  EXPECT_FALSE(decodeStoredValue(hostile));
}

TEST(PreferenceFormat, ValuesTooLargeToReadBackAreNotWritten) {
  // The text alone already fills the limit, so the separator and type letter push the file past
  // it; in the table the marks do the same. Half the limit leaves ample room and must be written.
  EXPECT_FALSE(encodeStoredValue(std::string(app::kMaxPreferenceFile, 'x')));
  EXPECT_FALSE(encodeStoredValue(StoredTable{{1.0, std::string(app::kMaxPreferenceFile, 'x')}}));
  EXPECT_TRUE(encodeStoredValue(std::string(app::kMaxPreferenceFile / 2, 'x')));
}

// The reference for `numberText`: at most 14 significant digits, without trailing zeros. The
// longest such texts have about 21 characters, so the buffer is large enough.
std::string printfText(double number) {
  char text[64];
  std::snprintf(text, sizeof text, "%.14g", number);
  return text;
}

// Picked around the edges of 14 digits: 99999999999999 is written in full, 123456789012345 has one
// digit too many and takes exponent form, and 0.1 + 0.2 becomes 0.3. The limits of double, the
// infinities and NaN must be readable as well.
const double trickyNumbers[] = {720,
                                0.9,
                                0,
                                -0.0,
                                1409392800,
                                99999999999999,
                                123456789012345,
                                0.1 + 0.2,
                                1.0 / 3,
                                -2.5e-7,
                                1e21,
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()};

TEST(PreferenceFormat, NumbersAreWrittenAsPrintfWritesThemAndReadBack) {
  EXPECT_EQ(encodeStoredValue(720), "720||__||n");
  EXPECT_EQ(encodeStoredValue(0.9), "0.9||__||n");
  for (double number : trickyNumbers) {
    const std::string expected = printfText(number);
    SCOPED_TRACE(expected);
    EXPECT_EQ(app::numberText(number), expected);
    std::optional<StoredValue> read = decodeStoredValue(expected + "||__||n");
    ASSERT_TRUE(read);
    // Equality of the numbers themselves would fail here: 0.1 + 0.2 comes back as 0.3, a different
    // double, and NaN never equals itself.
    EXPECT_EQ(printfText(read->number()), expected);  // 14 significant digits survive
  }
}

// A comma as the decimal mark, in both the C and the C++ locale of the process.
struct CommaDecimal : std::numpunct<char> {
  // Streams ask this hook for their decimal mark, so under this facet a stream prints 0.9 as 0,9.
  char do_decimal_point() const override { return ','; }
};

TEST(PreferenceFormat, NumbersIgnoreTheLocale) {
  // The locale takes ownership of the facet and deletes it, so there is no matching delete here.
  const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaDecimal));
  // Copied into a string, because later `setlocale` calls may overwrite the buffer behind the
  // returned pointer.
  const std::string previousC = std::setlocale(LC_ALL, nullptr);
  // Systems spell the locale's name differently, and `setlocale` returns null and changes nothing
  // for a name it lacks. If none is installed, the C++ locale alone carries the comma.
  for (const char* german : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
    if (std::setlocale(LC_ALL, german) != nullptr) break;
  }
  // Both results are taken first and checked only after the locales are restored, so the
  // comparisons and their messages run under the former settings.
  const std::optional<std::string> written = encodeStoredValue(0.9);
  const std::optional<StoredValue> read = decodeStoredValue("0.9||__||n");
  std::setlocale(LC_ALL, previousC.c_str());
  std::locale::global(previous);
  EXPECT_EQ(written, "0.9||__||n");
  EXPECT_EQ(read, StoredValue(0.9));
}

}  // namespace

#include "core/text.hpp"

#include <gtest/gtest.h>

#include "core/internal_error.hpp"

namespace qelvano {
namespace {

TEST(TextToInt, ReadsLikeAtoiAfterFoldingFullWidthForms) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"42", 42},
      {"  \t-17x", -17},
      {"+8", 8},
      {"007", 7},
      {"- 5", 0},
      {"12 34", 12},
      {"１００", 100},              // full-width digits
      {"\u3000\uFF0D３", -3},       // ideographic space, full-width minus
      {"\uFF0B９", 9},              // full-width plus
      {"99999999999", 2147483647},  // saturates like the C library
      {"-99999999999", -2147483647 - 1},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToInt, FoldsEveryCodePageTwinToItsAsciiCharacter) {
  // Only a folded sign or digit changes the number, so check the signs and digits by reading.
  EXPECT_EQ(TextToInt("\uFF0D\uFF11\uFF12"), -12);
  // The tilde, stars, yen and macron fold to characters that end the number.
  for (const char* tail : {"\uFF5E", "\u2605", "\u2606", "\uFFE5", "\uFFE3"}) {
    EXPECT_EQ(TextToInt(std::string("5") + tail + "7"), 5) << tail;
  }
  // The ideographic space is skipped like a blank before the number.
  EXPECT_EQ(TextToInt("\u3000\u30007"), 7);
  // A character outside the code page's twins is not folded.
  EXPECT_EQ(TextToInt("\uFF04"
                      "3"),
            0);
}

TEST(TextToInt, FoldsOnlyWellFormedCharacters) {
  // Bytes that decode loosely to a full-width form are no character, so they read as no digit.
  struct Case {
    const char* text;
    const char* what;
  } cases[] = {
      {"\xEF\xBC\x11", "a cut-off full-width one"},
      {"\xF0\x8F\xBC\x91", "an overlong full-width one"},
      {"\xE3\x80\x40"
       "5",
       "an ideographic space whose last byte is @"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextToInt(c.text), 0) << c.what;
  // The sequence that the fuzzer found: a cut-off ideographic space, a NUL, then a signed number.
  EXPECT_EQ(TextToInt(std::string("\xE3\x80\x00+42", 6)), 0);
}

TEST(IntToText, WritesCanonicalDecimal) {
  EXPECT_EQ(IntToText(0), "0");
  EXPECT_EQ(IntToText(20000), "20000");
  EXPECT_EQ(IntToText(-5), "-5");
  EXPECT_EQ(IntToText(-2147483647 - 1), "-2147483648");
}

TEST(SplitText, SplitsAtEveryDelimiter) {
  EXPECT_EQ(SplitText("", "\r\n"), TextList{});
  EXPECT_EQ(SplitText("abc", ""), TextList{"abc"});
  EXPECT_EQ(SplitText("a\r\nb", "\r\n"), (TextList{"a", "b"}));
  EXPECT_EQ(SplitText("a\r\nb\r\n", "\r\n"), (TextList{"a", "b"}));
  EXPECT_EQ(SplitText("a\r\n\r\nb", "\r\n"), (TextList{"a", "", "b"}));
  EXPECT_EQ(SplitText("\r\n", "\r\n"), TextList{""});
  // A delimiter byte inside a multi-byte character never splits it.
  EXPECT_EQ(SplitText("\xE4\xB8\x80|x", "\xB8"), TextList{"\xE4\xB8\x80|x"});
  // A byte that starts no character does not hide the delimiter behind it.
  EXPECT_EQ(SplitText("\xE0\r\nabc\xF0\r\n", "\r\n"), (TextList{"\xE0", "abc\xF0"}));
}

TEST(RemoveFirstMatch, RemovesOnlyTheFirstEqualText) {
  TextList list{"1", "2", "1", ""};
  RemoveFirstMatch(list, "1");
  EXPECT_EQ(list, (TextList{"2", "1", ""}));
  RemoveFirstMatch(list, "9");
  EXPECT_EQ(list, (TextList{"2", "1", ""}));
  RemoveFirstMatch(list, "");
  EXPECT_EQ(list, (TextList{"2", "1"}));
}

TEST(TextAt, CountsFromOneAndRaisesTheListErrors) {
  const TextList list{"a", "b"};
  EXPECT_EQ(TextAt(list, 1), "a");
  EXPECT_EQ(TextAt(list, 2), "b");
  try {
    TextAt(list, 3);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_EQ(e.Code(), 1);
    EXPECT_EQ(e.Text(), "数组成员引用下标超出定义范围");
  }
  try {
    TextAt(list, 0);
    FAIL();
  } catch (const InternalError& e) {
    EXPECT_EQ(e.Code(), 4);
    EXPECT_EQ(e.Text(), "数组成员引用下标必须大于等于1");
  }
}

}  // namespace
}  // namespace qelvano

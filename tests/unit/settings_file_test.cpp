/*
 * Checks the settings text format: CRLF-joined lines holding a version, the maximum and the
 * minimum, then two line pointers marking where the pool and the exclusion list end. After them
 * come the list items, then the colour and two voice flags. Encoding the defaults must match a
 * hand-built file, and decoding must round-trip and read loose numbers. Any text whose pointers or
 * required lines fall outside it must be rejected.
 */
#include "settings/settings_file.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/app_settings.hpp"

namespace qelvano {
namespace {

// Puts CRLF between lines and none after the last, the layout that EncodeSettings is expected to
// produce.
std::string JoinLines(const TextList& lines) {
  std::string text;
  for (const std::string& line : lines)
    text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

AppSettings Defaults() {
  AppSettings settings;
  DefaultSettings(settings);
  return settings;
}

TEST(EncodeSettings, WritesTheSixtyEightLineDefaultFile) {
  TextList lines = {"1.4", "60", "1", "63", "65"};
  for (int n = 1; n <= 60; ++n) {
    if (n != 25 && n != 26) lines.push_back(std::to_string(n));
  }
  lines.insert(lines.end(), {"25", "26", "0", "0", "1"});
  ASSERT_EQ(lines.size(), 68u);
  const std::string text = EncodeSettings(Defaults());
  EXPECT_EQ(text, JoinLines(lines));
  EXPECT_TRUE(text.ends_with("\r\n0\r\n1"));
}

TEST(DecodeSettings, ReadsBackWhatWasWritten) {
  AppSettings odd;
  odd.MaxValue = -3;
  odd.MinValue = 2147483647;
  odd.CandidatePool = {"9", "", "007", "x"};
  odd.TextColour = 0x00FF8000;
  odd.VoiceOn = true;
  odd.VoiceChinese = false;
  AppSettings exclusions_only = Defaults();
  exclusions_only.CandidatePool.clear();
  for (const AppSettings& settings : {Defaults(), odd, exclusions_only, AppSettings{}}) {
    // The empty pool with exclusions kept, and AppSettings{}, cover pointers for lists that have
    // no lines.
    EXPECT_EQ(DecodeSettings(EncodeSettings(settings)), settings);
  }
}

TEST(DecodeSettings, TakesWhatTheLinesSay) {
  // Empty lists: colour and voices follow line 5 directly.
  std::optional<AppSettings> read =
      DecodeSettings(JoinLines({"1.4", "10", "50", "5", "5", "255", "1", "1", "ignored"}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->MaxValue, 10);
  EXPECT_EQ(read->MinValue, 50);  // an upside-down range is taken as it is
  EXPECT_TRUE(read->CandidatePool.empty());
  EXPECT_TRUE(read->ExclusionList.empty());
  EXPECT_EQ(read->TextColour, 255);
  EXPECT_TRUE(read->VoiceOn);
  EXPECT_TRUE(read->VoiceChinese);

  // Full-width digits, text after the digits, items kept as written.
  read = DecodeSettings(
      JoinLines({"1.4", "１００", "3abc", "7", "8", " 07", "x", "y", "12", "0", "0"}));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->MaxValue, 100);
  EXPECT_EQ(read->MinValue, 3);
  EXPECT_EQ(read->CandidatePool, (TextList{" 07", "x"}));
  EXPECT_EQ(read->ExclusionList, TextList{"y"});
  EXPECT_EQ(read->TextColour, 12);
}

TEST(DecodeSettings, VoiceLinesAreTrueOnlyForALoneOne) {
  for (const char* line : {"0", "2", "01", "1 ", " 1", "yes", "１", ""}) {
    const std::optional<AppSettings> read =
        DecodeSettings(JoinLines({"1.4", "1", "1", "5", "5", "0", line, line, "ignored"}));
    ASSERT_TRUE(read) << line;
    EXPECT_FALSE(read->VoiceOn) << line;
    EXPECT_FALSE(read->VoiceChinese) << line;
  }
}

TEST(DecodeSettings, EndsTheTextAtTheFirstNulOrEndOfFileMark) {
  const std::string text = EncodeSettings(Defaults());
  EXPECT_EQ(DecodeSettings(text + "\r\n"), Defaults());
  EXPECT_EQ(DecodeSettings(text + std::string(1, '\0') + "junk\r\n"), Defaults());
  EXPECT_EQ(DecodeSettings(text + "\x1A" + "junk"), Defaults());
  // Cut inside the lists, the pointers run past the end.
  EXPECT_EQ(DecodeSettings(text.substr(0, 40) + "\x1A" + text.substr(41)), std::nullopt);
  EXPECT_EQ(DecodeSettings(std::string(1, '\0') + text), std::nullopt);
}

TEST(DecodeSettings, RejectsUnusableTexts) {
  const std::string defaults = EncodeSettings(Defaults());
  const struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"five lines", JoinLines({"1.4", "60", "1", "5", "5"})},
      {"six lines, no colour or voices", JoinLines({"1.4", "60", "1", "5", "5", "0"})},
      {"seven lines", JoinLines({"1.4", "60", "1", "5", "5", "0", "0"})},
      {"other version", "1.5" + defaults.substr(3)},
      {"version with a blank", "1.4 " + defaults.substr(3)},
      {"plain text", "Setting file\r\nmax 60\r\nmin 1\r\n\r\n\r\n\r\n"},
      {"truncated", defaults.substr(0, defaults.size() / 2)},
      {"pool past the end", JoinLines({"1.4", "60", "1", "9", "9", "1", "0", "0", "1"})},
      {"exclusions past the end", JoinLines({"1.4", "60", "1", "6", "99", "1", "0", "0", "1"})},
      {"exclusions before line 1", JoinLines({"1.4", "60", "1", "-1", "6", "1", "0", "0", "1"})},
      {"colour before line 1", JoinLines({"1.4", "60", "1", "5", "-1", "1", "0", "0", "1"})},
      {"largest pointer", JoinLines({"1.4", "60", "1", "5", "2147483647", "1", "0", "0"})},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeSettings(c.text), std::nullopt) << c.what;
}

TEST(CanonicaliseLists, RewritesEveryItemAsItsNumber) {
  AppSettings settings;
  settings.CandidatePool = {"007", " 5", "abc", "１２", "-0", "3x"};
  settings.ExclusionList = {"", "+9"};
  CanonicaliseLists(settings);
  // Leading zeros, blanks and a plus sign are dropped, and trailing text is cut off. Items with no
  // number, the empty one included, become 0.
  EXPECT_EQ(settings.CandidatePool, (TextList{"7", "5", "0", "12", "0", "3"}));
  EXPECT_EQ(settings.ExclusionList, (TextList{"0", "9"}));
}

}  // namespace
}  // namespace qelvano

// The voice in the whole program: each click of 抽取 reads the number it fixes, while the other
// displays keep rolling and the next click still works.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "behaviour/clip_timeline.hpp"
#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using std::chrono::microseconds;
using test_support::ClipName;
using test_support::ProgramUnderTest;
using test_support::Timeline;

// The pool, with the reading of each of its numbers and how long it takes.
struct Reading {
  std::vector<std::string> clips;
  microseconds takes;
};
const std::map<std::string, Reading> kReadings = {
    {"7", {{"7"}, 1000ms}},
    {"15", {{"十", "5"}, 2000ms}},
    {"21", {{"2", "十", "1"}, 2000ms}},
    {"105", {{"1", "百", "0", "5"}, 2500ms}},
    {"1234", {{"1", "千", "2", "百", "3", "十", "4"}, 4000ms}},
    {"20000", {{"2", "万"}, 3000ms}},
};

struct VoiceProgramTest : ::testing::Test {
  ProgramUnderTest program;

  // The pool is every number of kReadings, or those given.
  void StartWithVoice(bool chinese, TextList pool = {}) {
    AppSettings settings;
    DefaultSettings(settings);
    settings.CandidatePool = std::move(pool);
    if (settings.CandidatePool.empty()) {
      for (const auto& [number, reading] : kReadings)
        settings.CandidatePool.push_back(number);
    }
    settings.VoiceOn = true;
    settings.VoiceChinese = chinese;
    ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), settings));
    program.Start();
    program.RunFor(50ms);
  }

  std::vector<std::string> PlayedClips() const {
    std::vector<std::string> clips;
    for (const PlayedClip& played : program.sound.Played())
      clips.push_back(ClipName(played.image));
    return clips;
  }
};

TEST_F(VoiceProgramTest, ClicksDuringAReadingFixTheirNumbersAndAreReadInTurn) {
  StartWithVoice(/*chinese=*/true);
  // What display 5 shows while the numbers are read, sampled every 50 ms.
  std::set<std::string> rolling;
  for (int i = 1; i <= 20; ++i) {
    program.At(i * 50ms, [&](Gui& gui) { rolling.insert(gui.Text(kMainWindow, kDisplays[4])); });
  }
  program.At(300ms, [](Gui& gui) { gui.UserClick(kMainWindow, kDrawButton); });

  const microseconds start = program.loop.Now();
  program.Click(kMainWindow, kDrawButton);  // returns once both numbers have been read
  const microseconds took = program.loop.Now() - start;

  EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(3)");
  const Reading& first = kReadings.at(program.Text(kMainWindow, kDisplays[0]));
  const Reading& second = kReadings.at(program.Text(kMainWindow, kDisplays[1]));
  std::vector<std::string> expected = first.clips;
  expected.insert(expected.end(), second.clips.begin(), second.clips.end());
  EXPECT_EQ(PlayedClips(), expected);
  EXPECT_EQ(took, first.takes + second.takes);
  EXPECT_GT(rolling.size(), 1u);
}

TEST_F(VoiceProgramTest, EnglishSpeaksEachFixedCaptionAtOnce) {
  StartWithVoice(/*chinese=*/false);
  for (int n = 0; n < 3; ++n)
    program.Click(kMainWindow, kDrawButton);
  std::vector<std::string> spoken;
  for (const SpokenText& text : program.speech.Spoken()) {
    spoken.push_back(text.text);
    EXPECT_EQ(text.rate, 0);
    EXPECT_EQ(text.at, program.loop.Now());  // no click waited for the engine
  }
  EXPECT_EQ(spoken, (std::vector<std::string>{program.Text(kMainWindow, kDisplays[0]),
                                              program.Text(kMainWindow, kDisplays[1]),
                                              program.Text(kMainWindow, kDisplays[2])}));
  EXPECT_TRUE(program.sound.Played().empty());
}

TEST_F(VoiceProgramTest, ClosingTheWindowDuringAReadingEndsTheProgramNormally) {
  StartWithVoice(/*chinese=*/true, {"1234"});  // seven clips over four seconds
  const microseconds start = program.loop.Now();
  microseconds closed_at{};
  program.At(1200ms, [&](Gui& gui) {
    closed_at = program.loop.Now();
    gui.UserRequestClose(kMainWindow);
  });
  program.Click(kMainWindow, kDrawButton);
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_EQ(closed_at - start, 1200ms);
  // The reading had begun and stops with the program: no clip starts after the close.
  EXPECT_EQ(Timeline(program.sound, 0, start), "[1]@0 [千]@500 [2]@1000");
}
// Only a voice that is on is readied, at start and after each saving of the settings: with the
// voice off the program loads no sound system at all.
TEST(VoicePreparation, OnlyTheChosenVoiceIsReadiedAtStartAndAfterTheSettingsAreSaved) {
  struct Case {
    bool voice_on, chinese;
    int sound, speech;  // times each is readied at start
  } cases[] = {{false, true, 0, 0}, {false, false, 0, 0}, {true, true, 1, 0}, {true, false, 0, 1}};
  for (const Case& c : cases) {
    const std::string label = "on " + ::testing::PrintToString(c.voice_on) + " chinese " +
                              ::testing::PrintToString(c.chinese);
    ProgramUnderTest program;
    AppSettings stored;
    DefaultSettings(stored);
    stored.VoiceOn = c.voice_on;
    stored.VoiceChinese = c.chinese;
    ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), stored));
    program.Start();
    program.RunFor(50ms);
    EXPECT_EQ(program.sound.TimesPrepared(), c.sound) << label;
    EXPECT_EQ(program.speech.TimesPrepared(), c.speech) << label;

    // Switched to the English voice in 设置 and saved: the engine is readied, the clips are not.
    program.Menu(kMenuSettings);
    program.SwitchPage(kSettingsWindow, kSettingsTabs, 2);  // 配色和语音
    if (!c.voice_on) program.Click(kSettingsWindow, kVoiceBox);
    program.Click(kSettingsWindow, kEnglishVoice);
    program.Click(kSettingsWindow, kSaveButton);
    ASSERT_FALSE(program.IsOpen(kSettingsWindow)) << label;
    EXPECT_EQ(program.sound.TimesPrepared(), c.sound) << label;
    EXPECT_EQ(program.speech.TimesPrepared(), c.speech + 1) << label;
  }
}

}  // namespace

}  // namespace qelvano

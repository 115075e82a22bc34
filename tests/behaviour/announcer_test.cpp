// The Chinese reading as a timeline of clips on the virtual clock, its queue, and the English
// voice, on the headless backend: the announcer is driven from the program's thread, as a click's
// handler drives it.
#include "voice/announcer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "behaviour/clip_timeline.hpp"
#include "support/headless_desktop.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using test_support::Timeline;

// A program that only runs its event loop, with a 1 ms timer standing in for the rolling
// displays. The test hands the announcer its numbers on the program's thread.
struct AnnouncerTest : ::testing::Test {
  HeadlessDesktop desktop;
  Announcer announcer{desktop.loop, desktop.sound, desktop.speech};
  int ticks = 0;

  void SetUp() override {
    desktop.Start([this] {
      desktop.loop.StartTimer(1ms, [this] { ++ticks; });
      desktop.loop.Run();
      return 0;
    });
  }

  // Runs the action on the program's thread and returns the virtual time it took.
  microseconds Measure(const std::function<void()>& action) {
    const microseconds start = desktop.loop.Now();
    microseconds took{};
    desktop.loop.Do([&] {
      action();
      took = desktop.loop.Now() - start;
    });
    return took;
  }

  // As Measure, at a virtual time from now while the test lets time pass; the time taken goes
  // to `took`.
  void MeasureAt(microseconds from_now, std::function<void()> action, microseconds& took) {
    desktop.loop.At(from_now, [this, action = std::move(action), &took] {
      const microseconds start = desktop.loop.Now();
      action();
      took = desktop.loop.Now() - start;
    });
  }
};

TEST_F(AnnouncerTest, ReadsEachNumberAsItsClipsOnAFixedRhythm) {
  struct Case {
    std::int32_t number;
    const char* timeline;
    microseconds takes;
  } cases[] = {
      {7, "[7]@0", 1000ms},
      {10, "[十]@500", 1500ms},  // 10 to 19 open with a silent step, then 十
      {15, "[十]@500 [5]@1000", 2000ms},
      {21, "[2]@0 [十]@500 [1]@1000", 2000ms},
      {100, "[1]@0 [百]@500", 2000ms},  // no 零 at the end; its steps stay silent
      {105, "[1]@0 [百]@500 [0]@1000 [5]@1500", 2500ms},
      {110, "[1]@0 [百]@500 [1]@1000 [十]@1500", 2500ms},
      {1001, "[1]@0 [千]@500 [0]@1000 [1]@2000", 3000ms},  // a run of zeros says 零 once
      {1010, "[1]@0 [千]@500 [0]@1000 [1]@1500 [十]@2000", 3000ms},
      {1234, "[1]@0 [千]@500 [2]@1000 [百]@1500 [3]@2000 [十]@2500 [4]@3000", 4000ms},
      {10010, "[1]@0 [万]@500 [0]@1000 [1]@2000 [十]@2500", 3500ms},
      {20000, "[2]@0 [万]@500", 3000ms},
  };
  for (const Case& c : cases) {
    const std::size_t first = desktop.sound.Played().size();
    const microseconds start = desktop.loop.Now();
    EXPECT_EQ(Measure([&] { announcer.AnnounceChinese(c.number, 5); }), c.takes) << c.number;
    EXPECT_EQ(Timeline(desktop.sound, first, start), c.timeline) << c.number;
  }
  EXPECT_FALSE(announcer.IsPlaying());
}

TEST_F(AnnouncerTest, PauseArgumentSetsTheStepAfterEachPlaceWord) {
  EXPECT_EQ(Measure([&] { announcer.AnnounceChinese(21, 2); }), 1400ms);
  EXPECT_EQ(Timeline(desktop.sound), "[2]@0 [十]@500 [1]@700");
}

TEST_F(AnnouncerTest, ZeroReadsNothingAndReturnsAtOnce) {
  EXPECT_EQ(Measure([&] { announcer.AnnounceChinese(0, 5); }), 0us);
  EXPECT_TRUE(desktop.sound.Played().empty());
  EXPECT_FALSE(announcer.IsPlaying());
}

TEST_F(AnnouncerTest, NumbersFixedDuringAReadingAreReadInTurnByTheFirstCall) {
  microseconds second{-1us}, third{-1us}, fourth{-1us};
  MeasureAt(
      300ms, [&] { announcer.AnnounceChinese(7, 5); }, second);
  MeasureAt(
      600ms, [&] { announcer.AnnounceChinese(21, 2); }, third);  // keeps its own pause
  MeasureAt(
      1900ms, [&] { announcer.AnnounceChinese(100, 5); }, fourth);

  EXPECT_EQ(Measure([&] { announcer.AnnounceChinese(15, 5); }), 2000ms + 1000ms + 1400ms + 2000ms);
  EXPECT_EQ(second, 0us);
  EXPECT_EQ(third, 0us);
  EXPECT_EQ(fourth, 0us);
  EXPECT_EQ(Timeline(desktop.sound),
            "[十]@500 [5]@1000 "            // 15
            "[7]@2000 "                     // 7
            "[2]@3000 [十]@3500 [1]@3700 "  // 21
            "[1]@4400 [百]@4900");          // 100
  EXPECT_FALSE(announcer.IsPlaying());

  // The guard is down again: the next number is read by its own call.
  EXPECT_EQ(Measure([&] { announcer.AnnounceChinese(7, 5); }), 1000ms);
}

TEST_F(AnnouncerTest, EventsKeepBeingHandledDuringTheReading) {
  Measure([&] { announcer.AnnounceChinese(1234, 5); });
  EXPECT_EQ(ticks, 4000);
}

TEST_F(AnnouncerTest, EnglishHandsTheTextToTheEngineAtTheRateOfItsSpeed) {
  struct Case {
    std::int32_t speed;
    int rate;
  } cases[] = {{10, 0}, {0, -10}, {20, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(Measure([&] { announcer.SpeakEnglish("15", c.speed); }), 0us);
    ASSERT_FALSE(desktop.speech.Spoken().empty());
    EXPECT_EQ(desktop.speech.Spoken().back().text, "15");
    EXPECT_EQ(desktop.speech.Spoken().back().rate, c.rate) << c.speed;
  }
  EXPECT_TRUE(desktop.sound.Played().empty());
}

TEST(AnnouncerWithoutSpeechEngine, StaysMuteInEnglishAndStillReadsChinese) {
  HeadlessDesktop desktop;
  desktop.speech.SetAvailable(false);
  Announcer announcer(desktop.loop, desktop.sound, desktop.speech);
  EXPECT_FALSE(announcer.IsSpeechReady());
  desktop.Start([&] {
    desktop.loop.Run();
    return 0;
  });
  desktop.loop.Do([&] {
    announcer.SpeakEnglish("15", 10);
    announcer.AnnounceChinese(7, 5);
  });
  EXPECT_TRUE(desktop.speech.Spoken().empty());
  EXPECT_EQ(desktop.sound.Played().size(), 1u);
  EXPECT_TRUE(desktop.MessageBoxes().empty());
}

}  // namespace
}  // namespace qelvano

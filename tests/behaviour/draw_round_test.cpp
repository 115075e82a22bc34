// The draw round on the main window: 抽取 fixes the displays one by one, 开始 rolls them again,
// and the 排除 boxes put fixed numbers on the exclusion list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

std::string Display(int n) {
  return std::string(kDisplays[static_cast<std::size_t>(n - 1)]);
}
std::string_view Box(int n) {
  return kExcludeBoxes[static_cast<std::size_t>(n - 1)];
}

struct DrawRoundTest : ::testing::Test {
  ProgramUnderTest program;

  void StartWithPool(TextList pool) {
    AppSettings settings;
    DefaultSettings(settings);
    settings.CandidatePool = std::move(pool);
    ASSERT_TRUE(SaveSettings(program.files, program.SettingsFile(), settings));
    program.Start();
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (int n = 1; n <= 5; ++n)
      shown.push_back(program.Text(kMainWindow, Display(n)));
    return shown;
  }
};

TEST_F(DrawRoundTest, FiveClicksFixFiveDifferentNumbersAndTheSixthRollsAgain) {
  program.Start();
  program.RunFor(50ms);
  EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(1)");
  const std::vector<std::string> captions = {"抽取(2)", "抽取(3)", "抽取(4)", "抽取(5)", "开始"};
  for (int n = 1; n <= 5; ++n) {
    program.Click(kMainWindow, kDrawButton);
    EXPECT_EQ(program.Text(kMainWindow, kDrawButton), captions[static_cast<std::size_t>(n - 1)]);
    EXPECT_TRUE(program.Enabled(kMainWindow, Box(n)));
    program.RunFor(20ms);  // the remaining displays keep rolling
  }
  const std::vector<std::string> fixed = Shown();
  EXPECT_EQ(std::set<std::string>(fixed.begin(), fixed.end()).size(), 5u);
  EXPECT_EQ(program.State().round.RoundList, fixed);
  EXPECT_EQ(program.Settings().CandidatePool.size(), 53u);
  EXPECT_EQ(program.State().round.FixedMask, 2 + 4 + 8 + 16 + 32);
  for (const std::string& number : fixed) {
    EXPECT_EQ(std::count(program.Settings().CandidatePool.begin(),
                         program.Settings().CandidatePool.end(), number),
              0);
  }
  program.RunFor(100ms);
  EXPECT_EQ(Shown(), fixed);  // stopped displays keep their numbers

  program.Click(kMainWindow, kDrawButton);
  EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(1)");
  EXPECT_EQ(program.Settings().CandidatePool.size(), 58u);
  const TextList& pool = program.Settings().CandidatePool;
  EXPECT_EQ(TextList(pool.end() - 5, pool.end()), fixed);  // returned at the end, in order
  EXPECT_TRUE(program.State().round.RoundList.empty());
  EXPECT_EQ(program.State().round.FixedMask, 0);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_FALSE(program.Enabled(kMainWindow, Box(n)));
    int period = 0;
    program.Do([&](Gui& gui) {
      period = gui.TimerPeriod(kMainWindow, kDrawTimers[static_cast<std::size_t>(n - 1)]);
    });
    EXPECT_EQ(period, 1);
  }
}

// What the backend is told: a display rolls while its timer runs, so that a screen reader hears
// its number once, when it stops, and not at every tick.
TEST_F(DrawRoundTest, TheBackendIsToldWhichDisplaysRoll) {
  program.Start();
  const auto rolling = [this] {
    std::string shown;
    for (int n = 1; n <= 5; ++n)
      shown += program.Control(kMainWindow, Display(n)).rolling ? 'R' : '-';
    return shown;
  };
  EXPECT_EQ(rolling(), "RRRRR");
  const std::vector<std::string> after_clicks = {"-RRRR", "--RRR", "---RR",
                                                 "----R", "-----", "RRRRR"};
  for (const std::string& expected : after_clicks) {
    program.Click(kMainWindow, kDrawButton);
    program.RunFor(20ms);
    EXPECT_EQ(rolling(), expected);
  }
}

TEST_F(DrawRoundTest, FixedMaskCountsTheFixedDisplays) {
  program.Start();
  program.RunFor(5ms);
  program.Click(kMainWindow, kDrawButton);
  EXPECT_EQ(program.State().round.FixedMask, 2);
  program.Click(kMainWindow, kDrawButton);
  EXPECT_EQ(program.State().round.FixedMask, 6);
}

TEST_F(DrawRoundTest, APoolOfThreeFixesThreeNumbersAndThenZero) {
  StartWithPool({"4", "5", "6"});
  program.RunFor(5ms);
  for (int n = 1; n <= 5; ++n) {
    program.Click(kMainWindow, kDrawButton);
    program.RunFor(5ms);
  }
  const std::vector<std::string> shown = Shown();
  EXPECT_EQ(std::set<std::string>(shown.begin(), shown.begin() + 3),
            (std::set<std::string>{"4", "5", "6"}));
  EXPECT_EQ(shown[3], "0");
  EXPECT_EQ(shown[4], "0");
  EXPECT_EQ(program.State().round.RoundList.size(), 3u);
  EXPECT_TRUE(program.Settings().CandidatePool.empty());
  // A box beside a display fixed on "0" toggles but changes no list.
  program.Click(kMainWindow, Box(4));
  EXPECT_TRUE(program.Checked(kMainWindow, Box(4)));
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"25", "26"}));
}

TEST_F(DrawRoundTest, QuickClicksNeverFixTheSameNumberTwice) {
  StartWithPool({"5"});
  program.RunFor(5ms);  // every display shows the one number
  program.Click(kMainWindow, kDrawButton);
  program.Click(kMainWindow, kDrawButton);  // before display 2 has ticked again
  EXPECT_EQ(program.Text(kMainWindow, Display(1)), "5");
  EXPECT_EQ(program.Text(kMainWindow, Display(2)), "0");
  EXPECT_EQ(program.State().round.RoundList, TextList{"5"});
  for (int i = 0; i < 4; ++i)
    program.Click(kMainWindow, kDrawButton);
  EXPECT_EQ(program.Settings().CandidatePool, TextList{"5"});
}

TEST_F(DrawRoundTest, SettingsMenuStartsANewRoundFromAnyStep) {
  program.Start();
  program.RunFor(5ms);
  for (int i = 0; i < 3; ++i)
    program.Click(kMainWindow, kDrawButton);
  program.Click(kMainWindow, Box(2));
  program.Menu(kMenuSettings);
  EXPECT_TRUE(program.IsOpen(kSettingsWindow));
  EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(1)");
  EXPECT_EQ(program.Settings().CandidatePool.size(), 57u);  // the excluded one stays out
  for (int n = 1; n <= 5; ++n) {
    EXPECT_FALSE(program.Enabled(kMainWindow, Box(n)));
    EXPECT_FALSE(program.Checked(kMainWindow, Box(n)));
  }
  // Display 1 keeps rolling behind the modal window: it shows more than one number.
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    program.RunFor(1ms);
    seen.insert(program.Text(kMainWindow, Display(1)));
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(DrawRoundTest, ExcludeBoxPutsTheNumberOnTheListOnceAndKeepsItOutOfTheNextRound) {
  program.Start();
  program.RunFor(5ms);
  // Still rolling: disabled, and a click a backend reports anyway has no effect.
  EXPECT_FALSE(program.Enabled(kMainWindow, Box(1)));
  program.Do([](Gui& gui) { gui.UserClick(kMainWindow, Box(1)); });
  EXPECT_FALSE(program.Checked(kMainWindow, Box(1)));
  program.Click(kMainWindow, kDrawButton);
  program.Click(kMainWindow, kDrawButton);
  const std::string second = program.Text(kMainWindow, Display(2));
  program.Click(kMainWindow, Box(2));
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"25", "26", second}));
  program.Click(kMainWindow, Box(2));
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"25", "26"}));
  program.Click(kMainWindow, Box(2));
  EXPECT_EQ(program.Settings().ExclusionList, (TextList{"25", "26", second}));

  for (int i = 0; i < 4; ++i)
    program.Click(kMainWindow, kDrawButton);  // through to 开始
  const TextList& pool = program.Settings().CandidatePool;
  EXPECT_EQ(std::count(pool.begin(), pool.end(), second), 0);
  EXPECT_EQ(pool.size(), 57u);
}

TEST_F(DrawRoundTest, EnterRunsTheDrawWhicheverButtonHasTheFocus) {
  program.Start();
  program.RunFor(5ms);
  program.Focus(kMainWindow, kStashButton);
  program.PressEnter(kMainWindow);
  EXPECT_EQ(program.Text(kMainWindow, kDrawButton), "抽取(2)");
  EXPECT_TRUE(program.MessageBoxes().empty());  // 暂存 was not clicked
}

}  // namespace
}  // namespace qelvano

// Thousands of random user actions on the whole program, from a fixed seed: every button and box
// of the main, settings, stash and help windows, the context menu, typing into the number boxes,
// moving numbers, commits, random answers to every message box, and time passing.
//
// After every action it checks that
// - no internal error was raised: the error window was never created and the process has not
//   ended (the exit code stays unset);
// - no number of the range is lost or doubled: every number from MinValue to MaxValue stands,
//   in its canonical text, exactly once in CandidatePool, ExclusionList and RoundList together,
//   a number of the round counting once even when it has been excluded during the round (the
//   pool that would be stored, plus the exclusions); and nothing outside the range stands in
//   them; while the settings window is open, the same holds for its two number boxes.
// This holds from a start on canonical lists that cover the range exactly once, and as long as
// the displays tick between two clicks of 抽取 (every action is followed by at least 2 ms), so a
// fixed number always comes from the current pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>

#include "support/program_under_test.hpp"
#include "ui/names.hpp"

namespace qelvano {
namespace {

using namespace std::chrono_literals;
using namespace names;
using test_support::ProgramUnderTest;

// Counts how often each number of a range stands in some lists of texts.
class RangeCount {
 public:
  RangeCount(std::int32_t min_value, std::int32_t max_value)
      : min_value_(min_value),
        count_(static_cast<std::size_t>(std::max(max_value - min_value + 1, 0)), 0) {}

  void Take(std::string_view text) {
    const std::int32_t number = CanonicalNumber(text);
    if (number < min_value_ || number - min_value_ >= static_cast<std::int32_t>(count_.size())) {
      fault_ += " stray \"" + std::string(text) + "\"";
    } else {
      ++count_[static_cast<std::size_t>(number - min_value_)];
    }
  }

  // Empty when every number stood exactly once and nothing else stood there.
  std::string Fault() const {
    std::string fault = fault_;
    for (std::size_t i = 0; i < count_.size(); ++i) {
      if (count_[i] != 1) {
        fault += " " + IntToText(min_value_ + static_cast<std::int32_t>(i)) + " stands " +
                 IntToText(count_[i]) + " times";
      }
    }
    return fault;
  }

 private:
  // The positive number whose canonical text this is, or -1.
  static std::int32_t CanonicalNumber(std::string_view text) {
    if (text.empty() || text.size() > 9 || text[0] == '0') return -1;
    std::int32_t number = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return -1;
      number = number * 10 + (c - '0');
    }
    return number;
  }

  std::int32_t min_value_;
  std::vector<int> count_;
  std::string fault_;
};

// The numbers of the round count once, also when excluded during the round: the pool that would
// be stored, plus the exclusions.
std::string StateCoverageFault(const AppSettings& settings, const TextList& round) {
  RangeCount count(settings.MinValue, settings.MaxValue);
  for (const std::string& text : settings.CandidatePool)
    count.Take(text);
  for (const std::string& text : settings.ExclusionList)
    count.Take(text);
  const std::unordered_set<std::string_view> excluded(settings.ExclusionList.begin(),
                                                      settings.ExclusionList.end());
  for (const std::string& text : round) {
    if (!excluded.contains(text)) count.Take(text);
  }
  return count.Fault();
}

std::string BoxesCoverageFault(const AppSettings& settings, const ControlState& candidates,
                               const ControlState& excluded) {
  RangeCount count(settings.MinValue, settings.MaxValue);
  for (const ListItem& item : candidates.items)
    count.Take(item.text);
  for (const ListItem& item : excluded.items)
    count.Take(item.text);
  return count.Fault();
}

class RandomUser {
 public:
  RandomUser(ProgramUnderTest& program, std::uint32_t seed) : program_(program), random_(seed) {}

  // Consistent stored settings: a random range, some of it excluded in random order.
  AppSettings RandomSettings() {
    AppSettings settings;
    DefaultSettings(settings);
    settings.MinValue = Pick(1, 30);
    settings.MaxValue = settings.MinValue + Pick(0, 120);
    settings.CandidatePool.clear();
    settings.ExclusionList.clear();
    for (std::int32_t n = settings.MinValue; n <= settings.MaxValue; ++n) {
      (Chance(5) ? settings.ExclusionList : settings.CandidatePool).push_back(IntToText(n));
    }
    std::shuffle(settings.ExclusionList.begin(), settings.ExclusionList.end(), random_);
    settings.VoiceOn = false;  // reading numbers aloud is slow; the settings window turns it on
    settings.VoiceChinese = Chance(2);
    settings.TextColour = Pick(0, 0xFFFFFF);
    return settings;
  }

  void Act() {
    ScriptAnswers();
    if (program_.IsOpen(kSettingsWindow)) {
      ActOnSettings();
    } else if (program_.IsOpen(kStashWindow)) {
      ActOnStash();
    } else if (program_.IsOpen(kHelpWindow)) {
      ActOnHelp();
    } else {
      ActOnMain();
    }
    program_.RunFor(std::chrono::milliseconds(Chance(30) ? Pick(10, 40) : Pick(2, 3)));
    NoteAnswersUsed();
  }

 private:
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  bool Chance(int one_in) { return Pick(1, one_in) == 1; }
  template <typename T>
  T PickOf(std::initializer_list<T> choices) {
    return choices.begin()[Pick(0, static_cast<int>(choices.size()) - 1)];
  }

  // One scripted answer waits at a time, so every box gets a random one.
  void ScriptAnswers() {
    if (answer_waiting_) return;
    program_.AnswerNextMessageBox(
        PickOf({MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Ok}));
    answer_waiting_ = true;
    boxes_seen_ = program_.MessageBoxes().size();
  }
  void NoteAnswersUsed() {
    if (program_.MessageBoxes().size() > boxes_seen_) answer_waiting_ = false;
  }

  std::string RandomTyping() {
    // Mostly short numbers, so ranges stay small; now and then one past the 20000 cap.
    const int length = Chance(100) ? 5 : Pick(1, 3);
    std::string text;
    for (int i = 0; i < length; ++i)
      text += Chance(12) ? PickOf({'-', 'x', ' '}) : static_cast<char>('0' + Pick(0, 9));
    return text;
  }

  void ActOnMain() {
    switch (Pick(0, 13)) {
      case 0:
      case 1:
      case 2:
        program_.Click(kMainWindow, kDrawButton);
        break;
      case 3:
        program_.PressEnter(kMainWindow);
        break;
      case 4:
      case 5:
        program_.Click(kMainWindow, kExcludeBoxes[static_cast<std::size_t>(Pick(0, 4))]);
        break;
      case 6:
        program_.Click(kMainWindow, PickOf({kStashButton, kShowStashButton, kHelpButton}));
        break;
      case 7:
        program_.AnswerNextSaveDialog(Chance(2) ? std::nullopt
                                                : std::optional(program_.folder.Path("kept.txt")));
        program_.Menu(kMenuSaveStash);
        break;
      case 8:
        program_.Menu(PickOf({kMenuHelp, kMenuInstallHotkey, kMenuRemoveHotkey}));
        break;
      default:
        program_.Menu(kMenuSettings);
        break;
    }
  }

  void ActOnSettings() {
    // A large range stays until a maximum is typed that passes the rules; the user soon brings
    // it down again, since large ranges only make the run slower.
    const bool large = program_.Settings().MaxValue > 1000;
    const std::string_view box = large || Chance(2) ? kMaxBox : kMinBox;
    switch (Pick(0, 22)) {
      case 0:
      case 1:
      case 2:
        // Mostly over the whole text; appending goes one key at a time, or the numbers soon
        // reach the cap.
        if (Chance(8)) {
          program_.Type(kSettingsWindow, box, RandomTyping().substr(0, 1));
        } else {
          program_.Do([box](Gui& gui) { gui.SetTextSelection(kSettingsWindow, box, 0, -1); });
          program_.Type(kSettingsWindow, box, RandomTyping());
        }
        break;
      case 3:
        program_.Backspace(kSettingsWindow, box, Pick(1, 3));
        break;
      case 4:
        program_.Paste(kSettingsWindow, box,
                       Chance(60) ? "99999" : PickOf({"250", "7", "abc", "-0", "１２"}));
        break;
      case 5:
        program_.Focus(kSettingsWindow, PickOf({kMinBox, kMaxBox, kSaveButton, kCancelButton}));
        break;
      case 6:
      case 7:
        program_.SwitchPage(kSettingsWindow, kSettingsTabs, Pick(0, 2));
        break;
      case 8:
      case 9:
      case 10:
        SelectSomewhere(kCandidateBox);
        program_.Click(kSettingsWindow, kExcludeButton);
        break;
      case 11:
        program_.Click(kSettingsWindow, kExcludeButton);
        break;
      case 12:
      case 13: {
        const int count = ItemCount(kExcludedBox);
        program_.DoubleClickItem(kSettingsWindow, kExcludedBox, Pick(-1, count));
        break;
      }
      case 14:
        SelectSomewhere(kExcludedBox);
        break;
      case 15:
        program_.PickColour(kSettingsWindow, kColourPicker,
                            static_cast<Colour>(PickOf({0, 0xFF, 0xFF00, 0x123456})));
        break;
      case 16:
      case 17:
        program_.Click(kSettingsWindow,
                       Chance(6) ? kVoiceBox : PickOf({kChineseVoice, kEnglishVoice}));
        break;
      case 18:
        program_.PressEnter(kSettingsWindow);
        break;
      case 19:
        program_.Click(kSettingsWindow, kSaveButton);
        break;
      case 20:
        program_.Click(kSettingsWindow, kCancelButton);
        break;
      case 21:
        program_.RequestClose(kSettingsWindow);
        break;
      default:  // the main window waits behind the modal window and takes nothing
        program_.Click(kMainWindow, kDrawButton);
        program_.RightClick(kMainWindow, {});
        break;
    }
  }

  void ActOnStash() {
    switch (Pick(0, 3)) {
      case 0:
        program_.Type(kStashWindow, kStashEdit, PickOf({"1", "x", "\n"}));
        break;
      case 1:
        program_.Click(kStashWindow, kClipboardButton);
        break;
      default:
        program_.RequestClose(kStashWindow);
        break;
    }
  }

  void ActOnHelp() {
    switch (Pick(0, 2)) {
      case 0:
        program_.Select(kHelpWindow, kTopicList, Pick(-1, 10));
        break;
      case 1:
        program_.Click(kHelpWindow, kHelpOkButton);
        break;
      default:
        program_.RequestClose(kHelpWindow);
        break;
    }
  }

  int ItemCount(std::string_view box) const {
    return static_cast<int>(program_.Control(kSettingsWindow, box).items.size());
  }
  void SelectSomewhere(std::string_view box) {
    if (Chance(3)) program_.SwitchPage(kSettingsWindow, kSettingsTabs, 1);
    program_.Select(kSettingsWindow, box, Pick(-1, ItemCount(box) - 1));
  }

  ProgramUnderTest& program_;
  std::mt19937 random_;
  bool answer_waiting_ = false;
  std::size_t boxes_seen_ = 0;
};

// Actions and seeds from the environment, so that bench/random_use.sh can run far longer.
int FromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::max(std::atoi(value), 1) : otherwise;
}

struct RunOutcome {
  int actions = 0;
  int internal_errors = 0;
  int invariant_breaks = 0;
  int commits = 0;
};

// One seed until its last action or its first fault; after a fault the run has nothing more to
// show, so it stops there and says where.
RunOutcome RunOneSeed(std::uint32_t seed, int actions) {
  RunOutcome outcome;
  ProgramUnderTest program;
  RandomUser user(program, seed);
  if (!SaveSettings(program.files, program.SettingsFile(), user.RandomSettings())) {
    ADD_FAILURE() << "seed " << seed << ": cannot store the first settings";
    return outcome;
  }
  program.Start();
  program.RunFor(5ms);
  for (int action = 1; action <= actions; ++action) {
    const auto range_before = std::pair(program.Settings().MinValue, program.Settings().MaxValue);
    user.Act();
    ++outcome.actions;
    const std::string at =
        "seed " + IntToText(static_cast<std::int32_t>(seed)) + ", action " + IntToText(action);
    const std::vector<std::string>& created = program.toolkit.CreatedWindows();
    if (program.Ended() || std::count(created.begin(), created.end(), kErrorWindow) > 0) {
      ++outcome.internal_errors;
      ADD_FAILURE() << at << ": internal error, exit code " << program.ExitCode().value_or(99);
      return outcome;
    }
    const AppSettings& now = program.Settings();
    if (std::pair(now.MinValue, now.MaxValue) != range_before) ++outcome.commits;
    std::string fault = StateCoverageFault(now, program.State().round.RoundList);
    if (fault.empty() && program.IsOpen(kSettingsWindow)) {
      fault = BoxesCoverageFault(now, program.Control(kSettingsWindow, kCandidateBox),
                                 program.Control(kSettingsWindow, kExcludedBox));
      if (!fault.empty()) fault = "(the settings window's boxes)" + fault;
    }
    if (!fault.empty()) {
      ++outcome.invariant_breaks;
      ADD_FAILURE() << at << ":" << fault;
      return outcome;
    }
  }
  // The run really went through the settings window: the range changed now and then.
  EXPECT_GT(outcome.commits, outcome.actions / 160) << "seed " << seed;
  return outcome;
}

TEST(RandomUse, NoInternalErrorAndNoNumberOfTheRangeLostOrDoubled) {
  const int actions_per_seed = FromEnvironment("QELVANO_RANDOM_USE_ACTIONS", 1600);
  const int seeds = FromEnvironment("QELVANO_RANDOM_USE_SEEDS", 2);
  RunOutcome total;
  const auto started = std::chrono::steady_clock::now();
  for (std::uint32_t seed = 11; seed < 11u + static_cast<std::uint32_t>(seeds); ++seed) {
    const RunOutcome outcome = RunOneSeed(seed, actions_per_seed);
    total.actions += outcome.actions;
    total.internal_errors += outcome.internal_errors;
    total.invariant_breaks += outcome.invariant_breaks;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "random use: %d seeds, %d actions in %.1f s (%.0f actions/s), internal errors %d, "
      "invariant breaks %d\n",
      seeds, total.actions, seconds, total.actions / seconds, total.internal_errors,
      total.invariant_breaks);
  EXPECT_EQ(total.internal_errors, 0);
  EXPECT_EQ(total.invariant_breaks, 0);
}

}  // namespace
}  // namespace qelvano

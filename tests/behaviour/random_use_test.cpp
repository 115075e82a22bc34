// Random user actions on the whole program, from many fixed seeds: every button and box of the
// main, settings, stash and help windows, the context menu, typing into the number boxes, moving
// numbers, commits, answers to every message box with one of its buttons, and time passing. The
// user does only what a user could: acts in the window on top, answers a box on screen first, and
// leaves a control that is hidden or disabled alone.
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
#include <exception>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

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

std::string BoxesCoverageFault(const AppSettings& settings, const ControlView& candidates,
                               const ControlView& excluded) {
  RangeCount count(settings.MinValue, settings.MaxValue);
  for (const ListItem& item : candidates.items)
    count.Take(item.text);
  for (const ListItem& item : excluded.items)
    count.Take(item.text);
  return count.Fault();
}

// How much of the program one seed's run reached: printed, so a run that went nowhere shows.
struct Coverage {
  int actions = 0;
  int unreachable = 0;  // actions on a control that was hidden or disabled at that moment
  int range_changes = 0;
  int numbers_drawn = 0;
  int boxes_answered = 0;
  int settings_opened = 0;
  int stash_opened = 0;
  int help_opened = 0;
};

class RandomUser {
 public:
  RandomUser(ProgramUnderTest& program, std::uint32_t seed, Coverage& coverage)
      : program_(program), random_(seed), coverage_(coverage) {}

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

  // One thing a user could do now: answer the message box on screen, or act in the window on top.
  void Act() {
    if (const MessageRequest* box = program_.toolkit.OpenMessageBox()) {
      AnswerBox(*box);
    } else if (program_.IsOpen(kSettingsWindow)) {
      ActOnSettings();
    } else if (program_.IsOpen(kStashWindow)) {
      ActOnStash();
    } else if (program_.IsOpen(kHelpWindow)) {
      ActOnHelp();
    } else {
      ActOnMain();
    }
    program_.RunFor(std::chrono::milliseconds(Chance(30) ? Pick(10, 40) : Pick(2, 3)));
  }

 private:
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
  bool Chance(int one_in) { return Pick(1, one_in) == 1; }
  template <typename T>
  T PickOf(std::initializer_list<T> choices) {
    return choices.begin()[Pick(0, static_cast<int>(choices.size()) - 1)];
  }

  void AnswerBox(const MessageRequest& box) {
    const MessageAnswer answer = box.buttons == MessageButtons::YesNo
                                     ? PickOf({MessageAnswer::Yes, MessageAnswer::No})
                                     : MessageAnswer::Ok;
    program_.Do([this, answer](Gui&) { program_.toolkit.AnswerOpenMessageBox(answer); });
    ++coverage_.boxes_answered;
  }

  // Whether the user can act on the control now: on screen and enabled. One on another page of
  // the settings window is looked for by turning to its pages in random order until it shows.
  bool Reach(std::string_view window, std::string_view control) {
    if (window == kSettingsWindow) {
      int pages[] = {0, 1, 2};
      std::shuffle(std::begin(pages), std::end(pages), random_);
      for (const int page : pages) {
        if (program_.Shown(window, control)) break;
        program_.SwitchPage(kSettingsWindow, kSettingsTabs, page);
      }
    }
    if (program_.Shown(window, control) && program_.Enabled(window, control)) return true;
    ++coverage_.unreachable;
    return false;
  }
  void Click(std::string_view window, std::string_view control) {
    if (Reach(window, control)) program_.Click(window, control);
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
        Click(kMainWindow, kDrawButton);
        break;
      case 3:
        program_.PressEnter(kMainWindow);
        break;
      case 4:
      case 5:
        Click(kMainWindow, kExcludeBoxes[static_cast<std::size_t>(Pick(0, 4))]);
        break;
      case 6:
        Click(kMainWindow, PickOf({kStashButton, kShowStashButton, kHelpButton}));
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
    switch (Pick(0, 21)) {
      case 0:
      case 1:
      case 2:
        if (!Reach(kSettingsWindow, box)) break;
        // Mostly over the whole text; appending goes one key at a time, or the numbers soon
        // reach the cap.
        if (Chance(8)) {
          program_.Type(kSettingsWindow, box, RandomTyping().substr(0, 1));
        } else {
          program_.MoveSelection(kSettingsWindow, box, 0, -1);
          program_.Type(kSettingsWindow, box, RandomTyping());
        }
        break;
      case 3:
        if (Reach(kSettingsWindow, box)) program_.Backspace(kSettingsWindow, box, Pick(1, 3));
        break;
      case 4:
        if (Reach(kSettingsWindow, box)) {
          program_.Paste(kSettingsWindow, box,
                         Chance(60) ? "99999" : PickOf({"250", "7", "abc", "-0", "１２"}));
        }
        break;
      case 5: {
        const std::string_view control = PickOf({kMinBox, kMaxBox, kSaveButton, kCancelButton});
        if (Reach(kSettingsWindow, control)) program_.Focus(kSettingsWindow, control);
        break;
      }
      case 6:
      case 7:
        program_.SwitchPage(kSettingsWindow, kSettingsTabs, Pick(0, 2));
        break;
      case 8:
      case 9:
      case 10:
        SelectSomewhere(kCandidateBox);
        Click(kSettingsWindow, kExcludeButton);
        break;
      case 11:
        Click(kSettingsWindow, kExcludeButton);
        break;
      case 12:
      case 13:
        if (Reach(kSettingsWindow, kExcludedBox) && ItemCount(kExcludedBox) > 0) {
          program_.DoubleClickItem(kSettingsWindow, kExcludedBox,
                                   Pick(0, ItemCount(kExcludedBox) - 1));
        }
        break;
      case 14:
        SelectSomewhere(kExcludedBox);
        break;
      case 15:
        if (Reach(kSettingsWindow, kColourPicker)) {
          program_.PickColour(kSettingsWindow, kColourPicker,
                              static_cast<Colour>(PickOf({0, 0xFF, 0xFF00, 0x123456})));
        }
        break;
      case 16:
      case 17:
        Click(kSettingsWindow, Chance(6) ? kVoiceBox : PickOf({kChineseVoice, kEnglishVoice}));
        break;
      case 18:
        program_.PressEnter(kSettingsWindow);
        break;
      case 19:
        Click(kSettingsWindow, kSaveButton);
        break;
      case 20:
        Click(kSettingsWindow, kCancelButton);
        break;
      default:
        program_.RequestClose(kSettingsWindow);
        break;
    }
  }

  void ActOnStash() {
    switch (Pick(0, 3)) {
      case 0:
        if (Reach(kStashWindow, kStashEdit)) {
          program_.Type(kStashWindow, kStashEdit, PickOf({"1", "x", "\n"}));
        }
        break;
      case 1:
        Click(kStashWindow, kClipboardButton);
        break;
      default:
        program_.RequestClose(kStashWindow);
        break;
    }
  }

  void ActOnHelp() {
    switch (Pick(0, 2)) {
      case 0:
        if (Reach(kHelpWindow, kTopicList)) {
          const int count =
              static_cast<int>(program_.Control(kHelpWindow, kTopicList).items.size());
          if (count > 0) program_.Select(kHelpWindow, kTopicList, Pick(0, count - 1));
        }
        break;
      case 1:
        Click(kHelpWindow, kHelpOkButton);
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
    if (Reach(kSettingsWindow, box) && ItemCount(box) > 0) {
      program_.Select(kSettingsWindow, box, Pick(0, ItemCount(box) - 1));
    }
  }

  ProgramUnderTest& program_;
  std::mt19937 random_;
  Coverage& coverage_;
};

int FromEnvironment(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::max(std::atoi(value), 1) : otherwise;
}

// Runs the actions one by one until the last or the first fault, which it describes; after a
// fault the run has nothing more to show.
std::optional<std::string> DriveOneSeed(ProgramUnderTest& program, RandomUser& user, int actions,
                                        Coverage& coverage) {
  try {
    program.Start();
    program.RunFor(5ms);
    for (int action = 1; action <= actions; ++action) {
      const auto range_before = std::pair(program.Settings().MinValue, program.Settings().MaxValue);
      const std::size_t round_before = program.State().round.RoundList.size();
      ++coverage.actions;
      user.Act();
      const std::vector<std::string>& created = program.toolkit.CreatedWindows();
      if (program.Ended() || std::count(created.begin(), created.end(), kErrorWindow) > 0) {
        return "internal error, exit code " + std::to_string(program.ExitCode().value_or(99));
      }
      const AppSettings& now = program.Settings();
      if (std::pair(now.MinValue, now.MaxValue) != range_before) ++coverage.range_changes;
      if (program.State().round.RoundList.size() > round_before) ++coverage.numbers_drawn;
      std::string broken = StateCoverageFault(now, program.State().round.RoundList);
      if (broken.empty() && program.IsOpen(kSettingsWindow)) {
        broken = BoxesCoverageFault(now, program.Control(kSettingsWindow, kCandidateBox),
                                    program.Control(kSettingsWindow, kExcludedBox));
        if (!broken.empty()) broken = "(the settings window's boxes)" + broken;
      }
      if (!broken.empty()) return "a number of the range lost or doubled:" + broken;
    }
  } catch (const std::exception& error) {
    // The harness refuses an action no user could do; the seed still has to be named.
    return std::string("stopped by ") + error.what();
  }
  return std::nullopt;
}

// One seed's run from its own random settings. True when it found no fault.
bool RunOneSeed(std::uint32_t seed, int actions, Coverage& coverage) {
  ProgramUnderTest program;
  program.toolkit.KeepMessageBoxesOpen(program.loop);
  RandomUser user(program, seed, coverage);
  if (!SaveSettings(program.files, program.SettingsFile(), user.RandomSettings())) {
    ADD_FAILURE() << "seed " << seed << ": cannot store the first settings";
    return false;
  }
  const std::optional<std::string> fault = DriveOneSeed(program, user, actions, coverage);
  if (fault) {
    ADD_FAILURE() << "seed " << seed << ", action " << coverage.actions << ": " << *fault
                  << "; run this seed alone with QELVANO_RANDOM_USE_SEED=" << seed;
  }
  const std::vector<std::string>& created = program.toolkit.CreatedWindows();
  const auto opened = [&created](std::string_view window) {
    return static_cast<int>(std::count(created.begin(), created.end(), window));
  };
  coverage.settings_opened = opened(kSettingsWindow);
  coverage.stash_opened = opened(kStashWindow);
  coverage.help_opened = opened(kHelpWindow);
  return !fault;
}

// Every seed must pass; how far each run got into the program depends on its seed, so it is
// printed rather than asserted. QELVANO_RANDOM_USE_SEED runs one given seed, to reproduce a
// failure; the actions and the number of seeds come from the environment too, so that
// bench/random_use.sh can run far longer.
TEST(RandomUse, NoInternalErrorAndNoNumberOfTheRangeLostOrDoubled) {
  const int actions_per_seed = FromEnvironment("QELVANO_RANDOM_USE_ACTIONS", 300);
  const char* one_seed = std::getenv("QELVANO_RANDOM_USE_SEED");
  const std::uint32_t first =
      one_seed != nullptr ? static_cast<std::uint32_t>(std::strtoul(one_seed, nullptr, 10)) : 11;
  const int seeds = one_seed != nullptr ? 1 : FromEnvironment("QELVANO_RANDOM_USE_SEEDS", 30);
  int failed = 0;
  Coverage total;
  const auto started = std::chrono::steady_clock::now();
  for (std::uint32_t seed = first; seed < first + static_cast<std::uint32_t>(seeds); ++seed) {
    Coverage coverage;
    if (!RunOneSeed(seed, actions_per_seed, coverage)) ++failed;
    std::printf(
        "random use, seed %u: %d actions (%d on a hidden or disabled control, not done), range "
        "changed %d times, %d numbers drawn, %d message boxes answered; opened the settings "
        "window %d times, the stash %d, help %d\n",
        seed, coverage.actions, coverage.unreachable, coverage.range_changes,
        coverage.numbers_drawn, coverage.boxes_answered, coverage.settings_opened,
        coverage.stash_opened, coverage.help_opened);
    total.actions += coverage.actions;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("random use: %d seeds from %u, %d actions in %.1f s (%.0f actions/s), %d failed\n",
              seeds, first, total.actions, seconds, total.actions / seconds, failed);
  std::fflush(stdout);
}

}  // namespace
}  // namespace qelvano

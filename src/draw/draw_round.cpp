#include "draw/draw_round.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "ui/names.hpp"

namespace qelvano {
namespace {

constexpr std::string_view kStartCaption = "开始";

std::string FixCaption(int display) {
  return "抽取(" + IntToText(display) + ")";
}

// The step is what the button says: the display the next click fixes, or 0 for "start".
std::optional<int> DrawStepFromCaption(std::string_view caption) {
  if (caption == kStartCaption) return 0;
  for (int display = 1; display <= 5; ++display) {
    if (caption == FixCaption(display)) return display;
  }
  return std::nullopt;
}

bool IsExcluded(const AppSettings& settings, std::string_view number) {
  const TextList& excluded = settings.ExclusionList;
  return std::find(excluded.begin(), excluded.end(), number) != excluded.end();
}

std::size_t Index(int display) {
  return static_cast<std::size_t>(display - 1);
}

bool InPool(const AppSettings& settings, std::string_view number) {
  const TextList& pool = settings.CandidatePool;
  return std::find(pool.begin(), pool.end(), number) != pool.end();
}

void Fix(Gui& gui, AppSettings& settings, DrawRound& round, RandomSource& random, int display,
         const AnnounceDisplayFn& announce) {
  using namespace names;
  gui.SetText(kMainWindow, kDrawButton,
              display == 5 ? std::string(kStartCaption) : FixCaption(display + 1));
  gui.SetTimerPeriod(kMainWindow, kDrawTimers[Index(display)], 0);
  round.FixedMask = display == 1 ? 2 : round.FixedMask + (1 << display);
  gui.SetEnabled(kMainWindow, kExcludeBoxes[Index(display)], true);
  std::string number = gui.Text(kMainWindow, kDisplays[Index(display)]);
  // A display that has not ticked since the pool changed may still show a number that left it
  // (fixed by the click just before, or excluded by the settings): it rolls once more, so no
  // number is fixed twice or comes back into the pool twice.
  if (number != "0" && !InPool(settings, number)) {
    RollDisplay(gui, random, settings.CandidatePool, display);
    number = gui.Text(kMainWindow, kDisplays[Index(display)]);
  }
  if (number != "0") round.RoundList.push_back(number);
  RemoveFirstMatch(settings.CandidatePool, number);
  // Last: the announcement handles events while it plays, so the state must be complete.
  announce(kDisplays[Index(display)]);
}

void Start(Gui& gui, AppSettings& settings, DrawRound& round) {
  using namespace names;
  gui.SetText(kMainWindow, kDrawButton, FixCaption(1));
  for (std::string_view timer : kDrawTimers)
    gui.SetTimerPeriod(kMainWindow, timer, 1);
  round.FixedMask = 0;
  for (std::string_view box : kExcludeBoxes) {
    gui.SetEnabled(kMainWindow, box, false);
    gui.SetChecked(kMainWindow, box, false);
  }
  // A number excluded during the round stays out of the draw.
  for (const std::string& number : round.RoundList) {
    if (!IsExcluded(settings, number)) settings.CandidatePool.push_back(number);
  }
  round.RoundList.clear();
}

}  // namespace

void RollDisplay(Gui& gui, RandomSource& random, const TextList& pool, int display) {
  gui.SetText(names::kMainWindow, names::kDisplays[Index(display)], PickCandidate(random, pool));
}

void ClickDraw(Gui& gui, AppSettings& settings, DrawRound& round, RandomSource& random,
               const AnnounceDisplayFn& announce) {
  const std::optional<int> step =
      DrawStepFromCaption(gui.Text(names::kMainWindow, names::kDrawButton));
  if (!step) return;
  if (*step == 0) {
    Start(gui, settings, round);
  } else {
    Fix(gui, settings, round, random, *step, announce);
  }
}

void StartNewRound(Gui& gui, AppSettings& settings, DrawRound& round) {
  gui.SetText(names::kMainWindow, names::kDrawButton, kStartCaption);
  Start(gui, settings, round);
}

void ClickExcludeBox(Gui& gui, AppSettings& settings, int display) {
  const std::string number = gui.Text(names::kMainWindow, names::kDisplays[Index(display)]);
  if (number == "0") return;
  if (gui.Checked(names::kMainWindow, names::kExcludeBoxes[Index(display)])) {
    settings.ExclusionList.push_back(number);
    RemoveFirstMatch(settings.CandidatePool, number);
  } else {
    RemoveFirstMatch(settings.ExclusionList, number);
  }
}

TextList PoolIncludingRound(const AppSettings& settings, const DrawRound& round) {
  TextList pool = settings.CandidatePool;
  for (const std::string& number : round.RoundList) {
    if (!IsExcluded(settings, number)) pool.push_back(number);
  }
  return pool;
}

}  // namespace qelvano

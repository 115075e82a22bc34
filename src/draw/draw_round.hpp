// The draw round: which displays roll and which are fixed, the numbers the round took out of the
// pool, and the 排除 boxes beside the displays. What a rolling display shows is random.hpp's;
// reading a fixed number aloud is the announcer's, reached through the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/text.hpp"
#include "draw/random.hpp"
#include "settings/app_settings.hpp"
#include "ui/gui.hpp"

namespace qelvano {

struct DrawRound {
  TextList RoundList;          // the numbers fixed in this round, in the order fixed
  std::int32_t FixedMask = 0;  // bit n (2, 4 … 32) for display n, fixed and not yet stashed
};

// Reads the number shown by a display (随机数1 … 随机数5) aloud.
using AnnounceDisplayFn = std::function<void(std::string_view display)>;

// The tick of display n's timer (n = 1 … 5): it shows another candidate.
void RollDisplay(Gui& gui, RandomSource& random, const TextList& pool, int display);

// A click of 抽取: fixes the next display, or starts a new round after the fifth.
void ClickDraw(Gui& gui, AppSettings& settings, DrawRound& round, RandomSource& random,
               const AnnounceDisplayFn& announce);

// Starts a new round from whatever step the round is in.
void StartNewRound(Gui& gui, AppSettings& settings, DrawRound& round);

// A click of 排除n: puts the number display n shows on the exclusion list, or takes it off.
void ClickExcludeBox(Gui& gui, AppSettings& settings, int display);

// The pool as it must be stored during a round: the numbers of the unfinished round come back,
// except those excluded meanwhile.
TextList PoolIncludingRound(const AppSettings& settings, const DrawRound& round);

}  // namespace qelvano

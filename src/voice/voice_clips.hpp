// The fourteen recorded clips of the Chinese reading: the ten digits and the place words 十, 百,
// 千 and 万, each a complete RIFF/WAVE image (8000 Hz mono G.711) compiled into the program.
#pragma once

#include <cstddef>
#include <span>

namespace qelvano {

enum class Clip {
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Ten,          // 十
  Hundred,      // 百
  Thousand,     // 千
  TenThousand,  // 万
};

inline constexpr std::size_t kClipCount = 14;

// The whole file image, ready for the sound output; empty for a value outside the enumeration.
std::span<const unsigned char> ClipImage(Clip clip);

}  // namespace qelvano

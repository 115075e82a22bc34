/*
 * Each RandomSource step is a linear congruential update of State, and the range functions reduce
 * one or more 15-bit results. SpanOf clamps and orders the bounds first. PickCandidate draws a
 * 1-based index fairly and reads it with TextAt. All calls share the caller's one source, so their
 * order fixes the sequence.
 */
#include "draw/random.hpp"

#include <algorithm>
#include <limits>

namespace qelvano {
namespace {

constexpr std::int32_t kGeneratorValues = 32768;

struct Span {
  std::int32_t min;
  std::int32_t span;  // max - min; 0 when the bounds are equal
};

// For example, low -5 and high 10 give a=0, b=10, min 0 and span 10. With both bounds absent, the
// span is capped at 2147483646.
Span SpanOf(std::optional<std::int32_t> low, std::optional<std::int32_t> high) {
  constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
  const std::int32_t a = std::max(low.value_or(0), 0);
  const std::int32_t b = std::max(high.value_or(kHighest), 0);
  const auto [min, max] = std::minmax(a, b);
  // Keeps span + 1 within 32 bits.
  return {min, std::min(max - min, kHighest - 1)};
}

}  // namespace

std::int32_t NextRandom(RandomSource& source) {
  source.State = source.State * 214013u + 2531011u;
  // The result keeps bits 16 to 30 of the new state.
  return static_cast<std::int32_t>((source.State >> 16) & 0x7FFFu);
}

void SeedRandom(RandomSource& source, std::uint32_t seed) {
  source.State = seed;
}

void SeedFromTicks(RandomSource& source, std::uint32_t tick) {
  const auto counter = static_cast<std::uint32_t>(source.SeedCounter);
  // For example, tick 1000 and counter 0 give seed 1000, and the counter becomes 0 + (1000 & 255 =
  // 232) + 100 = 332.
  source.SeedCounter = static_cast<std::int32_t>(counter + ((tick + counter) & 0xFFu) + 100u);
  SeedRandom(source, tick + counter);
}

std::int32_t RandomInRange(RandomSource& source, std::optional<std::int32_t> low,
                           std::optional<std::int32_t> high) {
  const Span range = SpanOf(low, high);
  if (range.span == 0) return range.min;
  return range.min + NextRandom(source) % (range.span + 1);
}

std::int32_t FairRandomInRange(RandomSource& source, std::optional<std::int32_t> low,
                               std::optional<std::int32_t> high) {
  const Span range = SpanOf(low, high);
  if (range.span == 0) return range.min;
  const std::int32_t values = range.span + 1;
  // The largest multiple of `values` that generator values reach; beyond it some results would
  // have one more generator value than others.
  const std::int32_t limit =
      values < kGeneratorValues ? kGeneratorValues - kGeneratorValues % values : kGeneratorValues;
  std::int32_t r = NextRandom(source);
  while (r >= limit)
    r = NextRandom(source);
  return range.min + r % values;
}

std::string PickCandidate(RandomSource& source, const TextList& pool) {
  if (pool.empty()) return "0";
  // The size is capped so that the 1-based index range fits in 32 bits.
  const auto last = static_cast<std::int32_t>(std::min<std::size_t>(
      pool.size(), static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
  return TextAt(pool, FairRandomInRange(source, 1, last));
}

}  // namespace qelvano

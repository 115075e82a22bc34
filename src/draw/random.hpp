// The random source: the generator, its seeding from the tick count, a random integer in a range
// and the pick of one candidate from the pool. When displays roll or stop is the draw round's job.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/text.hpp"

namespace qelvano {

// The program owns one of these for the whole run.
struct RandomSource {
  std::uint32_t State = 1;
  // Mixed into every seed taken from the tick count, and advanced by it.
  std::int32_t SeedCounter = 0;
};

// One step of the linear congruential generator; returns 0..32767.
std::int32_t NextRandom(RandomSource& source);

void SeedRandom(RandomSource& source, std::uint32_t seed);

// Seeds from the tick count (milliseconds since the system started, wrapping), mixing in
// SeedCounter so that two calls at the same tick still seed differently.
void SeedFromTicks(RandomSource& source, std::uint32_t tick);

// An integer between the two bounds, both included. A bound below 0 counts as 0, an absent low as
// 0 and an absent high as 2147483647; reversed bounds are swapped. Equal bounds take no generator
// step. The result is one generator value modulo the span, so it is slightly uneven and reaches at
// most 32768 values.
std::int32_t RandomInRange(RandomSource& source, std::optional<std::int32_t> low,
                           std::optional<std::int32_t> high);

// As RandomInRange, but every value of a span of fewer than 32768 values is exactly equally
// likely: generator values from the uneven tail are drawn again. A value that is not drawn again
// gives the same result as RandomInRange.
std::int32_t FairRandomInRange(RandomSource& source, std::optional<std::int32_t> low,
                               std::optional<std::int32_t> high);

// A copy of a random element of the pool, every element equally likely; "0" for an empty pool.
// A pool of one takes no generator step.
std::string PickCandidate(RandomSource& source, const TextList& pool);

}  // namespace qelvano

/*
 * Pins the generator and the draws built on it to exact values: the raw sequence from state 1,
 * tick seeding, the plain range draw with its slight bias, and the candidate pick that redraws
 * high values so every pool element is equally likely. SourceYielding inverts one linear step, so
 * a test can feed each 15-bit value to a draw in turn.
 */
#include "draw/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>

namespace qelvano {
namespace {

constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;

constexpr std::uint32_t InverseOfMultiplier() {
  std::uint32_t inverse = kMultiplier;  // right in the low 3 bits; each step doubles that
  // Five doublings take the 3 correct bits to 6, 12, 24 and then 48, which covers all 32.
  for (int i = 0; i < 5; ++i)
    inverse *= 2 - kMultiplier * inverse;
  return inverse;
}
static_assert(kMultiplier * InverseOfMultiplier() == 1);

// A generator whose next step yields exactly r.
RandomSource SourceYielding(std::int32_t r) {
  const std::uint32_t next = static_cast<std::uint32_t>(r) << 16;
  // Solves state * kMultiplier + kIncrement == next for state, with wrapping modulo 2^32, so one
  // step lands exactly on r << 16.
  return RandomSource{(next - kIncrement) * InverseOfMultiplier(), 0};
}

TextList PoolOf(std::int32_t size) {
  TextList pool;
  for (std::int32_t number = 1; number <= size; ++number)
    pool.push_back(IntToText(number));
  return pool;
}

// Holds 58 texts, 1 to 24 and 27 to 60.
TextList DefaultPool() {
  TextList pool;
  for (std::int32_t number = 1; number <= 60; ++number) {
    if (number != 25 && number != 26) pool.push_back(IntToText(number));
  }
  return pool;
}

TEST(NextRandom, GivesTheReferenceSequenceFromStateOne) {
  RandomSource source;
  for (const std::int32_t expected : {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}) {
    EXPECT_EQ(NextRandom(source), expected);
  }
  SeedRandom(source, 1);
  EXPECT_EQ(NextRandom(source), 41);
}

TEST(SeedFromTicks, SeedsWithTheTickAndAdvancesTheCounter) {
  RandomSource source;
  // The expected numbers follow from a starting counter of 0: the state is 1000 + 0, and the
  // counter is 0 + (1000 & 0xFF = 232) + 100 = 332. The next call gives 2000 + 332, and then 332 +
  // (2332 & 0xFF = 28) + 100 = 460.
  SeedFromTicks(source, 1000);
  EXPECT_EQ(source.State, 1000u);
  EXPECT_EQ(source.SeedCounter, 332);
  SeedFromTicks(source, 2000);
  EXPECT_EQ(source.State, 2332u);
  EXPECT_EQ(source.SeedCounter, 460);
}

TEST(SeedFromTicks, WrapsAtThirtyTwoBits) {
  RandomSource source{1, std::numeric_limits<std::int32_t>::max()};
  SeedFromTicks(source, 0xFFFFFFFFu);
  EXPECT_EQ(source.State, 0x7FFFFFFEu);  // tick + counter, wrapped
  // counter + ((tick + counter) & 0xFF) + 100 = 0x7FFFFFFF + 0xFE + 100, wrapped
  EXPECT_EQ(source.SeedCounter, std::numeric_limits<std::int32_t>::min() + 0xFE + 99);
}

TEST(RandomInRange, ClampsSwapsAndFillsInBounds) {
  // From state 1 the first generator value is 41.
  constexpr std::optional<std::int32_t> kAbsent;
  const struct Case {
    std::optional<std::int32_t> low, high;
    std::int32_t expected;
    bool steps;
  } cases[] = {
      {5, 5, 5, false},
      {-7, -2, 0, false},  // both bounds count as 0
      {kAbsent, 0, 0, false},
      {9, 3, 3 + 41 % 7, true},
      {-4, 2, 41 % 3, true},
      {1, 58, 1 + 41 % 58, true},
      {kAbsent, kAbsent, 41, true},  // 0..2147483646 reaches only 0..32767
      {kAbsent, 10, 41 % 11, true},
      {7, kAbsent, 7 + 41, true},
      {0, 100000, 41, true},
  };
  // From state 1, a drawn value is low + 41 % (high - low + 1) once the bounds are clamped and
  // ordered. Equal bounds return at once and leave the state at 1. The fair draw must agree in
  // every case.
  for (const Case& c : cases) {
    RandomSource source;
    EXPECT_EQ(RandomInRange(source, c.low, c.high), c.expected)
        << c.low.value_or(-99) << ".." << c.high.value_or(-99);
    EXPECT_EQ(source.State != 1, c.steps);
    RandomSource fair_source;
    EXPECT_EQ(FairRandomInRange(fair_source, c.low, c.high), c.expected);
  }
}

TEST(PickCandidate, PicksTheReferenceNumbersFromTheDefaultPool) {
  RandomSource source;
  const TextList pool = DefaultPool();
  // The first value, 41, picks index 41, which holds 44 because 25 and 26 are missing. The second
  // value, 18467 = 318 * 58 + 23, picks index 23, which holds 24.
  for (const char* expected : {"44", "24", "13", "55", "32"}) {
    EXPECT_EQ(PickCandidate(source, pool), expected);
  }
}

TEST(PickCandidate, EmptyAndSingletonPoolsTakeNoGeneratorStep) {
  RandomSource source;
  EXPECT_EQ(PickCandidate(source, {}), "0");
  EXPECT_EQ(PickCandidate(source, {"17"}), "17");
  EXPECT_EQ(source.State, 1u);
}

// Drives the generator through every 15-bit value once. A value below the limit must give the
// reference pick in one step; a value at or above it must be drawn again. The accepted values
// must then land on every element equally often.
void ExpectEvenOverAllGeneratorValues(std::int32_t pool_size) {
  const TextList pool = PoolOf(pool_size);
  // For 58 elements, 32768 % 58 is 56, so the limit is 32712; for 20000 elements the limit is
  // 20000.
  const std::int32_t limit = 32768 - 32768 % pool_size;
  std::map<std::int32_t, std::int32_t> accepted;
  for (std::int32_t r = 0; r < 32768; ++r) {
    RandomSource source = SourceYielding(r);
    const std::int32_t picked = TextToInt(PickCandidate(source, pool));
    // Only a draw that took one step leaves the state at r << 16, because a redraw moves it on.
    const bool one_step = source.State == static_cast<std::uint32_t>(r) << 16;
    ASSERT_EQ(one_step, r < limit) << "r = " << r;
    ASSERT_GE(picked, 1);
    ASSERT_LE(picked, pool_size);
    if (one_step) {
      ASSERT_EQ(picked, 1 + r % pool_size) << "r = " << r;
      ++accepted[picked];
    }
  }
  ASSERT_EQ(accepted.size(), static_cast<std::size_t>(pool_size));
  for (const auto& [element, count] : accepted) {
    EXPECT_EQ(count, limit / pool_size) << "element " << element;
  }
}

TEST(PickCandidate, IsExactlyEvenOverAllGeneratorValues) {
  ExpectEvenOverAllGeneratorValues(58);     // each element 564 times
  ExpectEvenOverAllGeneratorValues(20000);  // each element once
}

TEST(RandomInRange, KeepsTheUnevenReferenceSpread) {
  std::map<std::int32_t, std::int32_t> counts;
  for (std::int32_t r = 0; r < 32768; ++r) {
    RandomSource source = SourceYielding(r);
    ++counts[RandomInRange(source, 1, 58)];
  }
  for (const auto& [value, count] : counts)
    EXPECT_EQ(count, value <= 56 ? 565 : 564) << value;
}

}  // namespace
}  // namespace qelvano

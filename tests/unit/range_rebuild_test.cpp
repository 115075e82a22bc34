// The rebuild of the pool and the exclusion list for a new range must give exactly what the plain
// number-by-number rebuild gives, however odd the excluded box's texts.
#include <gtest/gtest.h>

#include <random>

#include "settings/settings_window_commit.hpp"
#include "support/range_rebuild_reference.hpp"

namespace qelvano {
namespace {

using test_support::RebuildListsByLinearSearch;

TextList Numbers(std::int32_t from, std::int32_t to) {
  TextList texts;
  for (std::int32_t n = from; n <= to; ++n)
    texts.push_back(IntToText(n));
  return texts;
}

void ExpectSameAsReference(std::int32_t min_value, std::int32_t max_value, const TextList& box) {
  const RangeLists fast = RebuildListsForRange(min_value, max_value, box);
  const RangeLists reference = RebuildListsByLinearSearch(min_value, max_value, box);
  const std::string label = IntToText(min_value) + ".." + IntToText(max_value) + " without " +
                            ::testing::PrintToString(box);
  EXPECT_EQ(fast.CandidatePool, reference.CandidatePool) << label;
  EXPECT_EQ(fast.ExclusionList, reference.ExclusionList) << label;
}

TEST(RangeRebuild, GivesTheListsOfTheLinearSearchOnAwkwardBoxes) {
  struct Case {
    std::int32_t min_value, max_value;
    TextList box;
  } cases[] = {
      {1, 60, {"25", "26"}},
      {1, 20, {"25", "26"}},
      {7, 7, {"7"}},
      {7, 7, {}},
      {1, 10, {"5", "5", "5", "3", "5"}},        // duplicates: one removal finds it, the rest none
      {1, 60, {"0", "-3", "61", "2147483647"}},  // outside the range: dropped, the pool is whole
      {1, 20, {"07", "+8", " 9", "abc", "１２", "12x"}},  // not canonical: kept out, but no match
      {1, 20, {"07", "7", "07"}},
      {5, 1, {"3"}},  // an empty range (the rules keep it from a commit)
      {2147483640, 2147483647, {"2147483647"}},
  };
  for (const Case& c : cases)
    ExpectSameAsReference(c.min_value, c.max_value, c.box);
}

TEST(RangeRebuild, KeepsTheBoxOrderOfTheExclusionsAndTheAscendingPool) {
  const RangeLists lists = RebuildListsForRange(1, 30, {"26", "40", "25", "26"});
  EXPECT_EQ(lists.ExclusionList, (TextList{"26", "25", "26"}));
  TextList pool = Numbers(1, 24);
  for (const std::string& n : Numbers(27, 30))
    pool.push_back(n);
  EXPECT_EQ(lists.CandidatePool, pool);
}

TEST(RangeRebuild, GivesTheListsOfTheLinearSearchOnRandomBoxes) {
  std::mt19937 random(20240605);
  std::uniform_int_distribution<int> pick(-5, 80);
  const char* odd[] = {"", "07", "+3", " 4", "x", "５"};
  for (int round = 0; round < 300; ++round) {
    const std::int32_t min_value = pick(random);
    const std::int32_t max_value = min_value + pick(random) / 2;
    TextList box;
    const int size = pick(random) + 5;
    for (int i = 0; i < size; ++i) {
      box.push_back(i % 7 == 6 ? odd[static_cast<std::size_t>(i) % 6] : IntToText(pick(random)));
    }
    ExpectSameAsReference(min_value, max_value, box);
  }
}

}  // namespace
}  // namespace qelvano

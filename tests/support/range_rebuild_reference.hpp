// The range rebuild done the plain way: the pool built number by number, then a linear search to
// remove each text of the excluded box. Its time grows with the range times the box; it stays in
// the tests and the benchmark as the reference the program's rebuild must match.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.hpp"
#include "settings/settings_window_commit.hpp"

namespace qelvano::test_support {

inline RangeLists RebuildListsByLinearSearch(std::int32_t min_value, std::int32_t max_value,
                                             const TextList& excluded_box) {
  RangeLists lists;
  for (const std::string& text : excluded_box) {
    const std::int32_t number = TextToInt(text);
    if (number >= min_value && number <= max_value) lists.ExclusionList.push_back(text);
  }
  for (std::int64_t number = min_value; number <= max_value; ++number)
    lists.CandidatePool.push_back(IntToText(static_cast<std::int32_t>(number)));
  for (const std::string& text : excluded_box)
    RemoveFirstMatch(lists.CandidatePool, text);
  return lists;
}

}  // namespace qelvano::test_support

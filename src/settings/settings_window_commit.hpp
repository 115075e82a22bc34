// The lists a settings commit builds when the range changed. Kept apart from the window so that
// the rebuild can be measured and checked on its own.
#pragma once

#include <cstdint>

#include "core/text.hpp"

namespace qelvano {

struct RangeLists {
  TextList CandidatePool;
  TextList ExclusionList;
};

// For the range min_value..max_value: the exclusion list keeps the items of the excluded box whose
// number lies in the range, in box order; the pool is every number of the range, ascending, less
// each text the box names (a text only matches its exact form: "07" leaves 7 in the pool). Takes
// time in proportion to the range plus the box.
RangeLists RebuildListsForRange(std::int32_t min_value, std::int32_t max_value,
                                const TextList& excluded_box);

}  // namespace qelvano

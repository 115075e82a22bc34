// The rebuild a settings commit does when the range changes, at the largest range the window
// allows (1..20000) with 10000 exclusions: the program's rebuild against the plain one that
// searches the pool once for every exclusion.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "../tests/support/range_rebuild_reference.hpp"
#include "settings/settings_window_commit.hpp"

namespace qelvano {
namespace {

constexpr std::int32_t kMaximum = 20000;

// Every other number of the range, shuffled, as a teacher's exclusions might come in any order.
TextList Exclusions() {
  TextList box;
  for (std::int32_t number = 2; number <= kMaximum; number += 2)
    box.push_back(IntToText(number));
  std::shuffle(box.begin(), box.end(), std::mt19937(7));
  return box;
}

void BM_RebuildListsForRange(benchmark::State& state) {
  const TextList box = Exclusions();
  for (auto _ : state)
    benchmark::DoNotOptimize(RebuildListsForRange(1, kMaximum, box));
}
BENCHMARK(BM_RebuildListsForRange)->Unit(benchmark::kMillisecond);

void BM_RebuildListsByLinearSearch(benchmark::State& state) {
  const TextList box = Exclusions();
  for (auto _ : state)
    benchmark::DoNotOptimize(test_support::RebuildListsByLinearSearch(1, kMaximum, box));
}
BENCHMARK(BM_RebuildListsByLinearSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qelvano

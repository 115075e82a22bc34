// The work of one display tick (PickCandidate) and of the text helpers on the largest lists the
// settings allow (20000 numbers).
#include <benchmark/benchmark.h>

#include <string>

#include "core/text.hpp"
#include "draw/random.hpp"

namespace qelvano {
namespace {

// Builds the texts "1" to "size" in ascending order, so PoolOf(3) gives "1", "2", "3"; a size of 0
// or less gives an empty list.
TextList PoolOf(std::int32_t size) {
  TextList pool;
  for (std::int32_t number = 1; number <= size; ++number)
    pool.push_back(IntToText(number));
  return pool;
}

void BM_PickCandidate(benchmark::State& state) {
  // The pool is built before the timed loop, so only PickCandidate is measured, once on a 58-item
  // list and once on the 20000-item one.
  const TextList pool = PoolOf(static_cast<std::int32_t>(state.range(0)));
  RandomSource source;
  for (auto _ : state)
    benchmark::DoNotOptimize(PickCandidate(source, pool));
}
BENCHMARK(BM_PickCandidate)->Arg(58)->Arg(20000);

void BM_TextToInt(benchmark::State& state) {
  // i % 4 cycles through the four inputs, so the time is an average over a plain number, leading
  // zeros, a signed number with spaces and a trailing letter, and full-width digits.
  const std::string texts[] = {"20000", "007", "  -17x", "１２３４５"};
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(TextToInt(texts[i++ % 4]));
}
BENCHMARK(BM_TextToInt);

void BM_IntToText(benchmark::State& state) {
  std::int32_t value = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(IntToText(value++ % 20000));
}
BENCHMARK(BM_IntToText);

void BM_SplitText(benchmark::State& state) {
  std::string text;
  for (const std::string& line : PoolOf(20000))
    text += line + "\r\n";
  for (auto _ : state)
    benchmark::DoNotOptimize(SplitText(text, "\r\n"));
  // Each iteration splits the whole text, so its size times the iteration count lets the report
  // give a throughput.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_SplitText);

}  // namespace
}  // namespace qelvano

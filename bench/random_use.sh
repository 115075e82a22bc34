#!/usr/bin/env bash
# The randomized user test at length, under AddressSanitizer and UndefinedBehaviorSanitizer: by
# default 10 fixed seeds of 10000 actions each (100000 in all). Prints for each seed how much of
# the program its run reached, and the actions per second; any internal error or invariant break
# (every number of the range exactly once across pool, exclusions and round) fails, naming its
# seed. QELVANO_RANDOM_USE_SEED=N runs seed N alone.
#   bench/random_use.sh [actions per seed, default 10000] [seeds, default 10]
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
cmake --build build/asan --target behaviour_tests >/dev/null
QELVANO_RANDOM_USE_ACTIONS=${1:-10000} QELVANO_RANDOM_USE_SEEDS=${2:-10} \
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  build/asan/tests/behaviour_tests --gtest_filter='RandomUse.*' --gtest_brief=1

#!/usr/bin/env bash
# Kills a process that saves Setting.dat and a stash file, at random instants and with the new
# bytes half written, on Linux (SIGKILL) and under Wine (TerminateProcess), and prints for each
# file where the kills landed, how often it was left whole, how often damaged, and how often a
# cut-off save left its temporary file behind.
#   bench/killed_save.sh [kills per file, default 500: 1000 kills per platform] [linux|wine|both]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-500}
where=${2:-both}

if [ "$where" != wine ]; then
  [ -f build/asan/build.ninja ] || cmake --preset asan >/dev/null
  cmake --build build/asan --target kill_during_save >/dev/null
  echo "== Linux, SIGKILL"
  build/asan/kill_during_save "$kills"
fi
if [ "$where" != linux ]; then
  echo "== Windows program under Wine, TerminateProcess"
  QELVANO_WINDOWS_BUILD=${QELVANO_WINDOWS_BUILD:-build/mingw} \
    tools/test-windows.sh -- /usr/lib/wine/wine64 "${QELVANO_WINDOWS_BUILD:-build/mingw}/kill_during_save.exe" "$kills"
fi

#!/bin/sh
# Runs some of the Win32 tests under Wine on a screen of another DPI, as on a PC set to 125 % or
# 150 %: the prefix's DPI is set before the test program starts, which reads it once, and set back
# to 96 afterwards, whatever the outcome. QELVANO_SCREEN_DPI tells the tests which DPI to expect.
#   at_dpi.sh WINE WIN32_TESTS DPI FILTER
set -eu
wine=$1
tests=$2
dpi=$3
filter=$4
set_dpi() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
# The tests must have run and passed, not been filtered out or skipped.
output=$(QELVANO_SCREEN_DPI=$dpi "$wine" "$tests" --gtest_filter="$filter" 2>&1) || { echo "$output"; exit 1; }
echo "$output"
echo "$output" | grep -q '^\[  PASSED  \] [1-9][0-9]* tests\?\.' || { echo "no test ran"; exit 1; }
if echo "$output" | grep -q '^\[  SKIPPED \]'; then
  echo "a test was skipped"
  exit 1
fi

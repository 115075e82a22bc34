#!/bin/sh
# Runs the Win32 locked-folder test under Wine with a folder that nobody may write into: made
# immutable, which holds for root too, or without write permission where the user is not root.
# Where neither can be had, the run is skipped (77).
#   locked_folder.sh WINE WIN32_TESTS
set -eu
wine=$1
tests=$2
folder=$(mktemp -d "${TMPDIR:-/tmp}/qelvano-locked.XXXXXX")
unlock() {
  chattr -i "$folder" 2>/dev/null || true
  chmod 0700 "$folder"
  rm -rf "$folder"
}
trap unlock EXIT
chattr +i "$folder" 2>/dev/null || chmod 0500 "$folder"
if touch "$folder/probe" 2>/dev/null; then
  echo "this user can write into any folder here; skipped"
  exit 77
fi
# Wine's drive Z: is the root of the Unix file system.
# The test must have run and passed, not been filtered out or skipped.
output=$(QELVANO_LOCKED_FOLDER="Z:$(printf '%s' "$folder" | tr / '\\')" \
  "$wine" "$tests" --gtest_filter='Win32LockedFolder.*' 2>&1) || { echo "$output"; exit 1; }
echo "$output"
echo "$output" | grep -q '^\[  PASSED  \] 1 test\.' || { echo "the test did not run"; exit 1; }

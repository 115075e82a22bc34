#!/bin/sh
# Runs the full-disk tests with their temporary folder on a tmpfs of 1 MiB, mounted in a user and
# mount namespace of their own: no root needed, and no mount is left behind. Where no such
# namespace can be made, the run is skipped (77); behaviour_tests still covers the same cases
# through a files port whose writes fail with ENOSPC.
#   full_disk_on_tmpfs.sh BEHAVIOUR_TESTS MOUNT_POINT
set -eu
if ! unshare -rm true 2>/dev/null; then
  echo "no mount namespace can be made here; skipped"
  exit 77
fi
exec unshare -rm sh -c '
  mount -t tmpfs -o size=1m,mode=0700 qelvano-full-disk "$1"
  TMPDIR=$1 QELVANO_FULL_DISK_ON_TMPFS=1 exec "$2" --gtest_filter="FullDisk.*"' sh "$2" "$1"

#!/usr/bin/env bash
# What ./run does first on a machine without the test packages: configure the release preset, here
# in a fresh clone whose path holds a space, with GoogleTest and Google Benchmark hidden (a mount
# namespace covers their headers, sources, CMake packages, pkg-config files and libraries). The
# clone is of the committed tree (HEAD of the checkout): changes not committed yet are not in it.
# Then one small library is built there, the one that includes the generated version header.
# Exits 77 (skipped) where no mount namespace can be made, or without git or a repository.
#   release_configure_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1

if [ "${QELVANO_HIDDEN_TEST_PACKAGES:-}" != 1 ]; then
  command -v git >/dev/null || { echo "no git; skipped"; exit 77; }
  git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null ||
    { echo "$source_dir is not a git checkout with a commit; skipped"; exit 77; }
  # As root a mount namespace is enough; an ordinary user needs a user namespace around it.
  unshare=(unshare --mount)
  [ "$(id -u)" -eq 0 ] || unshare=(unshare --map-root-user --mount)
  "${unshare[@]}" true 2>/dev/null || { echo "no mount namespace can be made here; skipped"; exit 77; }
  QELVANO_HIDDEN_TEST_PACKAGES=1 exec "${unshare[@]}" "$0" "$@"
fi

# In the namespace: every file of the test packages is covered. A folder gets an empty tmpfs, a
# file the empty /dev/null; a symbolic link leads to a covered file.
shopt -s nullglob
for folder in /usr/include/{gtest,gmock,benchmark} /usr/src/{googletest,gtest,gmock} \
              /usr/lib/*/cmake/{GTest,benchmark}; do
  [ -d "$folder" ] && mount -t tmpfs -o ro,size=4k none "$folder"
done
for file in /usr/lib/*/lib{gtest,gmock,benchmark}* /usr/lib/*/pkgconfig/{gtest,gmock,benchmark}*.pc; do
  [ -f "$file" ] && [ ! -L "$file" ] && mount --bind /dev/null "$file"
done
if [ -e /usr/include/gtest/gtest.h ] || [ -e /usr/include/benchmark/benchmark.h ] ||
   compgen -G "/usr/lib/*/cmake/GTest/*" >/dev/null; then
  echo "GoogleTest or Google Benchmark is still visible"; exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone="$work/path with space/qelvano"
git clone -q --no-hardlinks "$source_dir" "$clone"
cd "$clone"
if ! cmake --preset release >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"
  echo "the release preset does not configure without the test packages"
  exit 1
fi
echo "the release preset configures in \"$clone\" without GoogleTest and Google Benchmark"
if ! cmake --build --preset release --target qelvano_layouts >"$work/build.log" 2>&1; then
  cat "$work/build.log"
  echo "the layouts do not build there"
  exit 1
fi
echo "and builds the layouts there"

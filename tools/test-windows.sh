#!/usr/bin/env bash
# The Windows stage of ./test: cross-builds qelvano.exe and its tests with MinGW-w64 and runs the
# tests with ctest under Wine on a virtual display, in a throwaway Wine prefix and home folder.
#
#   tools/test-windows.sh               build and test (the build folder: QELVANO_WINDOWS_BUILD,
#                                       build/mingw by default)
#   tools/test-windows.sh -- CMD...     build, then run CMD in the same Wine set-up instead
set -euo pipefail
cd "$(dirname "$0")/.."
build=${QELVANO_WINDOWS_BUILD:-build/mingw}
source tools/deps.sh
qelvano_install_packages "${QELVANO_WINDOWS_PACKAGES[@]}"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Wine renders Chinese only under a Chinese locale.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN\.utf-\?8'; then
  "${sudo[@]}" localedef -i zh_CN -c -f UTF-8 zh_CN.UTF-8
fi

[ -f "$build/build.ninja" ] || cmake --preset mingw -B "$build" >/dev/null
cmake --build "$build"

# The 32-bit program and its test programs: built from the same sources, and checked without
# running, against the 64-bit exe that the tests below do run.
build32=${QELVANO_WINDOWS32_BUILD:-build/mingw32}
[ -f "$build32/build.ninja" ] || cmake --preset mingw32 -B "$build32" >/dev/null
cmake --build "$build32"
tools/check-windows-exe.py x86_64-w64-mingw32-objdump "$build/qelvano.exe" \
  "PE32+ executable (GUI) x86-64" x86_64-w64-mingw32-objdump "$build/qelvano.exe"
tools/check-windows-exe.py i686-w64-mingw32-objdump "$build32/qelvano.exe" \
  "PE32 executable (GUI) Intel 80386" x86_64-w64-mingw32-objdump "$build/qelvano.exe"

scratch=$(mktemp -d /tmp/qelvano-wine.XXXXXX)
xvfb_pid=
cleanup() {
  WINEPREFIX=$scratch/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

export HOME=$scratch/home WINEPREFIX=$scratch/prefix WINEARCH=win64 WINEDEBUG=-all
export LANG=zh_CN.UTF-8
# No menu entries in the home folder, and no prompts for Mono or Gecko, which nothing here needs.
# No crash debugger: it would hold a crashed test open until ctest's time-out; without it the
# crash ends the test at once, as a failure.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d;winedbg.exe=d"
mkdir -p "$HOME" "$WINEPREFIX"

# Sound goes to files, where the tests find what was played. With "truncate false" the device never
# writes over a file: each clip opens it afresh and gets a file of its own, named with a number
# added (sound.raw.0001, ...): the tests read which clips came and in what order, and the
# Windows timing bench reads when each file appeared.
export QELVANO_SOUND_FILE=$scratch/sound.raw
cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  file "$QELVANO_SOUND_FILE"
  format "raw"
  truncate false
}
ASOUND

source tools/wine-session.sh
qelvano_start_wine_session "$scratch"

if [ "${1:-}" = "--" ]; then
  shift
  "$@"
  exit
fi
cd "$build"
ctest --output-on-failure --no-tests=error

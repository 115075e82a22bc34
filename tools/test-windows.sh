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
wine=/usr/lib/wine/wine64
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

# A display of our own: the first free number from 90, or from QELVANO_DISPLAY_FROM.
display=${QELVANO_DISPLAY_FROM:-90}
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=:$display
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.1
done

# One Wine server for the whole stage saves its start for each test. The prefix is made and its
# services start with the first command here, away from the pipes through which ctest reads each
# test's output and waits for its end. No separate "wineboot -i" before it: that left a second
# service manager running, after which every new process waited seconds for the RPC service.
/usr/lib/wine/wineserver -p
# Without a window manager every destroyed window would wait 2 s for one.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
# A program that stays for the whole stage: without one, Wine shuts the prefix's services down
# once it is idle, and from then on every program waits twice 10 s for RpcSs to start again. The
# command prompt waits for a line on a pipe that this script holds open until it ends.
mkfifo "$scratch/keep-alive"
"$wine" cmd.exe <"$scratch/keep-alive" >/dev/null 2>&1 &
exec 9>"$scratch/keep-alive"

if [ "${1:-}" = "--" ]; then
  shift
  "$@"
  exit
fi
cd "$build"
ctest --output-on-failure --no-tests=error

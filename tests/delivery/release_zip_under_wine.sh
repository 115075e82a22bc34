#!/usr/bin/env bash
# The 64-bit release zip as a teacher uses it, under Wine: unpacked into a folder whose path holds
# Chinese, spaces and parentheses, the program starts from there, a range changed in 设置 and
# saved with 保存设置 is there again after a restart, and the guide opens in Notepad.
#
#   tests/delivery/release_zip_under_wine.sh ZIP [SCREENSHOT_FOLDER]
#
# ZIP: dist/qelvano-<version>-windows-x64.zip from tools/release.sh. With SCREENSHOT_FOLDER, keeps
# windows-from-zip.png (the main window), windows-guide-in-notepad.png (the guide in Notepad) and
# windows-settings-after-restart.png (设置 after the restart) there.
#
# Runs in the Wine set-up of tools/test-windows.sh (virtual display, throwaway prefix, zh_CN),
# which first builds build/mingw and build/mingw32 as ./test does (nothing to do once built), and
# acts as a user does, with clicks and keys through the X server (xdotool). The screenshots are
# taken by the test tool x_grab (QELVANO_X_GRAB, build/asan/tests/backend/linux/x_grab by default).
set -euo pipefail

if [ "${1:-}" != --inside ]; then
  if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 ZIP [SCREENSHOT_FOLDER]" >&2
    exit 2
  fi
  root=$(cd "$(dirname "$0")/../.." && pwd)
  zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  shots=
  if [ -n "${2:-}" ]; then
    mkdir -p "$2"
    shots=$(cd "$2" && pwd)
  fi
  grab=${QELVANO_X_GRAB:-$root/build/asan/tests/backend/linux/x_grab}
  if [ -n "$shots" ] && [ ! -x "$grab" ]; then
    echo "No screenshot tool at $grab: build the asan preset, or set QELVANO_X_GRAB" >&2
    exit 2
  fi
  exec "$root/tools/test-windows.sh" -- "$root/tests/delivery/release_zip_under_wine.sh" \
    --inside "$zip" "$shots" "$grab"
fi
zip=$2 shots=$3 grab=$4
wine=/usr/lib/wine/wine64

fail() {
  echo "FAIL: $*" >&2
  # What the screen showed then.
  [ -z "$shots" ] || ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR=$runtime "$grab" 0 "$shots/failure.png" || true
  exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
runtime=$scratch/runtime  # the screenshot tool's, a Qt program
mkdir -m 700 "$runtime"
# A teacher's folder: Chinese, a space and parentheses.
place="$scratch/张老师 的工具 (2)"
mkdir -p "$place"
# Every name in the zip is ASCII, as Windows 7's own zip support needs.
if unzip -Z1 "$zip" | LC_ALL=C grep -q '[^ -~]'; then
  fail "a name in the zip is not ASCII: $(unzip -Z1 "$zip" | LC_ALL=C grep '[^ -~]')"
fi
unzip -q "$zip" -d "$place"
exe=$(find "$place" -name qelvano.exe)
if [ -z "$exe" ] || [ "$(echo "$exe" | wc -l)" -ne 1 ]; then
  fail "the zip holds no single qelvano.exe"
fi
folder=$(dirname "$exe")
[ -f "$folder/shiyong-shuoming.txt" ] || fail "the zip holds no guide beside qelvano.exe"
# Notepad on Windows 7 shows Chinese only from UTF-8 with a byte-order mark, and wants CR LF.
for text in "$folder"/*.txt; do
  [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "$(basename "$text") has no byte-order mark"
  ! grep -q -v $'\r$' "$text" || fail "$(basename "$text") has a line that does not end in CR LF"
done
echo "Unpacked into $folder"

# Waits up to 20 s for a visible window whose title is exactly $1, and prints its id.
window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
grab() {  # grab <window> <name>
  [ -n "$shots" ] || return 0
  ASAN_OPTIONS=detect_leaks=0 XDG_RUNTIME_DIR=$runtime "$grab" "$1" "$shots/$2"
  echo "Screenshot: $shots/$2"
}
keys() {
  xdotool key --delay 80 "$@"
  sleep 0.5
}
# The menu key (Shift+F10) opens the main window's menu with its first item selected. A click on
# the window's empty bottom left corner first makes it the active window.
menu() {
  xdotool mousemove --window "$main" 12 250 click 1
  sleep 0.5
  keys shift+F10
  keys "$@"
}

program=
start() {
  "$wine" "$exe" >/dev/null 2>&1 &
  program=$!
  main=$(window 'Qelvano[0-9.]*') || fail "the main window did not come up from $folder"
  sleep 1
}
stop() {  # through the menu's last item, 退出
  menu Up Return
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  ! kill -0 "$program" 2>/dev/null || fail "the program did not end after 退出"
  wait "$program" || true
}
# 设置 from the menu: its fourth item.
open_settings() {
  menu Down Down Down Return
  settings=$(window 设置) || fail "设置 did not open"
  sleep 0.5
}
# Clicks into a box of 设置 and types a value over its text. The points are the boxes' middles in
# the window at 96 dpi, Wine's frame and title bar included (the X window is the whole window).
min_box=(214 96) max_box=(214 147)
type_over() {  # type_over <x> <y> <value>
  xdotool mousemove --window "$settings" "$1" "$2" click 1
  sleep 0.3
  keys End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 80 "$3"
}
save_settings() {
  keys Return
  gone 设置 || fail "设置 stayed open after 保存设置"
}

# First start: the main window from the unpacked folder; the default range, saved as it is.
start
grab "$main" windows-from-zip.png
open_settings
save_settings
[ -f "$folder/Setting.dat" ] || fail "保存设置 wrote no Setting.dat beside the program"
cp "$folder/Setting.dat" "$place/defaults.dat"

# A new range: 5 to 48.
open_settings
type_over "${min_box[@]}" 5
type_over "${max_box[@]}" 48
save_settings
cmp -s "$folder/Setting.dat" "$place/defaults.dat" && fail "保存设置 left the default range in Setting.dat"
cp "$folder/Setting.dat" "$place/changed.dat"
stop

# After a restart 设置 shows the new range. The file goes once the window is open, so what
# 保存设置 writes now comes from what the program read at its start and shows.
start
open_settings
grab "$settings" windows-settings-after-restart.png
rm -f "$folder/Setting.dat"
save_settings
[ -f "$folder/Setting.dat" ] || fail "保存设置 wrote no Setting.dat after the restart"
cmp -s "$folder/Setting.dat" "$place/changed.dat" ||
  fail "after a restart 设置 did not hold the range saved before"
stop
echo "The range saved in 设置 is read back after a restart."

# The guide in Notepad, as a teacher opens it from the folder.
(cd "$folder" && "$wine" notepad shiyong-shuoming.txt >/dev/null 2>&1) &
notepad=$!
pad=$(window 'shiyong-shuoming.*') || fail "Notepad did not open the guide"
# A click on its title bar makes it the active window, as the teacher's click would.
xdotool mousemove --window "$pad" 400 10 click 1
sleep 1
grab "$pad" windows-guide-in-notepad.png
keys alt+F4
gone 'shiyong-shuoming.*' || fail "Notepad did not close"
wait "$notepad" || true
echo "PASS"

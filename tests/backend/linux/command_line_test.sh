#!/usr/bin/env bash
# The real program's command line: the shortcut switches work with no display at all, show
# nothing and end with 0; Qt's own options are ordinary arguments, so they neither hide the window
# nor change its look. Exits 77 (skipped) without Xvfb, xdotool or the grab tool.
set -euo pipefail
program=$1
grab=$2
for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
# shellcheck source=tests/backend/linux/x_session.sh
source "$(dirname "$0")/x_session.sh"

entry="$HOME/.local/share/applications/请勿删除本快捷方式-Qelvano.desktop"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
for arguments in "/install" "x /uninstall"; do
  # shellcheck disable=SC2086
  said=$("${no_display[@]}" "$program" $arguments 2>&1) ||
    { echo "$arguments without a display ended with $?: $said"; exit 1; }
  [ -z "$said" ] || { echo "$arguments without a display printed: $said"; exit 1; }
  case $arguments in
    */install) [ -f "$entry" ] || { echo "no shortcut after /install"; exit 1; } ;;
    */uninstall) [ ! -e "$entry" ] || { echo "the shortcut is still there"; exit 1; } ;;
  esac
done
if said=$("${no_display[@]}" "$program" 2>&1); then
  echo "a start without a display and without a switch ended with 0"; exit 1
fi
grep -q "no display" <<<"$said" || { echo "without a display it said: $said"; exit 1; }
echo "no display: /install and /uninstall work silently and end with 0"

start_xvfb
expected_size=753x247
# The part of the window below the rolling displays, which looks the same at every start.
strip=(0 130 753 117)

"$program" & plain=$!; pids+=("$plain")
window=$(window_named Qelvano1.5)
[ "$(client_size "$window")" = "$expected_size" ] ||
  { echo "plain start: client area $(client_size "$window")"; exit 1; }
"$grab" "$window" "$work/plain.png" "${strip[@]}"
kill "$plain"; wait "$plain" 2>/dev/null || true
for _ in $(seq 50); do [ "$(windows_named Qelvano1.5)" -eq 0 ] && break; sleep 0.1; done

"$program" -platform offscreen -style windows -reverse & options=$!; pids+=("$options")
window=$(window_named Qelvano1.5)
[ "$(client_size "$window")" = "$expected_size" ] ||
  { echo "with Qt's options: client area $(client_size "$window")"; exit 1; }
xwininfo -id "$window" | grep -q IsViewable || { echo "with Qt's options: not shown"; exit 1; }
"$grab" "$window" "$work/options.png" "${strip[@]}"
cmp -s "$work/plain.png" "$work/options.png" ||
  { cp "$work"/*.png "${TMPDIR:-/tmp}/"; echo "Qt's options changed the look (see plain.png, options.png)"; exit 1; }
echo "-platform offscreen -style windows -reverse: the usual window, as it always looks"

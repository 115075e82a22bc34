#!/usr/bin/env bash
# A second start under a real window manager (openbox on Xvfb): the running main window, first
# minimised, comes back restored, raised, active and kept on top, as the same X
# window, and the second start ends with 0. The window is found once, before the second start.
# Exits 77 (skipped) without Xvfb, openbox, xdotool or xprop.
set -euo pipefail
program=$1
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
source "$(dirname "$0")/x_session.sh"
start_xvfb
start_window_manager

state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null || echo "(no such window)"; }
active() { xprop -root _NET_ACTIVE_WINDOW | awk '{print $NF}'; }
same_id() { [ $(($1)) -eq $(($2)) ]; }
wait_until() {
  for _ in $(seq 100); do eval "$1" && return 0; sleep 0.1; done
  return 1
}

"$program" & first=$!; pids+=($first)
window=$(window_named Qelvano1.5)
# Openbox puts a frame around the client; the client keeps the size the layout gives it.
[ "$(client_size "$window")" = 753x247 ] ||
  { echo "client area $(client_size "$window"), not 753x247"; exit 1; }
xdotool windowminimize "$window"
wait_until "state $window | grep -q _NET_WM_STATE_HIDDEN" ||
  { echo "the window manager did not minimise the window: $(state "$window")"; exit 1; }

timeout 30 "$program" || { echo "the second start did not end with 0"; exit 1; }

wait_until "state $window | grep -q _NET_WM_STATE_ABOVE" ||
  { echo "not kept on top: $(state "$window")"; exit 1; }
wait_until "! state $window | grep -q _NET_WM_STATE_HIDDEN" ||
  { echo "still minimised: $(state "$window")"; exit 1; }
wait_until "same_id \$(active) $window" ||
  { echo "the active window is $(active), not $window"; exit 1; }
xwininfo -id "$window" | grep -q IsViewable || { echo "the window is not shown"; exit 1; }
[ "$(windows_named Qelvano1.5)" -eq 1 ] || { echo "$(windows_named Qelvano1.5) main windows"; exit 1; }
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
echo "second start: the same window $window restored, raised, active and on top"

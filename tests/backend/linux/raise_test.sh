#!/usr/bin/env bash
# A second start under a real window manager (openbox on Xvfb): the running main window, first
# minimised, comes back restored, raised, active and kept on top, as the same X
# window, and the second start ends with 0. The window is found once, before the second start.
# With the grab tool and $QELVANO_SCREENSHOT_DIR set, keeps a screenshot of the framed window.
# Exits 77 (skipped) without Xvfb, openbox, xdotool or xprop.
set -euo pipefail
program=$1
grab=${2:-}
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
# shellcheck source=tests/backend/linux/x_session.sh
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

"$program" & first=$!; pids+=("$first")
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
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
echo "second start: the same window $window restored, raised, active and on top"

if [ -n "$grab" ] && [ -n "${QELVANO_SCREENSHOT_DIR:-}" ]; then
  # The client's place and the frame around it (left, right, top, bottom), with a margin.
  read -r x y < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x, y}')
  read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | tr -d ',' |
    awk '{print $3, $4, $5, $6}')
  margin=16
  "$grab" 0 "$QELVANO_SCREENSHOT_DIR/linux-main-window-openbox.png" \
    $((x - left - margin)) $((y - top - margin)) $((753 + left + right + 2 * margin)) \
    $((247 + top + bottom + 2 * margin))
  echo "screenshot kept"
fi

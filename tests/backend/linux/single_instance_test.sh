#!/usr/bin/env bash
# The real program on its own X server: it starts without the services module; a second start
# ends with 0 and leaves the first window shown; of twenty simultaneous starts exactly one keeps
# running; a start after the running one was killed with SIGKILL runs normally. Exits 77 (skipped)
# without Xvfb or xdotool.
set -euo pipefail
program=$1
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null ||
  { echo "no Xvfb, xdotool or xprop"; exit 77; }
work=$(mktemp -d)
pids=()
cleanup() {
  # The programs first, then their X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -9 "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
mkdir -m 700 "$work/runtime" "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM

windows() { xdotool search --name '^Qelvano1\.5$' 2>/dev/null | wc -l; }
wait_for_window() {
  for _ in $(seq 300); do [ "$(windows)" -ge 1 ] && return 0; sleep 0.1; done
  echo "no main window"; return 1
}
running() { local n=0 pid; for pid in "$@"; do kill -0 "$pid" 2>/dev/null && n=$((n + 1)); done; echo $n; }

# A second start raises the first and ends with 0.
"$program" & first=$!; pids+=($first)
wait_for_window
# Sound, speech and the launcher come from the services module when first needed; a program that
# has neither spoken nor written a launcher has none of their libraries in memory.
if grep -E 'libSDL2|libespeak-ng|libgio-2|qelvano-services' "/proc/$first/maps"; then
  echo "the services module was loaded at start"; exit 1
fi
timeout 30 "$program" /install || { echo "the second start did not end with 0"; exit 1; }
[ ! -e "$HOME/.local/share/applications/请勿删除本快捷方式-Qelvano.desktop" ] ||
  { echo "the second start handled its switch"; exit 1; }
# Keeping it on top is the window manager's work, checked under one (raise_test.sh); a bare X
# server has nobody to set _NET_WM_STATE.
window=$(xdotool search --name '^Qelvano1\.5$' | head -1)
xwininfo -id "$window" | grep -q IsViewable || { echo "the first window is not shown"; exit 1; }
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
echo "second start: ended with 0, first window shown"

# After a SIGKILL, a new start runs.
kill -9 "$first"; wait "$first" 2>/dev/null || true
for _ in $(seq 50); do [ "$(windows)" -eq 0 ] && break; sleep 0.1; done
"$program" & again=$!; pids+=($again)
wait_for_window
kill -0 "$again" || { echo "the start after a killed instance did not run"; exit 1; }
kill -9 "$again"; wait "$again" 2>/dev/null || true
for _ in $(seq 50); do [ "$(windows)" -eq 0 ] && break; sleep 0.1; done
echo "stale lock: a new start runs"

# Twenty at once: one keeps running.
starts=()
for _ in $(seq 20); do "$program" & starts+=($!); pids+=($!); done
for _ in $(seq 300); do [ "$(running "${starts[@]}")" -le 1 ] && break; sleep 0.1; done
wait_for_window
sleep 1
[ "$(running "${starts[@]}")" -eq 1 ] || { echo "$(running "${starts[@]}") instances run"; exit 1; }
[ "$(windows)" -eq 1 ] || { echo "$(windows) main windows"; exit 1; }
echo "twenty starts: one runs"

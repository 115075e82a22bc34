# shellcheck shell=bash
# Sourced by the window tests: a work folder, an X server of the test's own (display
# $QELVANO_TEST_DISPLAY when set, else the first free one), and every process the test starts,
# ended in reverse order when the test ends.
work=$(mktemp -d)
pids=()
# SIGTERM, so that the X server removes its lock file and socket.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime" "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Starts Xvfb and exports DISPLAY.
start_xvfb() {
  if [ -n "${QELVANO_TEST_DISPLAY:-}" ]; then
    Xvfb ":$QELVANO_TEST_DISPLAY" -noreset -nolisten tcp -screen 0 1024x768x24 2>/dev/null &
    pids+=("$!")
    for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$QELVANO_TEST_DISPLAY" ] && break; sleep 0.1; done
    echo "$QELVANO_TEST_DISPLAY" >"$work/display"
  else
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
    pids+=("$!")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  fi
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  for _ in $(seq 100); do xprop -root >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "Xvfb did not start"; return 1
}

# Starts openbox on the display and waits until it manages it.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  pids+=("$!")
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start"; return 1
}

# Prints the id of the one visible window of that exact title, waiting up to 30 s.
window_named() {
  for _ in $(seq 300); do
    local found
    found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "no window named $1" >&2; return 1
}

windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

# The width and height of a window's client area, "753x247".
client_size() {
  xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

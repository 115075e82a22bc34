#!/usr/bin/env bash
# Whole-process figures of the Qt program on an X server (Xvfb): CPU share while the five displays
# roll, peak resident memory and time to the first painted window, each against a reference
# program: five QLabels set on every tick of five 1 ms timers (CPU), a window with the main
# window's controls as plain widgets in the system's Song face (memory), and a bare QWidget window
# (start-up, and memory for comparison).
#   bench/qt/measure.sh [build folder, default build/release] [seconds, default 10]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
seconds=${2:-10}

if [ -z "${QELVANO_BENCH_INNER:-}" ]; then
  [ -x "$build/qelvano" ] || { echo "No program at $build/qelvano: build the release preset first." >&2; exit 1; }
  [ -f "$build/src/platform/qt/qelvano-song.ttf" ] || { echo "No Song face in $build." >&2; exit 1; }
  # QELVANO_XVFB_DISPLAY picks the display number; else the first free one.
  display=(-a)
  [ -n "${QELVANO_XVFB_DISPLAY:-}" ] && display=(-n "$QELVANO_XVFB_DISPLAY")
  QELVANO_BENCH_INNER=1 exec xvfb-run "${display[@]}" -s "-screen 0 1024x768x24 -dpi 96" "$0" "$build" "$seconds"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
qt_flags=$(pkg-config --cflags --libs Qt6Widgets)
for reference in naive_labels naive_window bare_window; do
  # shellcheck disable=SC2086
  c++ -std=c++20 -O2 -fPIC -I"$root/src" "$root/bench/qt/$reference.cpp" $qt_flags -o "$work/$reference"
done
cp "$build/qelvano" "$work/qelvano"  # Setting.dat is kept beside it, in the throwaway folder
tick=$(getconf CLK_TCK)
xvfb_pid=$(pgrep -n -f "Xvfb ${DISPLAY} " || true)

cpu_ticks() {  # utime + stime of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# Prints: CPU share (% of one core) while running, X server's share, peak RSS (KiB), start-up (ms)
#   measure <program> <seconds> [its arguments]
measure() {
  local program=$1 run_for=$2
  shift 2
  local started pid painted cpu0 cpu1 x0=0 x1=0 rss
  started=$(date +%s%N)
  QELVANO_FIRST_PAINT=1 "$program" "$@" 2>"$work/stderr" &
  pid=$!
  sleep 1
  cpu0=$(cpu_ticks "$pid")
  [ -n "$xvfb_pid" ] && x0=$(cpu_ticks "$xvfb_pid")
  sleep "$run_for"
  cpu1=$(cpu_ticks "$pid")
  [ -n "$xvfb_pid" ] && x1=$(cpu_ticks "$xvfb_pid")
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  painted=$(awk '/^first-paint/ {print $2; exit}' "$work/stderr")
  awk -v c="$((cpu1 - cpu0))" -v x="$((x1 - x0))" -v t="$tick" -v s="$run_for" -v r="$rss" \
      -v p="${painted:-0}" -v b="$started" \
      'BEGIN { printf "%.2f %.2f %d %.1f\n", 100*c/t/s, 100*x/t/s, r, (p > 0 ? (p-b)/1e6 : -1) }'
}

# Start-up is the median of nine short runs of each program, taken in turn so that both meet the
# same load on a shared machine; CPU and memory come from one long run.
startups() {
  local i
  for i in 1 2 3 4 5 6 7 8 9; do
    echo "q $(measure "$work/qelvano" 0 | awk '{print $4}')"
    echo "b $(measure "$work/bare_window" 0 | awk '{print $4}')"
  done
}
median_of() {  # median of the times tagged $1 on standard input
  awk -v tag="$1" '$1 == tag {print $2}' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'
}

read -r q_cpu q_x q_rss _ < <(measure "$work/qelvano" "$seconds")
# The naive labels draw with the program's own face, from the file the build compiled in.
read -r n_cpu n_x n_rss _ < <(measure "$work/naive_labels" "$seconds" \
                                      "$build/src/platform/qt/qelvano-song.ttf")
read -r w_cpu w_x w_rss _ < <(measure "$work/naive_window" "$seconds")
read -r b_cpu b_x b_rss _ < <(measure "$work/bare_window" "$seconds")
startups >"$work/startups"
q_start=$(median_of q <"$work/startups")
b_start=$(median_of b <"$work/startups")

printf '%-14s %9s %9s %10s %11s\n' program "CPU %" "Xvfb %" "RSS KiB" "start ms"
printf '%-14s %9s %9s %10s %11s\n' qelvano "$q_cpu" "$q_x" "$q_rss" "$q_start"
printf '%-14s %9s %9s %10s %11s\n' naive_labels "$n_cpu" "$n_x" "$n_rss" -
printf '%-14s %9s %9s %10s %11s\n' naive_window "$w_cpu" "$w_x" "$w_rss" -
printf '%-14s %9s %9s %10s %11s\n' bare_window "$b_cpu" "$b_x" "$b_rss" "$b_start"
awk -v qc="$q_cpu" -v nc="$n_cpu" -v qr="$q_rss" -v wr="$w_rss" -v br="$b_rss" -v qs="$q_start" \
    -v bs="$b_start" 'BEGIN {
  printf "rolling CPU, qelvano / naive labels: %.3f (target <= 0.10)\n", qc / nc
  printf "peak RSS, qelvano / naive window:    %.2f (target <= 1.0)\n", qr / wr
  printf "peak RSS, qelvano / bare window:     %.2f\n", qr / br
  printf "start-up, qelvano / bare window:     %.2f (target <= 1.2)\n", qs / bs
}'

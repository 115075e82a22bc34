#!/usr/bin/env bash
# The Qt program's rolling CPU with a screen reader's bus attached, against the same without: once
# on an X server alone, once with the accessibility bus running and a listener taking every object
# event, as a screen reader does. While the displays roll the program should send the bus nothing,
# so both runs should cost the same. Prints the CPU shares (% of one core) of the program, the bus
# and the listener, and how many events the listener received meanwhile.
#   bench/qt/accessibility.sh [build folder, default build/release] [seconds, default 10]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
seconds=${2:-10}

if [ -z "${QELVANO_BENCH_INNER:-}" ]; then
  [ -x "$build/qelvano" ] || { echo "No program at $build/qelvano: build the release preset first." >&2; exit 1; }
  QELVANO_BENCH_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    dbus-run-session -- "$0" "$build" "$seconds"
fi

work=$(mktemp -d)
pids=()
finish() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT
mkdir "$work/plain" "$work/listened"
cp "$build/qelvano" "$work/plain/qelvano"  # Setting.dat is kept beside it, in the throwaway folder
cp "$build/qelvano" "$work/listened/qelvano"
tick=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of the processes, 0 for none
  local pid sum=0
  for pid in "$@"; do
    [ -r "/proc/$pid/stat" ] && sum=$((sum + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$sum"
}
share() {  # ticks over the run as % of one core
  awk -v c="$1" -v t="$tick" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * c / t / s }'
}

# Prints the program's CPU share and, when given, the share of the other processes.
#   measure <folder> <other pids...>
measure() {
  local folder=$1 pid p0 p1 o0 o1
  shift
  "$folder/qelvano" 2>/dev/null &
  pid=$!
  sleep 2
  [ -n "${listener:-}" ] && kill -USR1 "$listener"
  p0=$(cpu_ticks "$pid")
  o0=$(cpu_ticks "$@")
  sleep "$seconds"
  p1=$(cpu_ticks "$pid")
  o1=$(cpu_ticks "$@")
  [ -n "${listener:-}" ] && kill -USR1 "$listener"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$(share $((p1 - p0))) $(share $((o1 - o0)))"
}

read -r plain_cpu _ < <(XDG_RUNTIME_DIR="$work/plain" QT_ACCESSIBILITY=0 measure "$work/plain")

# The bus, and a listener on it that takes every object event of every program.
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true && break
  sleep 0.1
done
/usr/bin/python3 - "$work/events" >/dev/null 2>&1 <<'PY' &
import signal, sys
import pyatspi
from gi.repository import GLib
count = 0
def on_event(event):
    global count
    count += 1
def note():  # the count so far, at each SIGUSR1
    with open(sys.argv[1], "a") as counts:
        counts.write("%d\n" % count)
    return GLib.SOURCE_CONTINUE
GLib.unix_signal_add(GLib.PRIORITY_HIGH, signal.SIGUSR1, note)
pyatspi.Registry.registerEventListener(on_event, "object", "window")
pyatspi.Registry.start()
PY
listener=$!
pids+=("$listener")
sleep 2
bus=$(pgrep -f 'dbus-daemon.*at-spi|at-spi2-registryd' | tr '\n' ' ')
# shellcheck disable=SC2086
read -r listened_cpu others_cpu < <(XDG_RUNTIME_DIR="$work/listened" \
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 measure "$work/listened" $bus "$listener")
sleep 0.5
events=$(awk 'NR == 1 {first = $1} END {print (NR == 2 ? $1 - first : "?")}' "$work/events" 2>/dev/null || echo "?")

printf '%-34s %9s %16s\n' "rolling for ${seconds} s" "CPU %" "bus+listener %"
printf '%-34s %9s %16s\n' "qelvano, no accessibility bus" "$plain_cpu" -
printf '%-34s %9s %16s\n' "qelvano, bus and a listener" "$listened_cpu" "$others_cpu"
echo "object events the listener received while the displays rolled: $events"
awk -v a="$listened_cpu" -v b="$plain_cpu" 'BEGIN {
  printf "rolling CPU, with / without the listener: %.2f (target <= 1.2)\n", (b > 0 ? a / b : 0)
}'

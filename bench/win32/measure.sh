#!/usr/bin/env bash
# Whole-process figures of qelvano.exe under Wine on an X server (Xvfb), against naive_window.exe,
# the main window written the plain way (five 1 ms timers, each tick a SetWindowTextW):
#   - CPU while the five displays roll, from 2 s after the start for the given seconds: the
#     program's process, the Wine server and the X server together (utime + stime from /proc),
#     three rounds of each program in turn on a full run, the ratio their median;
#   - start-up to the first painted window: the median of alternating starts (startup_bench.exe);
#   - peak private memory: the most the program's process held in pages of its own (Private_Clean +
#     Private_Dirty of /proc/<pid>/smaps_rollup, read every 0.2 s while it rolls). Both programs
#     map the same Wine libraries, which are shared and left out; the peak resident size is printed
#     beside it.
#   bench/win32/measure.sh [build folder, default build/mingw] [seconds, default 10]
# Inside a Wine set-up already made (tools/test-windows.sh -- ...: WINEPREFIX and DISPLAY set) it
# uses that one; else it makes a throwaway one of its own, as tools/test-windows.sh does.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build/mingw}" && pwd)
seconds=${2:-10}
wine=/usr/lib/wine/wine64
for exe in qelvano naive_window startup_bench; do
  [ -f "$build/$exe.exe" ] || { echo "No $exe.exe in $build: build the mingw preset first." >&2; exit 1; }
done

work=$(mktemp -d /tmp/qelvano-bench.XXXXXX)
own_setup=
xvfb_pid=
cleanup() {
  if [ -n "$own_setup" ]; then
    WINEPREFIX=$work/prefix /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  own_setup=1
  export HOME=$work/home WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all LANG=zh_CN.UTF-8
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d;winedbg.exe=d"
  mkdir -p "$HOME" "$WINEPREFIX"
  # Sound goes nowhere, and no program looks for a sound card.
  printf 'pcm.!default {\n  type null\n}\n' >"$HOME/.asoundrc"
  source "$root/tools/wine-session.sh"
  qelvano_start_wine_session "$work"
fi
export WINEDEBUG=-all

# The programs in a folder of their own: qelvano.exe keeps its settings beside it.
for exe in qelvano naive_window startup_bench; do
  cp "$build/$exe.exe" "$work/"
done

# The Wine server of this prefix works in a folder named after the prefix's device and inode.
prefix_id=$(stat -c '%d %i' "$WINEPREFIX")
# shellcheck disable=SC2086
server_dir=$(printf 'server-%x-%x' $prefix_id)
server_pid=
for pid in $(pgrep -x 'wineserver(64)?' || true); do
  case "$(readlink "/proc/$pid/cwd" 2>/dev/null)" in
    */"$server_dir") server_pid=$pid ;;
  esac
done
[ -n "$server_pid" ] || { echo "No Wine server found for $WINEPREFIX." >&2; exit 1; }
x_pid=${xvfb_pid:-$(pgrep -n -f "^Xvfb ${DISPLAY} " || true)}
[ -n "$x_pid" ] || { echo "No Xvfb found for $DISPLAY." >&2; exit 1; }

ticks() {  # utime + stime of the processes given
  local total=0 pid
  for pid in "$@"; do
    total=$((total + $(awk '{print $14 + $15}' "/proc/$pid/stat")))
  done
  echo "$total"
}
private_kib() {
  awk '/^Private_(Clean|Dirty):/ {sum += $2} END {print sum + 0}' "/proc/$1/smaps_rollup"
}

# Prints: CPU % of one core (process + Wine server + X server), the shares of the process, the Wine
# server and the X server, peak private KiB, peak resident KiB.
#   measure <program.exe> <seconds>
measure() {
  local program=$1 run_for=$2 pid all0 all1 own0 own1 srv0 srv1 peak=0 now rss samples i
  (cd "$work" && exec "$wine" "$work/$program") >/dev/null 2>&1 &
  pid=$!
  sleep 2
  all0=$(ticks "$pid" "$server_pid" "$x_pid")
  own0=$(ticks "$pid")
  srv0=$(ticks "$server_pid")
  samples=$((run_for * 5))
  for ((i = 0; i < samples; i++)); do
    sleep 0.2
    now=$(private_kib "$pid")
    [ "$now" -gt "$peak" ] && peak=$now
  done
  all1=$(ticks "$pid" "$server_pid" "$x_pid")
  own1=$(ticks "$pid")
  srv1=$(ticks "$server_pid")
  rss=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v a="$((all1 - all0))" -v o="$((own1 - own0))" -v w="$((srv1 - srv0))" \
      -v t="$(getconf CLK_TCK)" -v s="$run_for" -v p="$peak" -v r="$rss" 'BEGIN {
    printf "%.2f %.2f %.2f %.2f %d %d\n", 100*a/t/s, 100*o/t/s, 100*w/t/s, 100*(a-o-w)/t/s, p, r
  }'
}

# The naive window's own CPU moves by a third from one run to the next, so a full run rolls each
# program three times in turn and takes the median of the three ratios; a short run, once.
rounds=3
runs=9  # alternating starts of each
[ "$seconds" -lt 10 ] && rounds=1 && runs=1
: >"$work/rolling"
for ((round = 1; round <= rounds; round++)); do
  echo "qelvano $(measure qelvano.exe "$seconds")" >>"$work/rolling"
  echo "naive_window $(measure naive_window.exe "$seconds")" >>"$work/rolling"
done
(cd "$work" && "$wine" "$work/startup_bench.exe" "$runs" naive_window.exe qelvano.exe) \
  >"$work/startups"
median_of() {
  awk -v name="$1" '$1 == name {print $5}' "$work/startups"
}
q_start=$(median_of qelvano.exe)
n_start=$(median_of naive_window.exe)

row() {
  printf '%-13s %9s %9s %9s %9s %12s %12s %9s\n' "$@"
}
row program "CPU %" "own %" "server %" "X %" "private KiB" "peak RSS KiB" "start ms"
while read -r name cpu own srv x private rss; do
  start=$q_start
  [ "$name" = naive_window ] && start=$n_start
  row "$name" "$cpu" "$own" "$srv" "$x" "$private" "$rss" "$start"
done <"$work/rolling"
awk -v qs="$q_start" -v ns="$n_start" '
  $1 == "qelvano" { q_cpu[++q] = $2; if ($6 > q_private) q_private = $6 }
  $1 == "naive_window" { ratio[++n] = q_cpu[n] / $2; if ($6 > n_private) n_private = $6 }
  END {
    # The median of the ratios of the rounds (n is 1 or 3).
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
      if (ratio[j] < ratio[i]) { t = ratio[i]; ratio[i] = ratio[j]; ratio[j] = t }
    printf "rolling CPU, qelvano / naive window:  %.3f (target <= 0.3", ratio[int((n + 1) / 2)]
    if (n > 1) printf "; median of %d rounds: %.3f to %.3f", n, ratio[1], ratio[n]
    printf ")\n"
    printf "start-up, qelvano / naive window:     %.2f (target <= 1.0)\n", qs / ns
    printf "peak private memory, qelvano / naive: %.2f (target <= 1.0)\n", q_private / n_private
  }' "$work/rolling"

#!/bin/bash
# Runs the screen reader Orca against the Linux program under Xvfb and prints what Orca would
# say, line by line, for a fixed walk: draw five numbers (each heard once, with the button's new
# caption), Tab through the main window, open 设置 and Tab through its three pages, switching them
# on the tab strip, and open 暂存区. No speech server is needed: Orca's debug log holds every line it would speak.
#   tools/orca-transcript.sh [path/to/qelvano]     (default: build/asan/qelvano)
# Installs what it needs (tools/deps.sh, QELVANO_ORCA_PACKAGES) when it is missing.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$here/build/asan/qelvano}")
# shellcheck source=tools/deps.sh
. "$here/tools/deps.sh"
qelvano_install_packages "${QELVANO_ORCA_PACKAGES[@]}"

work=$(mktemp -d)
pids=()
finish() {
  local pid
  # QELVANO_ORCA_LOG keeps Orca's whole debug log there.
  if [ -n "${QELVANO_ORCA_LOG:-}" ]; then cp "$work/orca.log" "$QELVANO_ORCA_LOG"; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# A display of its own: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(dbus-launch --sh-syntax)"
gsettings set org.gnome.desktop.interface toolkit-accessibility true
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
orca -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
pids+=($!)
sleep 3

# The program in a folder of its own, so that it starts as on a first run.
mkdir "$work/program"
cp "$program" "$work/program/qelvano"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$work/program/qelvano" >"$work/program.log" 2>&1 &
pids+=($!)
window=
for _ in $(seq 100); do
  window=$(xdotool search --name '^Qelvano' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the program's window did not come up" >&2; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 2

key() {  # a key, then time for Orca to speak
  xdotool key "$1"
  sleep "${2:-1}"
}
mark() {  # a step of the walk: what Orca says from here on belongs to it
  # Orca writes its log in chunks; a Shift press flushes what came before.
  key shift 0.7
  printf '%s\t%s\n' "$(wc -l <"$work/orca.log")" "$1" >>"$work/steps"
}

mark "draw five numbers (Enter clicks 抽取)"
for _ in 1 2 3 4 5; do key Return 1.5; done
mark "Tab through the main window"
for _ in $(seq 9); do key Tab; done
mark "open 设置 from the menu (menu key, Down x3, Enter)"
key Menu 0.5
for _ in 1 2 3; do key Down 0.3; done
key Return 2
mark "设置, page 取值范围: Tab round to the tab strip"
for _ in $(seq 5); do key Tab; done
mark "设置: Right on the tab strip (page 排除), Tab round to the tab strip"
key Right 1.5
for _ in $(seq 3); do key Tab; done
mark "设置: Right on the tab strip (page 配色和语音), Tab"
key Right 1.5
for _ in $(seq 4); do key Tab; done
mark "close 设置 (Alt+F4)"
key alt+F4 2
mark "open 暂存区 (Tab twice to 显示暂存区, Space)"
xdotool windowactivate --sync "$window" 2>/dev/null || true
key Tab 0.5
key Tab 0.5
key space 2
mark "暂存区: Tab"
for _ in 1 2; do key Tab; done
key shift 1

# What Orca would say, under the step of the walk it came in.
awk -F'\t' 'FNR == NR { step[$1] = $2; next }
             FNR - 1 in step { print "=== " step[FNR - 1] }
             /SPEECH OUTPUT:/ { sub(/.*SPEECH OUTPUT: */, "  "); print }' \
  "$work/steps" "$work/orca.log"

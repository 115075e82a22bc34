#!/usr/bin/env bash
# The program in a Wayland session: weston's headless backend with Xwayland. With DISPLAY and
# WAYLAND_DISPLAY both set the program runs through Xwayland: its window shows, and a second start
# ends with 0 and leaves one window. With WAYLAND_DISPLAY alone and no Qt Wayland plug-in it says
# what is missing. weston gives Xwayland the first free display number, so the session runs in a
# mount and network namespace of its own, where it meets no other X server. A screenshot of the
# session is kept in $QELVANO_SCREENSHOT_DIR when set. Exits 77 (skipped) without weston,
# Xwayland, xdotool or namespaces.
set -euo pipefail
program=$1
for tool in weston Xwayland xdotool xprop unshare; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
if [ "${QELVANO_PRIVATE_SESSION:-}" != 1 ]; then
  unshare --map-root-user --mount --net true 2>/dev/null || { echo "no namespaces"; exit 77; }
  QELVANO_PRIVATE_SESSION=1 exec unshare --map-root-user --mount --net "$0" "$@"
fi
# The screenshot folder stays reachable through a descriptor once /tmp is covered.
[ -n "${QELVANO_SCREENSHOT_DIR:-}" ] && exec {shots}<"$QELVANO_SCREENSHOT_DIR"
# A private /tmp: the X server's socket folder and lock files, and the test's own files.
program=$(realpath "$program")
exec {outer_tmp}</tmp
mount -t tmpfs tmpfs /tmp
# A build under /tmp (a clone there) is bound back in at its own path from the covered /tmp,
# reached through the descriptor; mount must not resolve that path, which would lead into the
# new /tmp.
program_dir=$(dirname "$program")
if [[ $program_dir == /tmp/* ]]; then
  mkdir -p "$program_dir"
  mount --no-canonicalize --bind "/proc/$$/fd/$outer_tmp/${program_dir#/tmp/}" "$program_dir"
fi
exec {outer_tmp}<&-
mkdir -m 1777 /tmp/.X11-unix
work=$(mktemp -d /tmp/qelvano-weston.XXXXXX)  # never the folder bound in above
mkdir -p "$work"
mkdir -m 700 "$work/runtime" "$work/home"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
}
trap cleanup EXIT

socket=qelvano-wl-140
(cd "$work" && exec weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --xwayland --debug --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1) &
pids+=("$!")
for _ in $(seq 100); do grep -q "xserver listening on display" "$work/weston.log" && break; sleep 0.1; done
display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
[ -n "$display" ] || { echo "weston started no Xwayland"; cat "$work/weston.log"; exit 1; }
export WAYLAND_DISPLAY=$socket DISPLAY=$display

windows() { xdotool search --onlyvisible --name '^Qelvano1\.5$' 2>/dev/null | wc -l; }
"$program" & first=$!; pids+=("$first")
for _ in $(seq 300); do [ "$(windows)" -ge 1 ] && break; sleep 0.1; done
[ "$(windows)" -eq 1 ] || { echo "no main window on Xwayland"; cat "$work/weston.log"; exit 1; }
echo "DISPLAY and WAYLAND_DISPLAY: the window shows on Xwayland ($DISPLAY)"

timeout 30 "$program" || { echo "the second start ended with $?"; exit 1; }
sleep 1
kill -0 "$first" || { echo "the first instance ended"; exit 1; }
[ "$(windows)" -eq 1 ] || { echo "$(windows) main windows after a second start"; exit 1; }
echo "a second start ended with 0 and left one window"

if [ -n "${shots:-}" ]; then
  sleep 1
  (cd "$work" && weston-screenshooter) || true
  for shot in "$work"/wayland-screenshot-*.png; do
    [ -f "$shot" ] && cp "$shot" "/proc/$$/fd/$shots/linux-weston-session.png" && echo "screenshot kept"
  done
fi

kill "$first"; wait "$first" 2>/dev/null || true
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so" >/dev/null; then
  if said=$(env -u DISPLAY "$program" 2>&1); then
    echo "WAYLAND_DISPLAY alone without Qt's Wayland plug-in ended with 0"; exit 1
  fi
  grep -q "qt6-wayland" <<<"$said" || { echo "WAYLAND_DISPLAY alone: it said $said"; exit 1; }
  echo "WAYLAND_DISPLAY alone: it says that Qt's Wayland plug-in is missing"
fi

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: the program, its icon,
# and a desktop entry and AppStream metainfo that validate. Then it starts the installed program
# as an ordinary user on its own X server, saves the settings from the settings window with the
# keyboard, and finds Setting.dat under ~/.config/qelvano, since the program's folder cannot be
# written. Exits 77 (skipped) for the second half when there is no Xvfb or xdotool.
set -euo pipefail
build=$1
app=io.github.qelvano.Qelvano
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/qelvano" || { echo "no program in bin/"; exit 1; }
test -f "$prefix/share/icons/hicolor/256x256/apps/qelvano.png" || { echo "no icon"; exit 1; }
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --no-color "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null
echo "installed and valid"

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null; then
  echo "no Xvfb or xdotool: the installed program is not started"
  exit 77
fi

# An ordinary user cannot write the program's folder. As root, act as nobody.
home=$work/home
mkdir -p "$home"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$work"
  chown nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  chmod a-w "$prefix/bin"
fi

# An X server of our own on a free display, open to every local user.
Xvfb -displayfd 3 -ac -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" LANG=C.UTF-8 \
  "${as_user[@]}" "$prefix/bin/qelvano" &
pids+=($!)

window=$(timeout 30 xdotool search --sync --name '^Qelvano1\.5$' | head -1)
# The context menu from the window's background; 设置 is its fourth item.
xdotool mousemove --window "$window" 10 10 click 3
sleep 1
xdotool key Down Down Down Down Return
settings=$(timeout 30 xdotool search --sync --name '^设置$' | head -1)
xdotool windowfocus --sync "$settings" key Return  # Enter saves with the default button

for _ in $(seq 100); do [ -f "$home/.config/qelvano/Setting.dat" ] && break; sleep 0.1; done
if [ ! -f "$home/.config/qelvano/Setting.dat" ]; then
  echo "no Setting.dat under ~/.config/qelvano"
  find "$home" "$prefix/bin" -ls
  exit 1
fi
if [ -e "$prefix/bin/Setting.dat" ]; then
  echo "Setting.dat was written beside the program"
  exit 1
fi
echo "settings saved to ~/.config/qelvano/Setting.dat"

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: the program, its icon,
# a desktop entry and AppStream metainfo that validate, the licences, and the Debian package.
# Then, as an ordinary user on its own X server, the installed program writes and removes its
# hotkey shortcut, and saves the settings from the settings window (driven with the keyboard) to
# ~/.config/qelvano, since the program's folder cannot be written. Exits 77 (skipped) for the
# second half when there is no Xvfb or xdotool.
set -euo pipefail
build=$1
app=io.github.qelvano.Qelvano
work=$(mktemp -d)
pids=()
cleanup() {
  # The programs first, then their X server.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/qelvano" || { echo "no program in bin/"; exit 1; }
compgen -G "$prefix/lib*/qelvano/qelvano-services.so" >/dev/null || { echo "no services module"; exit 1; }
test -f "$prefix/share/icons/hicolor/256x256/apps/qelvano.png" || { echo "no icon"; exit 1; }
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh installs it)"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$app.desktop"
metainfo=$prefix/share/metainfo/$app.metainfo.xml
appstreamcli validate --no-net --no-color "$metainfo"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
grep -q "<release version=\"$version\" " "$metainfo" || { echo "no release $version"; exit 1; }
test -f "$prefix/share/doc/qelvano/copyright" || { echo "no copyright file"; exit 1; }
test -f "$prefix/share/doc/qelvano/ARPHICPL.TXT" || { echo "no font licence"; exit 1; }
echo "installed and valid"

# Where the screenshots are published, the metainfo lists them, and it still validates.
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
cmake -DQELVANO_METAINFO_IN="$source_dir/data/$app.metainfo.xml.in" \
      -DQELVANO_METAINFO_OUT="$work/with-screenshots.metainfo.xml" -DQELVANO_VERSION="$version" \
      -DQELVANO_RELEASE_DATE=2026-01-01 \
      -DQELVANO_SCREENSHOTS_URL=https://screenshots.invalid/docs/screenshots \
      -P "$source_dir/cmake/Metainfo.cmake"
appstreamcli validate --no-net --no-color "$work/with-screenshots.metainfo.xml"
[ "$(grep -c '<image type="source">https://screenshots.invalid/docs/screenshots/linux-' \
      "$work/with-screenshots.metainfo.xml")" -eq 4 ] || { echo "screenshots missing"; exit 1; }

# The Debian package holds the same files and installs here (a dry run checks its dependencies).
if command -v dpkg-shlibdeps >/dev/null; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null 2>&1)
  deb=$(ls "$work"/package/qelvano_*.deb)
  listing=$(dpkg-deb -c "$deb")
  grep -q " ./usr/lib.*/qelvano/qelvano-services.so\$" <<<"$listing" ||
    { echo "the services module is not in the package"; exit 1; }
  for file in ./usr/bin/qelvano ./usr/share/applications/$app.desktop \
              ./usr/share/metainfo/$app.metainfo.xml ./usr/share/icons/hicolor/256x256/apps/qelvano.png \
              ./usr/share/doc/qelvano/copyright ./usr/share/doc/qelvano/ARPHICPL.TXT; do
    grep -q " $file\$" <<<"$listing" || { echo "$file is not in the package"; exit 1; }
  done
  dpkg --dry-run -i "$deb" >/dev/null
  echo "Debian package made and installable"
else
  echo "dpkg-shlibdeps is missing (tools/deps.sh installs dpkg-dev)"
  exit 1
fi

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
Xvfb -displayfd 3 -ac -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

run=(env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" LANG=C.UTF-8 "${as_user[@]}")

# The hotkey shortcut of the installed program points at it and at its installed icon.
entry="$home/.local/share/applications/请勿删除本快捷方式-Qelvano.desktop"
"${run[@]}" "$prefix/bin/qelvano" /install
desktop-file-validate "$entry"
grep -qxF "Exec=$prefix/bin/qelvano /min" "$entry" || { cat "$entry"; exit 1; }
grep -qxF "Icon=$prefix/share/icons/hicolor/256x256/apps/qelvano.png" "$entry" || { cat "$entry"; exit 1; }
"${run[@]}" "$prefix/bin/qelvano" /uninstall
[ ! -e "$entry" ] || { echo "the shortcut is still there"; exit 1; }
echo "shortcut installed and removed"

"${run[@]}" "$prefix/bin/qelvano" &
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

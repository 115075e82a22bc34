#!/usr/bin/env bash
# Renews the window screenshots in docs/screenshots/ that README.md and docs/使用说明.md show, from
# the programs built here, so they follow a change to a window:
#
#   tools/screenshots.sh [LINUX_BUILD]    LINUX_BUILD: a build folder with the tests, build/asan by
#                                         default (configured with the asan preset if missing)
#
#   linux-*.png     the Qt program on Xvfb at 96 dpi: the screen tests QtWindowsOnScreen.*
#   windows-*.png   the Win32 program under Wine with a Chinese font: the screen tests
#                   Win32WindowsOnScreen.*, run by tools/test-windows.sh in its Wine set-up
#                   (build/mingw, or QELVANO_WINDOWS_BUILD), at 96 dpi and, for the main window
#                   and the settings pages, at 144 dpi too (windows-*-144dpi.png)
#
# Each test checks what it draws as well, so a window that is drawn wrongly stops the script
# before anything is copied. QELVANO_SKIP_WINDOWS=1 renews only the Linux shots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
linux_build=${1:-build/asan}
windows_build=${QELVANO_WINDOWS_BUILD:-build/mingw}
out=docs/screenshots
shots=(main-window settings-range settings-exclusions settings-colour-voice stash-window
       help-window error-window)
windows_144dpi_shots=(main-window settings-range settings-exclusions settings-colour-voice)

source tools/deps.sh
qelvano_install_packages "${QELVANO_BUILD_PACKAGES[@]}" "${QELVANO_TEST_PACKAGES[@]}"

# Linux: the program's screen tests write their shots into the folder they run in.
[ -f "$linux_build/build.ninja" ] || cmake --preset asan -B "$linux_build" >/dev/null
cmake --build "$linux_build" --target qt_program_tests
linux_shots=$linux_build/tests/backend
for shot in "${shots[@]}"; do rm -f "$linux_shots/linux-$shot.png"; done
(cd "$linux_shots" &&
  QT_QPA_PLATFORM=xcb LSAN_OPTIONS="suppressions='$root/tests/backend/lsan.supp'" \
    xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" \
    ./qt_program_tests --gtest_filter='QtWindowsOnScreen.*')

# Windows: the same windows under Wine.
if [ "${QELVANO_SKIP_WINDOWS:-}" != 1 ]; then
  windows_shots=$windows_build/tests/backend/win32
  for shot in "${shots[@]}"; do rm -f "$windows_shots/windows-$shot.png"; done
  for shot in "${windows_144dpi_shots[@]}"; do rm -f "$windows_shots/windows-$shot-144dpi.png"; done
  QELVANO_WINDOWS_BUILD=$windows_build tools/test-windows.sh -- \
    sh -c 'cd "$1" && ctest --output-on-failure --no-tests=error \
             -R "^win32\.(Win32WindowsOnScreen\.|at_144_dpi$)"' \
    sh "$windows_build"
fi

copied=()
for shot in "${shots[@]}"; do
  for platform in linux windows; do
    [ "$platform" = windows ] && [ "${QELVANO_SKIP_WINDOWS:-}" = 1 ] && continue
    folder=$linux_shots
    [ "$platform" = windows ] && folder=$windows_shots
    file=$folder/$platform-$shot.png
    [ -f "$file" ] || { echo "screenshots: $file was not written" >&2; exit 1; }
    cp "$file" "$out/"
    copied+=("$out/$platform-$shot.png")
  done
done
if [ "${QELVANO_SKIP_WINDOWS:-}" != 1 ]; then
  for shot in "${windows_144dpi_shots[@]}"; do
    file=$windows_shots/windows-$shot-144dpi.png
    [ -f "$file" ] || { echo "screenshots: $file was not written" >&2; exit 1; }
    cp "$file" "$out/"
    copied+=("$out/windows-$shot-144dpi.png")
  done
fi
printf 'renewed %s\n' "${copied[@]}"

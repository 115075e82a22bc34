#!/usr/bin/env bash
# Runs a command on an X server of its own with openbox managing it. Exits 77 (skipped) without
# Xvfb, openbox or xprop.
set -euo pipefail
for tool in Xvfb openbox xprop xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
qt_platform=${QT_QPA_PLATFORM:-}
# shellcheck source=tests/backend/linux/x_session.sh
source "$(dirname "$0")/x_session.sh"
[ -n "$qt_platform" ] && export QT_QPA_PLATFORM=$qt_platform
start_xvfb
start_window_manager
"$@"

# Sourced by ./run and ./test: installs the Debian packages that are missing, and nothing else.
# Packages every build needs.
QELVANO_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libfontconfig-dev libsdl2-mixer-dev libespeak-ng-dev espeak-ng-data
  fonts-arphic-uming fonts-wqy-zenhei
  qt6-translations-l10n
  fonttools python3-fonttools  # cut the Qt program's Song face from AR PL UMing
  python3  # reads the table of the layers when configuring (cmake/Layers.cmake)
)
# Packages only the tests need.
QELVANO_TEST_PACKAGES=(
  clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  python3-pyatspi at-spi2-core dbus-daemon x11-utils x11-xserver-utils
)

qelvano_missing_packages() {
  local p missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

qelvano_install_packages() {
  local missing
  missing=$(qelvano_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing missing Debian packages: $missing"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: $missing" >&2; return 1; }
    sudo=(sudo)
  fi
  # A stale or empty package list makes apt-get miss packages: refresh it once.
  "${sudo[@]}" apt-get update -qq || return 1
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing || return 1
}

# The Linux desktop's ports: ALSA (kept quiet under SDL) and GLib's GSettings for the GNOME hotkey.
QELVANO_BUILD_PACKAGES+=(libasound2-dev libglib2.0-dev)
# Their tests: the desktop-entry and AppStream validators, gio and gsettings, GNOME's media-keys
# schemas (for the hotkey against a keyfile backend), the Debian package build, and xdotool and
# xprop to drive and inspect the program under Xvfb.
QELVANO_TEST_PACKAGES+=(
  desktop-file-utils appstream libglib2.0-bin gnome-settings-daemon-common dpkg-dev file xdotool
  x11-utils
)

# A real window manager for the Linux window tests (openbox decorates, places, stacks and activates
# the windows as a desktop does), and weston's headless backend with Xwayland as a Wayland session.
QELVANO_TEST_PACKAGES+=(openbox weston xwayland)

# Packages of the Windows stage of ./test: the MinGW-w64 cross compiler, Wine to run what it
# builds, and the Chinese locale under which Wine renders Chinese text.
QELVANO_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix googletest wine wine64 locales
  xvfb xauth fonts-wqy-zenhei
)

# Packages of tools/release.sh beyond the build packages: git for the clean clone, the MinGW-w64
# cross compilers for the zips, zip and unzip to make and check them, and dpkg-dev and file,
# with which CPack finds the .deb's dependencies.
QELVANO_RELEASE_PACKAGES=(
  git zip unzip g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix dpkg-dev file
)

# Packages of tools/orca-transcript.sh, which runs the screen reader Orca against the Qt program
# and prints what it would say (no speech server needed): Orca itself, a session bus launcher and
# GSettings' dconf backend for Orca's and the toolkits' settings, and a window manager.
QELVANO_ORCA_PACKAGES=(
  orca python3-pyatspi at-spi2-core dbus-x11 dconf-cli openbox xvfb xauth xdotool
)

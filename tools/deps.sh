# Sourced by ./run and ./test: installs the Debian packages that are missing, and nothing else.
# Packages every build needs.
QELVANO_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libsdl2-mixer-dev libespeak-ng-dev espeak-ng-data
  fonts-arphic-uming fonts-wqy-zenhei
)
# Packages only the tests need.
QELVANO_TEST_PACKAGES=(
  clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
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

#!/usr/bin/env bash
# Builds the release files of the commit checked out here:
#
#   tools/release.sh [OUT]    OUT: where the files go, dist/ of this repository by default
#
#   qelvano-<version>-windows-x64.zip   the 64-bit Windows program (mingw preset)
#   qelvano-<version>-windows-x86.zip   the 32-bit Windows program (mingw32 preset)
#   qelvano_<version>_amd64.deb         the Linux program (release preset, without tests)
#   qelvano-<version>-source.tar.gz     the source they were built from
#   SHA256SUMS                          their checksums: cd OUT && sha256sum -c SHA256SUMS
#
# It builds from a fresh clone of HEAD in a temporary folder, so changes that are not committed
# never reach a release (it says so when there are any, and goes on without them). The same commit gives the same
# bytes, wherever the repository lies: the time of every file and of the package is the commit's
# (SOURCE_DATE_EPOCH), the builds keep their folders out of the binaries (QELVANO_REPRODUCIBLE),
# and the zips list their files in one order with fixed times and no extra attributes.
#
# Each zip holds one folder, qelvano-<version>/, with qelvano.exe, the teachers' guide
# (shiyong-shuoming.txt, from docs/使用说明.md) and the licences (LICENSE.txt,
# THIRD-PARTY-NOTICES.txt). Every name in a zip is ASCII, since Windows 7's own zip support reads
# names in the local code page, and the texts are UTF-8 with a byte-order mark and CR LF line
# ends, which Notepad on Windows 7 needs to show Chinese. The Windows program draws with the
# system's Song face and carries no font of its own, so no font licence goes with it.
#
# tests/delivery/release_zip_under_wine.sh then tries the x64 zip as a teacher would, under Wine.
# QELVANO_RELEASE_KEEP=1 keeps the temporary folder (the clone and the three build folders).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/dist}
mkdir -p "$out"
out=$(cd "$out" && pwd)

source "$root/tools/deps.sh"
qelvano_install_packages "${QELVANO_BUILD_PACKAGES[@]}" "${QELVANO_RELEASE_PACKAGES[@]}"

commit=$(git -C "$root" rev-parse --verify HEAD)
if [ -n "$(git -C "$root" status --porcelain --untracked-files=no)" ]; then
  echo "release.sh: changes not committed are left out; building commit $commit as it is." >&2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/qelvano-release.XXXXXX")
cleanup() {
  if [ "${QELVANO_RELEASE_KEEP:-}" = 1 ]; then
    echo "Kept the clone and the builds in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
# The compilers' own temporary files go with it.
mkdir "$work/tmp"
export TMPDIR=$work/tmp

# The same environment for every run: times in UTC, one collation, one umask.
export TZ=UTC LC_ALL=C.UTF-8
umask 022
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS MAKEFLAGS

source=$work/qelvano
git clone --quiet --no-checkout "$root" "$source"
git -C "$source" -c advice.detachedHead=false checkout --quiet "$commit"
SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH

for file in LICENSE THIRD-PARTY-NOTICES.md docs/使用说明.md; do
  if [ ! -f "$source/$file" ]; then
    echo "release.sh: commit $commit has no $file, which every release carries." >&2
    exit 1
  fi
done

release_options=(-DQELVANO_TESTS=OFF -DQELVANO_BENCH=OFF -DQELVANO_REPRODUCIBLE=ON)
build() {  # build <preset>
  echo "Building the $1 preset"
  if ! { cmake --preset "$1" -B "$work/build/$1" "${release_options[@]}" &&
         cmake --build "$work/build/$1"; } >"$work/$1.log" 2>&1; then
    tail -n 40 "$work/$1.log" >&2
    exit 1
  fi
}
# cmake --preset reads the presets of the current folder.
cd "$source"
build release
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$work/build/release/CPackConfig.cmake")
[ -n "$version" ] || { echo "release.sh: no CPACK_PACKAGE_VERSION in the release build" >&2; exit 1; }
build mingw
build mingw32
tools/check-windows-exe.py x86_64-w64-mingw32-objdump "$work/build/mingw/qelvano.exe" \
  "PE32+ executable (GUI) x86-64" x86_64-w64-mingw32-objdump "$work/build/mingw/qelvano.exe"
tools/check-windows-exe.py i686-w64-mingw32-objdump "$work/build/mingw32/qelvano.exe" \
  "PE32 executable (GUI) Intel 80386" x86_64-w64-mingw32-objdump "$work/build/mingw/qelvano.exe"

# A text file for Notepad: UTF-8 with a byte-order mark and CR LF. Markdown stays as it reads,
# but for what a text file cannot show: a picture becomes its caption, a link its text (and its
# address, when that is on the web), and comments go.
windows_text() {  # windows_text <markdown> <text file>
  python3 - "$1" "$2" <<'PY'
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read().lstrip("\ufeff")
text = re.sub(r"<!--.*?-->\n?", "", text, flags=re.S)
lines = []
for line in text.splitlines():
    picture = re.fullmatch(r"\s*!\[([^\]]*)\]\([^)]*\)\s*", line)
    if picture:
        if picture.group(1).strip():
            lines.append(f"（图：{picture.group(1).strip()}）")
        continue
    line = re.sub(r"!\[([^\]]*)\]\([^)]*\)", r"\1", line)
    line = re.sub(r"\[([^\]]+)\]\((https?://[^)\s]+)\)",
                  lambda m: m.group(2) if m.group(1) == m.group(2) else f"{m.group(1)}（{m.group(2)}）",
                  line)
    line = re.sub(r"\[([^\]]+)\]\([^)]*\)", r"\1", line)
    line = re.sub(r"<(https?://[^>\s]+)>", r"\1", line)
    lines.append(line.rstrip())
# A dropped picture leaves no run of blank lines behind.
text = re.sub(r"\n{3,}", "\n\n", "\n".join(lines).strip("\n") + "\n")
with open(sys.argv[2], "w", encoding="utf-8-sig", newline="\r\n") as out:
    out.write(text)
PY
}

# One zip: its entries in byte order, each with the commit's time, without uid, gid or extra times.
windows_zip() {  # windows_zip <build folder> <zip>
  local folder=qelvano-$version stage
  stage=$work/zip-$(basename "$2" .zip)
  mkdir -p "$stage/$folder"
  cp "$1/qelvano.exe" "$stage/$folder/qelvano.exe"
  windows_text "$source/docs/使用说明.md" "$stage/$folder/shiyong-shuoming.txt"
  windows_text "$source/LICENSE" "$stage/$folder/LICENSE.txt"
  windows_text "$source/THIRD-PARTY-NOTICES.md" "$stage/$folder/THIRD-PARTY-NOTICES.txt"
  chmod 755 "$stage/$folder" "$stage/$folder/qelvano.exe"
  find "$stage/$folder" -type f ! -name qelvano.exe -exec chmod 644 {} +
  find "$stage/$folder" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
  if (cd "$stage" && find "$folder" | LC_ALL=C grep -q '[^ -~]'); then
    echo "release.sh: a name in $2 is not ASCII" >&2
    exit 1
  fi
  rm -f "$2"
  (cd "$stage" && find "$folder" | LC_ALL=C sort | zip -q -X -9 -@ "$2")
  unzip -tqq "$2"
}

dist=$work/dist
mkdir -p "$dist"
windows_zip "$work/build/mingw" "$dist/qelvano-$version-windows-x64.zip"
windows_zip "$work/build/mingw32" "$dist/qelvano-$version-windows-x86.zip"

echo "Making the Debian package"
(cd "$work/build/release" && cpack -G DEB -B "$work/deb" >"$work/deb.log") || {
  cat "$work/deb.log" >&2
  exit 1
}
cp "$work/deb/qelvano_${version}_amd64.deb" "$dist/"

# The programs are passed on under the GNU GPL, so their source goes with them: the tree of the
# commit they were built from (git's own gzip stamps no time, so it too is the same every run).
git -C "$source" archive --format=tar.gz --prefix="qelvano-$version/" \
  -o "$dist/qelvano-$version-source.tar.gz" "$commit"

files=("qelvano-$version-windows-x64.zip" "qelvano-$version-windows-x86.zip"
       "qelvano_${version}_amd64.deb" "qelvano-$version-source.tar.gz")
(cd "$dist" && sha256sum "${files[@]}" >SHA256SUMS)
for file in "${files[@]}" SHA256SUMS; do
  cp "$dist/$file" "$out/$file"
done
(cd "$out" && sha256sum -c --quiet SHA256SUMS)
echo "Release $version of commit $commit in $out:"
(cd "$out" && ls -l "${files[@]}" SHA256SUMS)

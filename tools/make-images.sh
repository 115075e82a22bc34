#!/usr/bin/env bash
# Regenerates the program's pictures from scratch: data/icon.png (256 x 256) and
# data/icons/qelvano-N.png (16 to 128), the icon in the sizes of the hicolor theme for Linux
# desktops; data/qelvano.ico, the Windows icon with an image for every size Windows asks for at
# 100 to 200 % scaling (16, 20, 24, 32, 40, 48, 64 and 256, all in 32-bit colour, the largest as
# PNG); and data/error_picture.jpg (100 x 100, the error window's picture). Needs ImageMagick's
# convert (Debian: apt-get install imagemagick); the build itself only uses the committed files.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/data"
command -v convert >/dev/null || { echo "make-images: convert (ImageMagick) is missing" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# No timestamps or other metadata, so a rerun gives the same bytes.
png=(-depth 8 -strip -define png:exclude-chunks=date,time)

# The icon: a blue die showing five.
convert -size 256x256 xc:none \
  -fill '#1f6fd1' -stroke '#0f4a94' -strokewidth 10 -draw 'roundrectangle 18,18 238,238 48,48' \
  -stroke none -fill white \
  -draw 'circle 70,70 94,70' -draw 'circle 186,70 210,70' -draw 'circle 128,128 152,128' \
  -draw 'circle 70,186 94,186' -draw 'circle 186,186 210,186' \
  "${png[@]}" "$out/icon.png"

# Every smaller size scaled down from it, in 8-bit RGBA.
icon_at() {
  convert "$out/icon.png" -filter Lanczos -resize "$1x$1" "${png[@]}" "PNG32:$2"
}
mkdir -p "$out/icons"
for size in 16 22 24 32 48 64 128; do
  icon_at "$size" "$out/icons/qelvano-$size.png"
done
# The .ico: ImageMagick stores the images below 256 as 32-bit bitmaps with their alpha channel,
# and the 256 one as PNG.
ico=()
for size in 16 20 24 32 40 48 64 256; do
  icon_at "$size" "$work/ico-$size.png"
  ico+=("$work/ico-$size.png")
done
convert "${ico[@]}" "$out/qelvano.ico"

# The error picture: a warning sign, drawn large and scaled down for smooth edges.
convert -size 400x400 xc:white \
  -fill '#ffcc33' -stroke '#f2a900' -strokewidth 36 \
  -draw 'stroke-linejoin round polygon 200,52 356,330 44,330' \
  -stroke none -fill '#5a3b00' \
  -draw 'roundrectangle 182,128 218,256 18,18' -draw 'circle 200,292 200,314' \
  -resize 100x100 -strip -quality 92 -sampling-factor 1x1 "$out/error_picture.jpg"

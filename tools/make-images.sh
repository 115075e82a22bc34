#!/usr/bin/env bash
# Regenerates the program's pictures from scratch: data/icon.png (256 x 256, for Linux desktops),
# data/qelvano.ico (32 x 32, 256 colours, one image) and data/error_picture.jpg (100 x 100, the
# error window's picture). Needs ImageMagick's convert (Debian: apt-get install imagemagick); the
# build itself only uses the committed files.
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

# An icon image has a one-bit transparency mask: cut the soft edge at half opacity first.
convert "$out/icon.png" -resize 32x32 -channel A -threshold 50% +channel -colors 256 \
  "${png[@]}" "$work/icon32.png"
convert "$work/icon32.png" -type Palette -depth 8 -colors 256 "$out/qelvano.ico"

# The error picture: a warning sign, drawn large and scaled down for smooth edges.
convert -size 400x400 xc:white \
  -fill '#ffcc33' -stroke '#f2a900' -strokewidth 36 \
  -draw 'stroke-linejoin round polygon 200,52 356,330 44,330' \
  -stroke none -fill '#5a3b00' \
  -draw 'roundrectangle 182,128 218,256 18,18' -draw 'circle 200,292 200,314' \
  -resize 100x100 -strip -quality 92 -sampling-factor 1x1 "$out/error_picture.jpg"

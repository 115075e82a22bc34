#!/usr/bin/env bash
# Regenerates data/voice/*.wav, the fourteen clips of the Chinese reading, from scratch.
# Needs espeak-ng, sox and python3 (Debian: apt-get install espeak-ng sox python3); the build
# itself only embeds the committed files and needs none of them.
#
# Each word is spoken by espeak-ng's Mandarin pinyin voice (the plain "cmn" voice reads most
# digits wrongly), resampled to 8000 Hz mono, normalised, companded to 8-bit G.711 and padded
# with silence (or cut in its trailing silence) to the clip's exact sample count. The digits,
# 十 and 百 are A-law; 千 and 万 are u-law. voice-clip-chunks.py then puts the chunks in order.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/data/voice"
voice=cmn-latn-pinyin
rate=175 # espeak-ng's normal speed, given so that a changed default does not change the clips
# No dither: it is random on every run, and the padding must stay true silence.
sox=(-D -R)

for tool in espeak-ng sox python3; do
  command -v "$tool" >/dev/null || { echo "make-voice-clips: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# file  pinyin  encoding  samples (8000 per second, one byte each)
clips=(
  "0    ling2  a-law 4953"
  "1    yi1    a-law 5699"
  "2    er4    a-law 5438"
  "3    san1   a-law 5363"
  "4    si4    a-law 5984"
  "5    wu3    a-law 5663"
  "6    liu4   a-law 5892"
  "7    qi1    a-law 5714"
  "8    ba1    a-law 5392"
  "9    jiu3   a-law 5699"
  "shi  shi2   a-law 3558"
  "bai  bai3   a-law 3492"
  "qian qian1  u-law 5814"
  "wan  wan4   u-law 4256"
)

# espeak-ng's pitch contour for each Mandarin tone, as its phoneme output shows it.
contour() {
  case "$1" in
    1) echo 55 ;;
    2) echo 35 ;;
    3) echo 214 ;;
    4) echo 51 ;;
  esac
}

samples_of() { soxi -s "$1"; }

printf '%-5s %-6s %7s %7s %7s %7s %7s\n' clip pinyin espeak speech ends target padded
for line in "${clips[@]}"; do
  read -r name pinyin encoding samples <<<"$line"
  tag=6
  [ "$encoding" = u-law ] && tag=7

  # A wrong tone is the likeliest fault and cannot be heard here, so read espeak's phonemes.
  phonemes=$(espeak-ng -v "$voice" -q -x "$pinyin")
  want=$(contour "${pinyin: -1}")
  if [[ "$phonemes" != *"$want"* ]]; then
    echo "make-voice-clips: $pinyin reads as '$phonemes', not tone contour $want" >&2
    exit 1
  fi

  espeak-ng -v "$voice" -s "$rate" -w "$work/$name.raw.wav" "$pinyin"
  # 16-bit intermediate at the target rate. Normalising before resampling leaves the
  # resampler 3 dB of headroom, so it clips nothing.
  sox "${sox[@]}" "$work/$name.raw.wav" -b 16 "$work/$name.8k.wav" remix 1 gain -n -3 rate 8000

  # The clip must hold speech, and padding or cutting must touch only the silence after it.
  # Speech is what stands above 1 % of full scale (-40 dB) in the raw recording.
  sox "${sox[@]}" "$work/$name.raw.wav" "$work/$name.speech.wav" remix 1 gain -3 rate 8000 \
    silence 1 0.005 1% reverse silence 1 0.005 1% reverse
  sox "${sox[@]}" "$work/$name.raw.wav" "$work/$name.head.wav" remix 1 gain -3 rate 8000 \
    reverse silence 1 0.005 1% reverse
  speech=$(samples_of "$work/$name.speech.wav")
  speech_end=$(samples_of "$work/$name.head.wav")
  total=$(samples_of "$work/$name.8k.wav")
  if [ "$speech" -lt 800 ]; then
    echo "make-voice-clips: $pinyin holds only $speech samples of speech" >&2
    exit 1
  fi
  if [ "$speech_end" -gt "$samples" ]; then
    echo "make-voice-clips: $pinyin speaks for $speech_end samples, longer than $samples" >&2
    exit 1
  fi

  if [ "$total" -lt "$samples" ]; then
    fit=(pad 0 "$((samples - total))s")
  else
    fit=(trim 0 "${samples}s")
  fi
  sox "${sox[@]}" "$work/$name.8k.wav" -e "$encoding" -b 8 "$work/$name.g711.wav" "${fit[@]}"
  python3 "$root/tools/voice-clip-chunks.py" "$work/$name.g711.wav" "$out/$name.wav" \
    "$tag" "$samples"
  printf '%-5s %-6s %7d %7d %7d %7d %+7d\n' "$name" "$pinyin" "$total" "$speech" "$speech_end" \
    "$samples" $((samples - total))
done
echo "samples at 8000 Hz: espeak's length, its speech, where the speech ends, the clip's length,"
echo "and the silence added (negative: trailing silence cut)"

#!/usr/bin/env python3
"""Rewrites one G.711 WAV file from sox into the chunk layout of the voice clips.

sox writes "fmt ", then "fact", then "data". The clips want a bare 18-byte "fmt " chunk with
extra-size 0, then "data", and a 4-byte "fact" (the sample count) after "data" only for u-law.

usage: voice-clip-chunks.py <sox-output.wav> <clip.wav> <format-tag 6|7> <sample-count>
"""

import struct
import sys

ALAW, ULAW = 6, 7


def read_chunks(image):
    if len(image) < 12 or image[0:4] != b"RIFF" or image[8:12] != b"WAVE":
        sys.exit("not a RIFF/WAVE file")
    chunks = {}
    pos = 12
    while pos + 8 <= len(image):
        chunk_id = image[pos:pos + 4]
        (size,) = struct.unpack_from("<I", image, pos + 4)
        chunks[chunk_id] = image[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)  # chunks are word-aligned
    return chunks


def chunk(chunk_id, body):
    # An odd-sized body is followed by one zero pad byte that its size does not count.
    return chunk_id + struct.pack("<I", len(body)) + body + b"\0" * (len(body) & 1)


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    source, target = sys.argv[1], sys.argv[2]
    tag, samples = int(sys.argv[3]), int(sys.argv[4])
    if tag not in (ALAW, ULAW):
        sys.exit(f"format tag {tag} is neither A-law (6) nor u-law (7)")

    with open(source, "rb") as f:
        chunks = read_chunks(f.read())
    fmt, data = chunks.get(b"fmt "), chunks.get(b"data")
    if fmt is None or data is None:
        sys.exit(f"{source}: no fmt or data chunk")
    got_tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", fmt)
    if (got_tag, channels, rate, bits) != (tag, 1, 8000, 8):
        sys.exit(f"{source}: tag {got_tag}, {channels} ch, {rate} Hz, {bits} bit; "
                 f"want tag {tag}, mono, 8000 Hz, 8 bit")
    if len(data) != samples:
        sys.exit(f"{source}: {len(data)} audio bytes, want {samples}")

    fmt_body = struct.pack("<HHIIHHH", tag, 1, 8000, 8000, 1, 8, 0)
    body = b"WAVE" + chunk(b"fmt ", fmt_body) + chunk(b"data", data)
    if tag == ULAW:
        body += chunk(b"fact", struct.pack("<I", samples))
    with open(target, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The Song face the Qt program draws with: a subset of AR PL UMing CN under a family name of its own.

The whole uming.ttc is 21 MB, and drawing a few dozen characters from it maps megabytes of its
tables. The program compiles in only the characters it can show itself, so the font pages
FreeType reads are few and belong to the executable. The family is renamed because with the
original name Qt prefers the system file, and the small copy would never be used.

Two steps, so that editing a source file re-runs only the cheap one:
  make-display-font.py characters OUT SOURCE... [--translations QM]...
      writes the characters to keep, one line of text, and leaves OUT untouched when they are
      the same as before (so the font is not made again).
  make-display-font.py font OUT --font TTC --characters LIST
      writes the subset as a TrueType file.

The subset keeps every layout feature and the embedded bitmaps (EBDT/EBLC) at the pixel sizes the
program draws small text at: where antialiasing is off, that text is drawn from UMing's
hand-tuned bitmaps. Glyph boxes are kept as UMing stores
them, since FreeType places outlines by them. The font and its changes are under the Arphic
Public License (ARPHICPL.TXT, installed with the program's documents).
"""

import argparse
import datetime
import os
import pathlib
import struct
import sys

FAMILY = "Qelvano Song"  # kProgramSongFamily in src/platform/qt/look.hpp
POSTSCRIPT_NAME = "QelvanoSong"

# Always kept: printable ASCII, CJK symbols and punctuation, and the full-width forms.
ALWAYS = [range(0x20, 0x7F), range(0x3000, 0x3040), range(0xFF00, 0xFFF0)]
# UMing's outlines carry no hints, so FreeType's auto-hinter fits them to the pixels. It measures
# the font's CJK heights and stems on these characters; without them it would hint the subset,
# and draw it, differently from the system's UMing.
AUTOHINTER_CHARACTERS = (
    "他们你來們到和地对對就席我时時會来為能舰說说这這齊军同已愿既星是景民照现現理用置要軍那配里開雷"
    "露面顾个为人以個大小有主些因它想意生當看着者自著裡过还进進過道還田囗"
)

# Qt's own texts the program can show: message boxes and the standard buttons, the save dialog,
# the colour dialog, and the context menus of edit boxes and scroll bars. The rest of Qt's
# translation (printing, networking, databases...) never appears.
QT_CONTEXTS = {
    "QMessageBox", "QPlatformTheme", "QGnomeTheme", "QDialogButtonBox",
    "QFileDialog", "QFileSystemModel",
    "QColorDialog",
    "QLineEdit", "QWidgetTextControl", "QScrollBar",
}

QM_MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")
QM_MESSAGES = 0x69
QM_END, QM_TRANSLATION, QM_OBSOLETE1, QM_CONTEXT = 1, 3, 5, 7
QM_LATIN1_FIELDS = (6, 7, 8)  # source text, context, comment


def translation_characters(path, contexts):
    """The characters of the translations in a Qt .qm file that belong to those contexts."""
    data = pathlib.Path(path).read_bytes()
    if data[:16] != QM_MAGIC:
        raise SystemExit(f"{path}: not a Qt translation file")
    position, messages = 16, b""
    while position + 5 <= len(data):
        tag = data[position]
        (length,) = struct.unpack_from(">I", data, position + 1)
        if tag == QM_MESSAGES:
            messages = data[position + 5 : position + 5 + length]
        position += 5 + length
    characters, found = set(), set()
    translation, context = "", None
    position = 0
    while position < len(messages):
        tag = messages[position]
        position += 1
        if tag == QM_END:  # one message ends
            if context in contexts:
                characters |= set(translation)
                found.add(context)
            translation, context = "", None
            continue
        if tag == QM_OBSOLETE1:
            position += 4
            continue
        if tag != QM_TRANSLATION and tag not in QM_LATIN1_FIELDS:
            raise SystemExit(f"{path}: unknown message field {tag} at byte {position - 1}")
        (length,) = struct.unpack_from(">I", messages, position)
        position += 4
        if length == 0xFFFFFFFF:  # a null string
            continue
        field = messages[position : position + length]
        position += length
        if tag == QM_TRANSLATION:
            translation += field.decode("utf-16-be")
        elif tag == QM_CONTEXT:
            context = field.decode("latin-1")
    if not found:
        raise SystemExit(f"{path}: none of Qt's dialogs or menus is translated here")
    return characters


def write_if_changed(path, data):
    path = pathlib.Path(path)
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".new")
    temporary.write_bytes(data)
    os.replace(temporary, path)


def list_characters(arguments):
    characters = set()
    for source in arguments.sources:
        text = pathlib.Path(source).read_text(encoding="utf-8")
        characters |= {c for c in text if ord(c) > 0x7F}
    for qm in arguments.translations:
        characters |= translation_characters(qm, QT_CONTEXTS)
    # Control and layout characters are no glyphs.
    characters = {c for c in characters if ord(c) >= 0x20 and not 0xD800 <= ord(c) < 0xE000}
    text = "".join(sorted(characters)) + "\n"
    write_if_changed(arguments.out, text.encode("utf-8"))


def set_names(font, made):
    """The family name of our own on every platform's records, and a notice of the change."""
    names = font["name"]
    notice = (
        f"Made from AR PL UMing CN (uming.ttc, face 0) by Qelvano's tools/make-display-font.py "
        f"on {made:%Y-%m-%d}: only the characters the program shows are kept, and the family "
        f"is renamed {FAMILY}. Arphic Public License."
    )
    values = {1: FAMILY, 3: f"{POSTSCRIPT_NAME}-{made:%Y%m%d}", 4: FAMILY, 6: POSTSCRIPT_NAME,
              10: notice, 16: FAMILY}
    for record in list(names.names):
        if record.nameID in (1, 3, 4, 6, 16, 17):  # 17 goes with the old typographic family
            names.removeNames(nameID=record.nameID)
    style = names.getName(2, 3, 1, 0x409)
    for name_id, value in values.items():
        names.setName(value, name_id, 3, 1, 0x409)  # Windows, Unicode BMP, English
    if style is not None:
        names.setName(style.toUnicode(), 17, 3, 1, 0x409)


# The pixel heights the program draws small text at (its layouts' fonts); UMing's bitmaps for
# the other sizes would only take memory.
BITMAP_PIXELS = {12, 14, 16}


def keep_bitmap_strikes(font, pixels):
    """Drops the bitmap strikes of other sizes; the strikes of both tables go by index."""
    if "EBLC" not in font:
        return
    locations, data = font["EBLC"], font["EBDT"]
    kept = [i for i, strike in enumerate(locations.strikes)
            if strike.bitmapSizeTable.ppemY in pixels]
    locations.strikes = [locations.strikes[i] for i in kept]
    data.strikeData = [data.strikeData[i] for i in kept]


def make_font(arguments):
    from fontTools import subset
    from fontTools.ttLib import TTFont

    listed = set(pathlib.Path(arguments.characters).read_text(encoding="utf-8").strip("\n"))
    wanted = listed | set(AUTOHINTER_CHARACTERS)
    for block in ALWAYS:
        wanted |= {chr(c) for c in block}

    options = subset.Options()
    options.layout_features = ["*"]
    # FontForge's leftovers (BDF properties, its timestamp) go; the bitmaps stay.
    options.drop_tables = [t for t in options.drop_tables if t not in ("EBDT", "EBLC", "EBSC")]
    options.drop_tables += ["BDF", "FFTM"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    # The file's dates are the build's, so a rebuild from the same sources makes the same bytes.
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    made = (datetime.datetime.fromtimestamp(int(epoch), datetime.timezone.utc) if epoch
            else datetime.datetime.now(datetime.timezone.utc))
    font = TTFont(arguments.font, fontNumber=0, recalcBBoxes=False, recalcTimestamp=False)
    family = font["name"].getDebugName(1)
    if family != "AR PL UMing CN":
        raise SystemExit(f"{arguments.font}: face 0 is {family!r}, not AR PL UMing CN")
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    keep_bitmap_strikes(font, BITMAP_PIXELS)
    # Those fall back to another face at run time.
    missing = "".join(sorted(c for c in listed if ord(c) not in font.getBestCmap()))
    set_names(font, made)
    seconds = made - datetime.datetime(1904, 1, 1, tzinfo=datetime.timezone.utc)
    font["head"].modified = int(seconds.total_seconds())

    temporary = pathlib.Path(arguments.out + ".new")
    font.save(temporary)
    os.replace(temporary, arguments.out)
    size = pathlib.Path(arguments.out).stat().st_size
    print(f"{arguments.out}: {len(font.getBestCmap())} characters, {len(font.getGlyphOrder())} "
          f"glyphs, {size} bytes; not in UMing: {' '.join(f'U+{ord(c):04X}' for c in missing)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    steps = parser.add_subparsers(dest="step", required=True)
    characters = steps.add_parser("characters")
    characters.add_argument("out")
    characters.add_argument("sources", nargs="*")
    characters.add_argument("--translations", action="append", default=[])
    font = steps.add_parser("font")
    font.add_argument("out")
    font.add_argument("--font", required=True)
    font.add_argument("--characters", required=True)
    arguments = parser.parse_args()
    if arguments.step == "characters":
        list_characters(arguments)
    else:
        make_font(arguments)


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks every #include "..." under src/ against the folders each folder may include.

Dependencies point one way: backends -> app -> {draw, settings, voice, desktop} -> ui -> ports
-> core. An include that is not in the table below fails the check with the file, the line and
the edge it would add. Usage: include_edges.py <source root> (the folder holding src/).

The build reads the same table (include_edges.py --table: one line per folder, the folder and then
the folders it may include) to give each layer an include root that holds only those folders.
"""
import re
import sys
from pathlib import Path

CORE = {"core"}
PORTS = {"platform"} | CORE
UI = {"ui", "ui/layouts"} | PORTS
# The four program parts sit side by side above the model; draw and voice read the settings
# record, nothing reads them back.
PARTS = {"draw", "settings", "voice", "desktop"} | UI
APP = {"app"} | PARTS

# Folder -> the folders its files may include (its own always).
ALLOWED = {
    "core": CORE,
    "platform": PORTS,
    "ui": UI,
    "ui/layouts": UI,
    "settings": UI,
    "desktop": UI,
    "draw": {"settings"} | UI,
    "voice": {"settings"} | UI,
    "app": APP,
    # Backends: the ports' implementations, and the programs that hand them to the app.
    "platform/posix": PORTS,
    "platform/linux": {"platform/posix"} | PORTS,
    "platform/headless": UI,
    "platform/qt": {"platform/linux", "platform/posix"} | APP,
    "platform/win32": APP,
}

# Headers the build generates; they belong to the folder named.
GENERATED = {"settings_password.hpp": "settings", "core/build_info.hpp": "core"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of_include(source_root, including_file, name):
    if name in GENERATED:
        return GENERATED[name]
    if (including_file.parent / name).exists() and "/" not in name:
        return including_file.parent.relative_to(source_root / "src").as_posix()
    if (source_root / "src" / name).exists():
        return Path(name).parent.as_posix()
    return None


def print_table():
    for folder, allowed in ALLOWED.items():
        print(" ".join([folder] + sorted(allowed - {folder})))
    return 0


def main():
    if sys.argv[1:] == ["--table"]:
        return print_table()
    source_root = Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    src = source_root / "src"
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".hpp", ".cpp", ".h", ".in"} or not path.is_file():
            continue
        folder = path.parent.relative_to(src).as_posix()
        if folder not in ALLOWED:
            faults.append(f"{path.relative_to(source_root)}: folder {folder} is not in the table")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of_include(source_root, path, match.group(1))
            if target is None:
                faults.append(f"{path.relative_to(source_root)}:{number}: "
                              f"\"{match.group(1)}\" is no file of src/")
            elif target != folder and target not in ALLOWED[folder]:
                faults.append(f"{path.relative_to(source_root)}:{number}: "
                              f"{folder} -> {target} (\"{match.group(1)}\") goes the wrong way")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layers", file=sys.stderr)
        return 1
    print("every include follows the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())

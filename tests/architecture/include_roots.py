#!/usr/bin/env python3
"""Checks that the build holds the layers: a wrong-way include does not compile.

For every target built from src/, its own compile command (from compile_commands.json) must
preprocess one of its sources, and must fail with "file not found" on a file holding nothing but
an include of a header from each folder that the target's folder may not include (the table of
include_edges.py). A target that sees src/ whole, or a root holding too much, fails the check with
the target and the header it reached.
Usage: include_roots.py <source root> <build folder>
"""
import json
import os
import shlex
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from include_edges import ALLOWED  # noqa: E402  (the one table of the layers)

# Options of a compile command that name its output or its dependency file, with their argument.
OUTPUT_OPTIONS = {"-o", "-MT", "-MF", "-MQ"}


def preprocess_command(entry, source):
    """The entry's compile command, made to preprocess <source> only (to no file)."""
    kept = []
    skip = False
    for word in shlex.split(entry["command"]):
        if skip:
            skip = False
        elif word in OUTPUT_OPTIONS:
            skip = True
        elif word not in {"-c", "-MD", "-MMD", entry["file"]}:
            kept.append(word)
    return kept + ["-E", str(source), "-o", os.devnull]


def target_of(entry):
    marker = "CMakeFiles/"
    output = entry.get("output") or entry["command"]
    start = output.index(marker) + len(marker)
    return output[start:output.index(".dir/", start)]


def main():
    source_root = Path(sys.argv[1]).resolve()
    build = Path(sys.argv[2]).resolve()
    src = source_root / "src"
    commands = {}
    for entry in json.loads((build / "compile_commands.json").read_text(encoding="utf-8")):
        source = Path(entry["directory"], entry["file"]).resolve()
        if src not in source.parents:
            continue  # tests, benchmarks, embedded data: no layer
        commands.setdefault(target_of(entry), (source, entry))
    # One header of each folder stands for the folder.
    header_of = {folder: min((src / folder).glob("*.hpp")) for folder in ALLOWED
                 if any((src / folder).glob("*.hpp"))}

    faults = []
    checked = 0
    with tempfile.TemporaryDirectory() as work:
        plant = Path(work, "plant.cpp")
        for target, (source, entry) in sorted(commands.items()):
            folder = source.parent.relative_to(src).as_posix()
            own = subprocess.run(preprocess_command(entry, source),
                                 cwd=entry["directory"], capture_output=True, text=True)
            if own.returncode != 0:
                faults.append(f"{target}: its own command does not preprocess "
                              f"{source.relative_to(source_root)}:\n{own.stderr}")
                continue
            for other, header in sorted(header_of.items()):
                if other == folder or other in ALLOWED[folder]:
                    continue
                name = header.relative_to(src).as_posix()
                plant.write_text(f'#include "{name}"\n', encoding="utf-8")
                run = subprocess.run(preprocess_command(entry, plant),
                                     cwd=entry["directory"], capture_output=True, text=True)
                not_found = name in run.stderr and ("No such file or directory" in run.stderr
                                                    or "file not found" in run.stderr)
                checked += 1
                if run.returncode == 0 or not not_found:
                    faults.append(f"{target} ({folder}) reaches {name}, which {folder} may not "
                                  f"include")
    for fault in faults:
        print(fault)
    if not commands:
        print(f"no target of src/ in {build / 'compile_commands.json'}", file=sys.stderr)
        return 1
    if faults:
        print(f"{len(faults)} wrong-way include(s) compile", file=sys.stderr)
        return 1
    print(f"{checked} wrong-way includes in {len(commands)} targets: none compiles")
    return 0


if __name__ == "__main__":
    sys.exit(main())

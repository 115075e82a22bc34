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
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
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


def check_target(target, source, entry, src, header_of, work):
    """The faults of one target, and how many wrong-way includes were tried."""
    folder = source.parent.relative_to(src).as_posix()
    own = subprocess.run(preprocess_command(entry, source), cwd=entry["directory"],
                         capture_output=True, text=True)
    if own.returncode != 0:
        return [f"{target}: its own command does not preprocess {source}:\n{own.stderr}"], 0
    faults = []
    checked = 0
    plant = work / f"{target}.cpp"
    for other, header in sorted(header_of.items()):
        if other == folder or other in ALLOWED[folder]:
            continue
        name = header.relative_to(src).as_posix()
        plant.write_text(f'#include "{name}"\n', encoding="utf-8")
        run = subprocess.run(preprocess_command(entry, plant), cwd=entry["directory"],
                             capture_output=True, text=True)
        # GCC and clang word it differently; either way it must be the planted line's own
        # include that is missing, not one further down a header that was found.
        not_found = re.search(rf"{re.escape(plant.name)}:1:\d+: fatal error: "
                              rf"('{re.escape(name)}' file not found|"
                              rf"{re.escape(name)}: No such file or directory)", run.stderr)
        checked += 1
        if run.returncode == 0 or not not_found:
            faults.append(f"{target} ({folder}) reaches {name}, which {folder} may not include")
    return faults, checked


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

    with tempfile.TemporaryDirectory() as work, ThreadPoolExecutor(os.cpu_count()) as pool:
        results = list(pool.map(
            lambda item: check_target(item[0], *item[1], src, header_of, Path(work)),
            sorted(commands.items())))
    faults = [fault for target_faults, _ in results for fault in target_faults]
    checked = sum(count for _, count in results)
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

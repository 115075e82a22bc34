#!/usr/bin/env python3
"""Checks a Windows exe without running it: its kind as `file` names it, a
subsystem version of Windows 7 (6.1) or lower, and import tables (loaded at start or on first
use) of system DLLs only, equal function for function to those of a reference exe that the tests
do run.

  check-windows-exe.py OBJDUMP EXE KIND REFERENCE_OBJDUMP REFERENCE_EXE

KIND: e.g. 'PE32 executable (GUI) Intel 80386' or 'PE32+ executable (GUI) x86-64'.
"""
import re
import struct
import subprocess
import sys

# DLLs that every Windows from 7 on has, and no more.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "gdi32.dll", "kernel32.dll", "msvcrt.dll",
    "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll",
    "winmm.dll", "oleacc.dll", "imm32.dll", "version.dll",
}
WINDOWS_7 = (6, 1)
# What the two processors' builds may import differently, all of it in Windows 7: the C runtime's
# start-up and exception unwinding, which differ by processor, and the window-long calls, which
# the 32-bit headers map to their older names.
PROCESSOR_SPECIFIC = {
    "kernel32.dll": {"FreeLibrary", "LoadLibraryA", "RtlCaptureContext", "RtlLookupFunctionEntry",
                     "RtlUnwindEx", "RtlVirtualUnwind", "__C_specific_handler"},
    "msvcrt.dll": {"__mb_cur_max", "__p__commode", "__p__fmode", "__p__wcmdln", "_iob",
                   "_setjmp3", "strchr", "___lc_codepage_func", "___mb_cur_max_func",
                   "__iob_func", "_commode", "_fmode", "_setjmp", "_wcmdln",
                   # the 32-bit runtime's stand-in for ___lc_codepage_func asks setlocale
                   "setlocale"},
    "user32.dll": {"GetWindowLongW", "SetWindowLongW", "GetWindowLongPtrW", "SetWindowLongPtrW"},
}


def headers(objdump, exe):
    return subprocess.run([objdump, "-p", exe], check=True, capture_output=True,
                          text=True).stdout


def imports(dump):
    """{dll: {function, ...}} from objdump's import tables."""
    table, dll = {}, None
    for line in dump.splitlines():
        name = re.match(r"\s*DLL Name: (\S+)", line)
        if name:
            dll = name.group(1).lower()
            table.setdefault(dll, set())
            continue
        if dll is None:
            continue
        entry = re.match(r"\s+[0-9a-f]+\s+\d+\s+(\S+)$", line)
        if entry:
            table[dll].add(entry.group(1))
        elif not line.strip():
            dll = None
    return table


def delay_imports(exe):
    """{dll: {function, ...}} from the delay-import descriptors, which objdump does not list.

    MinGW's linker leaves the header's entry for them empty, so they are found by their shape:
    offsets from the image's base, the first naming a DLL, the last three zero."""
    with open(exe, "rb") as f:
        data = f.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<HxxxxxxxxxxxxH", data, pe + 6)
    optional = pe + 24
    wide = struct.unpack_from("<H", data, optional)[0] == 0x20B
    spans = []
    for i in range(sections):
        header = optional + optional_size + 40 * i
        size, address, raw_size, raw = struct.unpack_from("<IIII", data, header + 8)
        spans.append((address, max(size, raw_size), raw, raw_size))

    def at(rva):
        for address, size, raw, raw_size in spans:
            if address <= rva < address + min(size, raw_size) and raw_size:
                return raw + rva - address
        return None

    def text(rva):
        start = at(rva)
        if start is None:
            return None
        end = data.find(b"\0", start, start + 260)
        return data[start:end].decode("ascii", "replace") if end > start else None

    thunk, flag = ("<Q", 1 << 63) if wide else ("<I", 1 << 31)
    table = {}
    for address, size, raw, raw_size in spans:
        for offset in range(raw, raw + raw_size - 32, 4):
            attributes, name, handle, iat, names, bound, unload, stamp = struct.unpack_from(
                "<8I", data, offset)
            if attributes != 1 or bound or unload or stamp or not (handle and iat and names):
                continue
            dll = text(name)
            entry = at(names)
            if dll is None or entry is None or not re.fullmatch(r"[\w.-]+\.dll", dll, re.I):
                continue
            functions = table.setdefault(dll.lower(), set())
            while (value := struct.unpack_from(thunk, data, entry)[0]) != 0:
                if not value & flag:
                    functions.add(text(value + 2))  # after the hint
                entry += struct.calcsize(thunk)
    return table


def all_imports(dump, exe):
    table = imports(dump)
    for dll, functions in delay_imports(exe).items():
        table.setdefault(dll, set()).update(functions)
    return table


def subsystem_version(dump):
    major = int(re.search(r"MajorSubsystemVersion\s+(\d+)", dump).group(1))
    minor = int(re.search(r"MinorSubsystemVersion\s+(\d+)", dump).group(1))
    return major, minor


def main(objdump, exe, expected_kind, reference_objdump, reference_exe):
    problems = []
    kind = subprocess.run(["file", "-b", exe], check=True, capture_output=True, text=True).stdout
    if not kind.startswith(expected_kind):
        problems.append(f"kind is '{kind.strip()}', not '{expected_kind}'")
    dump = headers(objdump, exe)
    version = subsystem_version(dump)
    if version > WINDOWS_7:
        problems.append(f"subsystem version {version[0]}.{version[1]} is newer than 6.1")
    table = all_imports(dump, exe)
    for dll in sorted(set(table) - SYSTEM_DLLS):
        problems.append(f"imports {dll}, which is not a Windows 7 system DLL")
    reference = all_imports(headers(reference_objdump, reference_exe), reference_exe)
    for dll in sorted(set(table) | set(reference)):
        specific = PROCESSOR_SPECIFIC.get(dll, set())
        only_here = table.get(dll, set()) - reference.get(dll, set()) - specific
        only_there = reference.get(dll, set()) - table.get(dll, set()) - specific
        if only_here:
            problems.append(f"{dll}: imports what the tested exe does not: {sorted(only_here)}")
        if only_there:
            problems.append(f"{dll}: lacks what the tested exe imports: {sorted(only_there)}")
    for problem in problems:
        print(f"{exe}: {problem}", file=sys.stderr)
    if not problems:
        count = sum(len(functions) for functions in table.values())
        print(f"{exe}: {kind.split(',')[0].strip()}, subsystem {version[0]}.{version[1]}, "
              f"{count} imports from {len(table)} system DLLs, as the tested exe")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))

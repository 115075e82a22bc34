#!/usr/bin/env python3
"""Checks a Windows exe without running it: its kind as `file` names it, a
subsystem version of Windows 7 (6.1) or lower, and an import table of system DLLs only, equal
function for function to that of a reference exe that the tests do run.

  check-windows-exe.py OBJDUMP EXE KIND REFERENCE_OBJDUMP REFERENCE_EXE

KIND: e.g. 'PE32 executable (GUI) Intel 80386' or 'PE32+ executable (GUI) x86-64'.
"""
import re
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
                   "__iob_func", "_commode", "_fmode", "_setjmp", "_wcmdln"},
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
    table = imports(dump)
    for dll in sorted(set(table) - SYSTEM_DLLS):
        problems.append(f"imports {dll}, which is not a Windows 7 system DLL")
    reference = imports(headers(reference_objdump, reference_exe))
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

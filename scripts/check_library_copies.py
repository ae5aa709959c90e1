#!/usr/bin/env python3
"""Checks that a process holds one copy of our libraries' code: no symbol of our own namespaces is
defined by two of the objects a program loads.

Usage: scripts/check_library_copies.py --tree FOLDER PROGRAM [MODULE...]

PROGRAM's shared libraries (as ldd finds them) and each MODULE it loads at run time are read with
nm; only objects under FOLDER (the build tree) count, the system's own libraries hold nothing of
ours. A symbol of Common, Math, ObserverGUI or Platform that two objects define means two copies
of that code and of its state (singletons, the settings store, the thread's last error) in one
process. Weak definitions (inline functions, templates, type information) are merged by the
dynamic linker and do not count.

Prints each such symbol with the objects that define it and exits 1; prints a one-line summary and
exits 0 when every symbol has one home.
"""

import argparse
import os
import re
import subprocess
import sys

NAMESPACES = ("Common", "Math", "ObserverGUI", "Platform")
OURS = re.compile(r"^(?:(?:non-virtual |virtual )?thunk to |guard variable for )?(?:%s)::" % "|".join(NAMESPACES))
# Global definitions of code and data; a local function is a hidden copy of its own. Local data
# are left out: a constant of a header has internal linkage and a copy in every object by design.
STRONG = set("TDBRt")


def loaded_libraries(program):
    """The shared libraries the dynamic linker maps for `program`, by path."""
    result = subprocess.run(["ldd", program], capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit("check_library_copies: ldd %s failed: %s" % (program, result.stderr.strip()))
    found = []
    for line in result.stdout.splitlines():
        # The path runs to the load address: a folder's name may hold blanks.
        match = re.search(r"=>\s*(/.*?)(?:\s+\(0x[0-9a-fA-F]+\))?\s*$", line)
        if match:
            found.append(match.group(1))
        elif "not found" in line:
            raise SystemExit("check_library_copies: %s: %s" % (program, line.strip()))
    return found


def definitions(path):
    """The names of our namespaces that the object defines strongly."""
    names = set()
    for table in ([], ["-D"]):
        result = subprocess.run(["nm", "--defined-only", "--demangle", *table, path], capture_output=True, text=True)
        lines = result.stdout.splitlines()
        if result.returncode == 0 and lines:
            break
    for line in lines:
        parts = line.split(" ", 2)
        if len(parts) < 3 or parts[1] not in STRONG:
            continue
        name = parts[2]
        if "(anonymous namespace)" in name:
            continue
        if OURS.match(name):
            names.add(name)
    return names


def under(path, folder):
    path, folder = os.path.realpath(path), os.path.realpath(folder)
    return os.path.commonpath([path, folder]) == folder


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tree", required=True, help="only objects under this folder are ours")
    parser.add_argument("program")
    parser.add_argument("modules", nargs="*")
    arguments = parser.parse_args(argv[1:])

    objects = []
    for path in [arguments.program, *loaded_libraries(arguments.program), *arguments.modules]:
        for candidate in ([path] + (loaded_libraries(path) if path in arguments.modules else [])):
            real = os.path.realpath(candidate)
            if under(real, arguments.tree) and real not in objects:
                objects.append(real)

    homes = {}
    for path in objects:
        for name in definitions(path):
            homes.setdefault(name, []).append(path)
    twice = {name: paths for name, paths in homes.items() if len(paths) > 1}
    tree = os.path.realpath(arguments.tree)
    short = lambda path: os.path.relpath(path, tree)
    for name in sorted(twice)[:40]:
        print("%s: defined by %s" % (name, ", ".join(short(path) for path in twice[name])))
    if twice:
        pairs = sorted({" and ".join(short(path) for path in paths) for paths in twice.values()})
        print(
            "%d symbols are defined more than once in one process (%s)" % (len(twice), "; ".join(pairs)),
            file=sys.stderr,
        )
        return 1
    print(
        "check_library_copies: %d objects of %s, every symbol of %s defined once"
        % (len(objects), short(arguments.program), "/".join(NAMESPACES))
    )
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

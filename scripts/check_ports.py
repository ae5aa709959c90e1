#!/usr/bin/env python3
"""Holds each port of the commands to a bounded size.

Usage: scripts/check-ports [ROOT]   (ROOT defaults to the repository this script lives in)

A port (main/command/*_port.h) is what the commands ask of one role of the program: a view's
pages, its comments, the frame. Past some twenty methods a port stops being one role and becomes
the program again, the wide interface every command includes. Each port may declare at most
LIMIT virtual methods (its destructor does not count); one that grows past it is split by role.

Prints each port over the limit as `file:line: ...` (the line of its class) and exits 1; prints a
one-line summary and exits 0 when there is none. Exits 2 when there is no main/command/.
"""

import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from check_settings_reads import blank_comments_and_strings  # noqa: E402

LIMIT = 20
PORTS = os.path.join("main", "command")
VIRTUAL = re.compile(r"\bvirtual\s+(~)?")
CLASS = re.compile(r"^[ \t]*(?:class|struct)[ \t]+(\w+)[^;\n]*$", re.M)


def virtual_methods(text):
    """The number of virtual methods `text` declares, its destructors left out."""
    code = blank_comments_and_strings(text)
    return sum(1 for match in VIRTUAL.finditer(code) if not match.group(1))


def class_line(text):
    """The line of the first class defined in `text` (1 when there is none)."""
    match = CLASS.search(blank_comments_and_strings(text))
    return text.count("\n", 0, match.start()) + 1 if match else 1


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.realpath(__file__)), "..")
    root = os.path.abspath(root)
    folder = os.path.join(root, PORTS)
    if not os.path.isdir(folder):
        print(f"check-ports: no {PORTS} under {root}", file=sys.stderr)
        return 2
    ports = sorted(glob.glob(os.path.join(folder, "*_port.h")))
    problems = 0
    for path in ports:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        count = virtual_methods(text)
        if count > LIMIT:
            rel = os.path.relpath(path, root)
            print(f"{rel}:{class_line(text)}: {count} virtual methods, more than {LIMIT}: split the port by role")
            problems += 1
    if problems:
        print(f"{problems} port(s) over {LIMIT} methods", file=sys.stderr)
        return 1
    print(f"ports: {len(ports)} ports of {PORTS}/ checked, none over {LIMIT} methods")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

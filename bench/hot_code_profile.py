#!/usr/bin/env python3
"""Writes the lists of functions that kelo-bench's usual runs execute, one list per binary, which
the build places together at the start of each binary's text (kelo_order_hot_code in
cmake/KeloLinker.cmake):

  tools/kelo-bench/hot_code.txt   the program
  common/hot_code.txt             libkelo_common.so
  graphics/hot_code.txt           libGraphics.so
  platform/hot_code.txt           libkelo_platform.so

The runs, each under valgrind's callgrind: --help, the one-page sample of a standard font's text
(first, so that what every page runs lies together at the start), one page of repeated-text.pdf
drawn at 72 dpi into a PNG file (the start-up benchmark's road), and render --all of the first pages
of the generated repeated-text.pdf, repeated-vector.pdf and repeated-mask.pdf with one and with
several workers, and of tikz-20.pdf, pstricks-20.pdf, cjk-fonts-20.pdf and type3-bitmap-100.pdf
(shadings, strokes with dashes and clips, CJK glyphs, Type 3 bitmaps: code a render of those touches
is placed with the rest, so that it does not bring a page of cold code into memory for each hot
function); then every sample of testing/samples that opens without a password, drawn whole by one
worker. The runs go side by side. A name that a later change removes places nothing, so a stale list
costs memory, never correctness; run this again after large changes to what drawing runs.

Usage: hot_code_profile.py BUILD_DIR INPUTS_DIR (INPUTS_DIR as bench/render_inputs.py writes it).
Needs valgrind, qpdf and nm.
"""

import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The binary's file name, the folder of its list.
BINARIES = [
    ("kelo-bench", "tools/kelo-bench"),
    ("libkelo_common.so", "common"),
    ("libGraphics.so", "graphics"),
    ("libkelo_platform.so", "platform"),
]
# Static archives linked in that were built without a section for each function: an object of
# theirs that holds code run is placed whole (its .text), named ARCHIVE:OBJECT in the list.
ARCHIVES = [
    "/usr/lib/x86_64-linux-gnu/libcryptopp.a",
    "/usr/lib/x86_64-linux-gnu/libboost_serialization.a",
    "/usr/lib/x86_64-linux-gnu/libboost_wserialization.a",
]
# Input, pages taken from it, workers.
RUNS = [
    ("repeated-text.pdf", "1-20", 1),
    ("repeated-text.pdf", "1-20", 8),
    ("repeated-mask.pdf", "1-5", 2),
    ("repeated-vector.pdf", "1-2", 2),
    ("tikz-20.pdf", "1-2", 2),
    ("pstricks-20.pdf", "1", 2),
    ("cjk-fonts-20.pdf", "1-2", 2),
    ("type3-bitmap-100.pdf", "1-5", 2),
]
# The project's samples (testing/samples), each drawn whole by one worker: what opening and drawing
# real files of many kinds runs (repairs, forms, layers, fonts of every kind, images, transparency).
SAMPLES = os.path.join(SOURCE, "testing", "samples")
# A one-page file of one standard font's text, profiled first of all.
FIRST_SAMPLE = "std14-helloworld-v17.pdf"
# Samples that open only with a password.
LOCKED_PREFIX = "enc-"
NAME = re.compile(r"^(c?ob|c?fn)=\((\d+)\)(?: (.*))?$")
SECTION_NAME = re.compile(r"^[A-Za-z0-9_.$]+$")


def executed(profile):
    """The functions each binary ran, by binary file name, in the order first met."""
    found = {}
    objects, functions, current = {}, {}, None
    with open(profile, errors="replace") as lines:
        for line in lines:
            match = NAME.match(line.rstrip("\n"))
            if not match:
                continue
            kind, number, name = match.groups()
            if kind.endswith("ob"):
                if name:
                    objects[number] = name
                if kind == "ob":
                    current = os.path.basename(objects[number])
            else:
                if name:
                    functions[number] = name
                if kind == "fn" and current:
                    # Recursion levels are told apart as NAME'2.
                    found.setdefault(current, []).append(re.sub(r"'\d+$", "", functions[number]))
    return found


def binary_path(build, binary, folder):
    return os.path.join(build, folder, binary)


def defined_functions(path):
    symbols = subprocess.run(["nm", "--defined-only", path], check=True, capture_output=True, text=True).stdout
    return {fields[2] for fields in (line.split() for line in symbols.splitlines())
            if len(fields) == 3 and fields[1] in "tTwW"}


def archive_objects():
    """The object of each archive that defines a function in its plain .text, by symbol name."""
    found = {}
    for archive in ARCHIVES:
        if not os.path.exists(archive):
            continue
        symbols = subprocess.run(["nm", "-A", "--defined-only", archive], check=True, capture_output=True,
                                 text=True).stdout
        for line in symbols.splitlines():
            # ARCHIVE:OBJECT:ADDRESS KIND NAME
            if not line.startswith(archive + ":"):
                continue
            member, _, rest = line[len(archive) + 1:].partition(":")
            fields = rest.split()
            # T and t only: a weak (W) function sits in a section of its own, placed by name.
            if len(fields) == 3 and fields[1] in "tT":
                found.setdefault(fields[2], f"{os.path.basename(archive)}:{member}")
    return found


def section_names(name):
    """The names of the sections that may hold the function's code: a complete-object constructor
    or destructor is an alias of the base-object one, whose section holds the code (C1I for a
    constructor template's)."""
    yield name
    for complete, base in (("C1E", "C2E"), ("C1I", "C2I"), ("D1Ev", "D2Ev")):
        if complete in name:
            yield name.replace(complete, base)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    build, inputs = sys.argv[1], sys.argv[2]
    program = binary_path(build, "kelo-bench", "tools/kelo-bench")
    lists = {binary: [] for binary, _ in BINARIES}
    defined = {binary: defined_functions(binary_path(build, binary, folder)) for binary, folder in BINARIES}
    with tempfile.TemporaryDirectory() as work:
        # The simplest page first: its road then lies in the fewest blocks of the text, which the
        # heavier runs' code follows.
        commands = [[program, "--help"],
                    [program, "render", os.path.join(SAMPLES, FIRST_SAMPLE), "--all", "--dpi", "150", "--quiet",
                     "--threads", "1"]]
        for number, (source, pages, workers) in enumerate(RUNS):
            part = os.path.join(work, f"part-{number}.pdf")
            subprocess.run(["qpdf", "--empty", "--pages", os.path.join(inputs, source), pages, "--", part], check=True)
            commands.append([program, "render", part, "--all", "--dpi", "150", "--quiet", "--threads", str(workers)])
            if number == 0:
                png = os.path.join(work, "page.png")
                commands.append([program, "render", part, "--page", "1", "--dpi", "72", "--out", png])
        for name in sorted(os.listdir(SAMPLES)):
            if name.endswith(".pdf") and not name.startswith(LOCKED_PREFIX):
                commands.append([program, "render", os.path.join(SAMPLES, name), "--all", "--dpi", "150", "--quiet",
                                 "--threads", "1"])

        def profiled(numbered):
            number, command = numbered
            profile = os.path.join(work, f"callgrind-{number}.out")
            # A damaged sample may end with a failure; what it ran counts all the same.
            subprocess.run(["valgrind", "--tool=callgrind", "--demangle=no", f"--callgrind-out-file={profile}"] + command,
                           check=False, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            return executed(profile)

        # The runs go side by side; their lists are joined in the order of the runs.
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
            profiles = list(pool.map(profiled, enumerate(commands)))
        for found in profiles:
            for binary, _ in BINARIES:
                lists[binary].extend(found.get(binary, []))
                # Valgrind names no object for code outside a binary's .text section, as the code
                # already placed by an earlier list is: it goes to the binary that defines it.
                lists[binary].extend(name for name in found.get("???", []) if name in defined[binary])
    in_archives = archive_objects()
    for binary, folder in BINARIES:
        seen, kept = set(), []
        for name in lists[binary]:
            # Cold parts sit in the unlikely-code sections, placed apart by the linker anyway.
            if name.startswith("0x") or name.endswith(".cold"):
                continue
            if name in in_archives:
                placed = in_archives[name]
                if placed not in seen:
                    seen.add(placed)
                    kept.append(placed)
                continue
            for section in section_names(name):
                if SECTION_NAME.match(section) and section not in seen:
                    seen.add(section)
                    kept.append(section)
        with open(os.path.join(SOURCE, folder, "hot_code.txt"), "w") as out:
            out.write("".join(name + "\n" for name in kept))
        print(f"{folder}/hot_code.txt: {len(kept)} names")


if __name__ == "__main__":
    main()

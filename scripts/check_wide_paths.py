#!/usr/bin/env python3
"""Finds direct conversions between std::filesystem::path and wide strings.

Usage: scripts/check-wide-paths [ROOT]   (ROOT defaults to the repository this script lives in)

libstdc++ converts a path to and from std::wstring through the "C" code conversion, which throws
for every character beyond ASCII; every such conversion goes through Platform::ToPath and
Platform::FromPath (platform/include/platform/wide_path.h) instead. Prints each direct one as
`file:line: <form> ...` and exits 1; prints a one-line summary and exits 0 when there is none.
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx")

# The one pair of helpers, the only place that may speak of the forms below.
HELPERS = {"platform/include/platform/wide_path.h", "platform/src/wide_path.cpp"}

# A path object made in place, `std::filesystem::path(...)`, or declared, `path name(...)`.
PATH_TYPE = r"(?:(?:\bstd::filesystem::|\bfs::)path\s*(?:\w+\s*)?|\bpath\s+\w+\s*)"

# Each form with the words that name it in the report.
FORMS = [
    (re.compile(r"(?:\.|->)\s*(?:generic_)?wstring\s*\(\s*\)"), "a path's wstring()"),
    (re.compile(r"\.\s*(?:generic_)?string\s*<\s*wchar_t\s*>"), "a path's string<wchar_t>()"),
    # path(L"..."), path{L"..."}, path p(L"..."), and a wide literal appended with /.
    (re.compile(PATH_TYPE + r"[({]\s*L['\"]"), "a path made of a wide literal"),
    (re.compile(r"(?:^|[^/*])/=?\s*L['\"]"), "a wide literal appended to a path"),
    (re.compile(r"\.\s*(?:concat|replace_extension|replace_filename)\s*\(\s*L['\"]"), "a wide literal appended to a path"),
    # path(std::wstring(...)), path{std::wstring_view(...)}, path(std::wstring{...}).
    (re.compile(PATH_TYPE + r"[({]\s*std::wstring(?:_view)?\b"), "a path made of a std::wstring"),
]

LINE_COMMENT = re.compile(r"//.*$")
STRING = re.compile(r'(?<![L\w])"(?:[^"\\]|\\.)*"')


def source_files(root):
    found = []
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        # Build folders and hidden folders stay out.
        dirs[:] = sorted(
            d for d in dirs if not d.startswith(".") and not (rel_folder == "." and d.startswith("build"))
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(os.path.normpath(os.path.join(rel_folder, name)))
    return found


def code_of(line):
    """The line without its comment and without the text of its narrow string literals."""
    line = STRING.sub('""', line)
    return LINE_COMMENT.sub("", line)


def problems_in(rel, lines):
    problems = []
    in_block_comment = False
    for number, line in enumerate(lines, 1):
        if in_block_comment:
            end = line.find("*/")
            if end < 0:
                continue
            line = line[end + 2 :]
            in_block_comment = False
        start = line.find("/*")
        if start >= 0 and line.find("*/", start) < 0 and '"' not in line[:start]:
            in_block_comment = True
            line = line[:start]
        code = code_of(line)
        for pattern, what in FORMS:
            if pattern.search(code):
                problems.append("%s:%d: %s converts through the \"C\" locale; use Platform::ToPath/FromPath" %
                                (rel, number, what))
                break
    return problems


def main(argv):
    root = os.path.realpath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    sources = source_files(root)
    for rel in sources:
        if rel in HELPERS:
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as stream:
            problems.extend(problems_in(rel, stream.read().splitlines()))
    for problem in problems:
        print(problem)
    if problems:
        print("check-wide-paths: %d direct conversion(s) between paths and wide strings" % len(problems),
              file=sys.stderr)
        return 1
    print("check-wide-paths: %d files, no direct conversion between paths and wide strings" % len(sources))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Finds direct conversions between std::filesystem::path and wide strings.

Usage: scripts/check-wide-paths [ROOT]              (ROOT defaults to this script's repository)
       scripts/check-wide-paths --compile BUILD     (BUILD: a build folder with compile_commands.json)

libstdc++ converts a path to and from std::wstring through the "C" code conversion, which throws
for every character beyond ASCII; every such conversion goes through Platform::ToPath and
Platform::FromPath (platform/include/platform/wide_path.h) instead. Prints each direct one as
`file:line: <form> ...` and exits 1; prints a one-line summary and exits 0 when there is none.

The first form reads the sources for the forms that show in the text. --compile also finds the
conversions that only the types show (a wide string passed where a path is taken): it compiles
every source of the build without code generation against a copy of the compiler's <filesystem>
path header whose wide conversions are deleted, and reports each use of them. It takes minutes and
needs a configured build; CI runs the first form.
"""

import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile

# The shared helpers beside this file, also when a test loads it from elsewhere.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import source_tree  # noqa: E402

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx")
REPOSITORY = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))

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

# What every one of the forms contains.
WIDE_WORDS = ("wstring", "wchar_t", 'L"', "L'")

LINE_COMMENT = re.compile(r"//.*$")
STRING = re.compile(r'(?<![L\w])"(?:[^"\\]|\\.)*"')


def source_files(root):
    return source_tree.source_files(root, SOURCE_SUFFIXES)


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


# The wide conversions deleted in the compile check's copy of the path header, beside the
# constructor from the native string; the wide accessors are deleted in place.
DELETED_OVERLOADS = """\
    path(const std::wstring&) = delete;
    path(const wchar_t*) = delete;
    path(std::wstring_view) = delete;
    path& operator=(const std::wstring&) = delete;
    path& operator=(const wchar_t*) = delete;
    path& operator/=(const std::wstring&) = delete;
    path& operator/=(const wchar_t*) = delete;
    path& operator+=(const std::wstring&) = delete;
    path& operator+=(const wchar_t*) = delete;
    path& operator+=(std::wstring_view) = delete;
    path& operator+=(wchar_t) = delete;
    path& append(const std::wstring&) = delete;
    path& append(const wchar_t*) = delete;
    path& concat(const std::wstring&) = delete;
    path& concat(const wchar_t*) = delete;
"""
NATIVE_CONSTRUCTOR = re.compile(r"^[ \t]*path\(string_type&& __source", re.M)
WIDE_ACCESSORS = [
    (re.compile(r"(std::wstring\s+(?:generic_)?wstring\(\) const);"), r"\1 = delete;"),
    (re.compile(r"inline std::wstring\s+path::wstring\(\) const\s*\{[^}]*\}"), ""),
    (re.compile(r"inline std::wstring\s+path::generic_wstring\(\) const\s*\{[^}]*\}"), ""),
]
DELETED_USE = re.compile(r"^([^:\s][^:]*):(\d+):\d+: error: use of deleted function .*?path::([^\u2019']*)")


def path_header(compiler):
    """The compiler's own <filesystem> path header."""
    shown = subprocess.run([compiler, "-std=c++20", "-xc++", "-E", "-H", "-"], input="#include <filesystem>\n",
                           capture_output=True, text=True).stderr
    for line in shown.splitlines():
        if line.rstrip().endswith("/bits/fs_path.h"):
            return line.split(None, 1)[1].strip()
    return None


def write_overlay(header, folder):
    with open(header) as stream:
        text = stream.read()
    found = NATIVE_CONSTRUCTOR.search(text)
    if not found:
        return False
    text = text[: found.start()] + DELETED_OVERLOADS + text[found.start() :]
    for pattern, replacement in WIDE_ACCESSORS:
        text, count = pattern.subn(replacement, text)
        if not count:
            return False
    os.makedirs(os.path.join(folder, "bits"))
    with open(os.path.join(folder, "bits", "fs_path.h"), "w") as out:
        out.write(text)
    return True


def syntax_command(entry, overlay):
    """The entry's compile command without its output, checking syntax only against the overlay."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    kept, skip = [], False
    for word in words:
        if skip:
            skip = False
        elif word == "-o":
            skip = True
        elif word != "-c":
            kept.append(word)
    return [kept[0], "-isystem", overlay, "-fsyntax-only"] + kept[1:]


def compile_check(build):
    with open(os.path.join(build, "compile_commands.json")) as stream:
        entries = [e for e in json.load(stream) if e["file"].endswith((".cpp", ".cc", ".cxx"))]
    if not entries:
        print("check-wide-paths: %s has no C++ sources to compile" % build, file=sys.stderr)
        return 2
    compiler = syntax_command(entries[0], "")[0]
    header = path_header(compiler)
    problems, failed = set(), []
    with tempfile.TemporaryDirectory() as overlay:
        if not header or not write_overlay(header, overlay):
            print("check-wide-paths: the path header of %s is not the one this check knows" % compiler, file=sys.stderr)
            return 2

        def run(entry):
            return entry, subprocess.run(syntax_command(entry, overlay), cwd=entry["directory"], capture_output=True,
                                         text=True)

        with concurrent.futures.ThreadPoolExecutor(min(6, os.cpu_count() or 1)) as pool:
            for entry, result in pool.map(run, entries):
                found = False
                for line in result.stderr.splitlines():
                    match = DELETED_USE.match(line)
                    if match:
                        found = True
                        source = os.path.normpath(os.path.join(entry["directory"], match.group(1)))
                        if source.startswith(REPOSITORY + os.sep):
                            source = os.path.relpath(source, REPOSITORY)
                        problems.add("%s:%s: %s converts through the \"C\" locale; use Platform::ToPath/FromPath" %
                                     (source, match.group(2), match.group(3)))
                if result.returncode != 0 and not found:
                    failed.append(entry["file"])
    for problem in sorted(problems):
        print(problem)
    for source in failed:
        print("check-wide-paths: %s does not compile (is the build complete?)" % source, file=sys.stderr)
    if problems or failed:
        return 1
    print("check-wide-paths: %d sources compiled, no direct conversion between paths and wide strings" % len(entries))
    return 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--compile":
        if len(argv) != 3:
            print("usage: scripts/check-wide-paths --compile BUILD", file=sys.stderr)
            return 2
        return compile_check(os.path.realpath(argv[2]))
    root = os.path.realpath(argv[1]) if len(argv) > 1 else REPOSITORY
    problems = []
    sources = source_files(root)
    for rel in sources:
        if rel in HELPERS:
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as stream:
            text = stream.read()
        # Every form names a wide string, a wide character or a wide literal: a file that shows
        # none of them is not read line by line.
        if any(word in text for word in WIDE_WORDS):
            problems.extend(problems_in(rel, text.splitlines()))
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

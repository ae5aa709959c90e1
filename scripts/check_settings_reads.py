#!/usr/bin/env python3
"""Finds settings reads that go around the one reading road, common/settings/settings_read.h.

Usage: scripts/check-settings-reads [ROOT]   (ROOT defaults to the repository this script lives in)

A direct read raises when the value is missing or cannot be read, and one that nobody catches ends
the program; the road gives the caller's default instead. A direct read is a value read on a
settings node (GetUInt, GetInt, GetBool, GetString, GetBinaryString, GetBinary, GetChildNames), or
a read of the store below the nodes (Common::Registry's reads, Platform::Registry's QueryValue and
enumerations), anywhere outside the settings code itself, the store and the tests.

Prints each one as `file:line: direct read ...` and exits 1; prints a one-line summary and exits 0
when there is none.
"""

import functools
import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hpp")

# The shared helpers beside this file, also when a test loads it from elsewhere.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import source_tree  # noqa: E402

# The road itself and what lies below it: here the raw reads are the implementation.
ROAD = (
    "common/src/settings/",
    "common/include/common/settings/",
    "common/src/registry.cpp",
    "common/include/common/registry.h",
    "platform/",
)

# Folders of tests and of test support: a test reads raw values to see what was stored.
TEST_FOLDERS = ("tests", "testing")

NODE_READS = ("GetUInt", "GetInt", "GetBool", "GetString", "GetBinaryString", "GetBinary", "GetChildNames")
NODE_READ = re.compile(r"(->|\.)\s*(%s)\s*\(" % "|".join(NODE_READS))

# Calls that give a settings node: free functions of the settings code and the node's own
# accessors of child nodes.
NODE_MAKERS = re.compile(
    r"(?<![\w>.])(?:[\w:]*::)?(?:GetRoot|CreateNode)\s*\(|"
    r"(?:->|\.)\s*(?:GetChild|GetLinks|GetPluginsSettings|GetPreviewersSettings|GetAnnotationSettings|"
    r"GetPdfPrinter|GetStartDialogState)\s*\("
)

# Names declared with a settings node's type: variables, members, parameters, functions.
NODE_TYPE = r"(?:[\w:]*::)?I?Settings(?:Node|Root)\b"
NODE_DECLARATIONS = (
    re.compile(r"shared_ptr\s*<\s*(?:const\s+)?%s\s*(?:const\s*)?>\s*(?:const\s*)?[&*]?\s*(\w+)" % NODE_TYPE),
    re.compile(r"%s\s*(?:const\s*)?[&*]\s*(\w+)" % NODE_TYPE),
)
AUTO_DECLARATION = re.compile(r"\bauto\s*[&*]?\s*(\w+)\s*=\s*([^;]*);")

# Reads of the store below the nodes.
STORE_READS = re.compile(
    r"(?<![\w])(?:(?:Common::)?Registry::)?(ReadDwordValue|ReadStringValue)\s*\(|"
    r"\bRegistry::(ReadString)\s*\(|"
    r"\bRegistry::(QueryValue|EnumSubKeys|EnumValues)\s*\("
)


# What blank_comments_and_strings blanks, in the order a scan from the left meets it: comments,
# raw strings, string literals and character literals (a quote after a letter or digit is a digit
# separator, 1'000). An unclosed one runs to the end of its line or, for the block forms, the text.
LITERALS = re.compile(
    r"//[^\n]*"
    r"|/\*.*?(?:\*/|\Z)"
    r'|R"([^(\s]*)\(.*?(?:\)\1"|\Z)'
    r'|"(?:\\[^\n]|[^"\n])*"?'
    r"|(?<![^\W_])'(?:\\[^\n]|[^'\n])*'?",
    re.DOTALL,
)
NOT_NEWLINE = re.compile(r"[^\n]")


def blank_comments_and_strings(text):
    """The text with comments, string and character literals turned into blanks; lines stay."""
    return LITERALS.sub(lambda match: NOT_NEWLINE.sub(" ", match.group(0)), text)


def receiver_of(text, at):
    """The expression before the `->` or `.` at `at`: names, calls, subscripts and member steps."""
    i = at
    while True:
        while i > 0 and text[i - 1].isspace():
            i -= 1
        if i > 0 and text[i - 1] in ")]":
            depth = 0
            while i > 0:
                i -= 1
                if text[i] in ")]":
                    depth += 1
                elif text[i] in "([":
                    depth -= 1
                    if depth == 0:
                        break
            while i > 0 and text[i - 1].isspace():
                i -= 1
        start = i
        while i > 0 and (text[i - 1].isalnum() or text[i - 1] in "_:"):
            i -= 1
        if i == start and not (start < at and text[start] in "(["):
            break
        j = i
        while j > 0 and text[j - 1].isspace():
            j -= 1
        if text[max(0, j - 2) : j] == "->":
            i = j - 2
        elif j > 0 and text[j - 1] == ".":
            i = j - 1
        else:
            break
    return text[i:at]


def root_name(expression):
    """The first name of a receiver expression, without its qualification."""
    match = re.match(r"\s*(?:[\w]*::)*(\w+)", expression)
    return match.group(1) if match else ""


def node_names(texts):
    names = set()
    for text in texts:
        for pattern in NODE_DECLARATIONS:
            names.update(pattern.findall(text))
    for text in texts:
        for name, value in AUTO_DECLARATION.findall(text):
            if NODE_MAKERS.search(value) or root_name(value) in names:
                names.add(name)
    names.discard("const")
    return names


def relative(root, path):
    return os.path.relpath(path, root).replace(os.sep, "/")


def is_checked(rel):
    if any(rel.startswith(prefix) for prefix in ROAD):
        return False
    parts = rel.split("/")
    return not any(part in TEST_FOLDERS for part in parts[:-1])


@functools.lru_cache(maxsize=None)
def read_blanked(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as source:
            return blank_comments_and_strings(source.read())
    except OSError:
        return ""


def findings_in(path, rel, text):
    findings = []
    reads = list(NODE_READ.finditer(text))
    # The names of nodes are gathered only where a node read may be: most files have none.
    names = set()
    if reads:
        stem = os.path.splitext(path)[0]
        companions = [text] + [read_blanked(stem + ending) for ending in (".h", ".hpp") if stem + ending != path]
        names = node_names(companions)
    line_of = lambda offset: text.count("\n", 0, offset) + 1
    for match in reads:
        receiver = receiver_of(text, match.start())
        if NODE_MAKERS.search(receiver) or root_name(receiver) in names:
            findings.append(
                "%s:%d: direct read %s of a settings node; read it through common/settings/settings_read.h"
                % (rel, line_of(match.start()), match.group(2))
            )
    for match in STORE_READS.finditer(text):
        name = next(group for group in match.groups() if group)
        findings.append(
            "%s:%d: direct read %s of the settings store; read it through common/settings/settings_read.h"
            % (rel, line_of(match.start()), name)
        )
    return findings


def source_files(root):
    return [os.path.join(root, rel) for rel in source_tree.source_files(root, SOURCE_ENDINGS)]


def main(argv):
    root = os.path.realpath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    findings = []
    checked = 0
    for path in source_files(root):
        rel = relative(root, path)
        if not is_checked(rel):
            continue
        checked += 1
        findings.extend(findings_in(path, rel, read_blanked(path)))
    for finding in findings:
        print(finding)
    if findings:
        print("%d direct settings reads outside common/settings/settings_read.h" % len(findings), file=sys.stderr)
        return 1
    print("check-settings-reads: %d files, every settings read goes through the reading road" % checked)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

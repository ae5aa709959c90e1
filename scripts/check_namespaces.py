#!/usr/bin/env python3
"""Finds declarations of the workspace program that sit outside a namespace.

Usage: scripts/check-namespaces [ROOT]   (ROOT defaults to the repository this script lives in)

Every file of main/ declares its names inside a named namespace (its folder's, as main/README.md
lists them): a name in the global namespace, or in an unnamed namespace at file level, would meet
its neighbour's in a batch of the unity build and in every file that includes it. Allowed at file
level: preprocessor lines, using-directives, static_assert, the program's main(), and definitions
of names already declared in a namespace (void View::DocumentView::Paint(), template <> struct
std::hash<...>).

Prints each finding as `file:line: ...` and exits 1; prints a one-line summary and exits 0 when
there is none.
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import source_tree  # noqa: E402
from check_settings_reads import blank_comments_and_strings  # noqa: E402

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hpp")
TOKEN = re.compile(r"[A-Za-z_][A-Za-z_0-9]*|::|->|\d[\w'.]*|\S")


def blank_preprocessor(text):
    """The text with preprocessor lines (and their continuations) turned into blanks."""
    lines = text.split("\n")
    out, continued = [], False
    for line in lines:
        if continued or line.lstrip().startswith("#"):
            continued = line.rstrip().endswith("\\")
            out.append("")
        else:
            out.append(line)
    return "\n".join(out)


def tokens(text):
    """(token, line) pairs of the code of `text`."""
    # A prefixed character literal (L'/') is no digit separator.
    text = re.sub(r"\b(?:u8|[LuU])'", " '", text)
    code = blank_preprocessor(blank_comments_and_strings(text))
    found = []
    for number, line in enumerate(code.split("\n"), 1):
        found.extend((m.group(0), number) for m in TOKEN.finditer(line))
    return found


def skip_block(toks, i):
    """The index after the brace block that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i][0] == "{":
            depth += 1
        elif toks[i][0] == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def is_allowed(statement):
    """Whether a file-level statement (its tokens up to its first brace or semicolon) declares no new
    name of the global namespace."""
    words = [t for t, _ in statement]
    if not words:
        return True
    # extern declarations name what the C library defines (environ).
    if words[:2] == ["using", "namespace"] or words[0] in ("static_assert", "extern"):
        return True
    # Drop template heads: template <...>.
    while words and words[0] == "template":
        depth, j = 0, 1
        while j < len(words):
            depth += words[j] == "<"
            depth -= words[j] == ">"
            j += 1
            if depth == 0:
                break
        words = words[j:]
    if not words:
        return True
    if words[0] in ("class", "struct", "union", "enum"):
        rest = [w for w in words[1:] if w not in ("class", "struct", "final", "alignas")]
        return len(rest) > 1 and rest[1] == "::"
    if words[0] in ("using", "typedef", "namespace"):
        return False
    # A function or variable: its name is the last identifier before the first ( = { or ;, and it is
    # qualified when a :: comes right before it.
    cut = len(words)
    for j, w in enumerate(words):
        if w in ("(", "=", "{", ";", "["):
            cut = j
            break
    head = words[:cut]
    if "operator" in head:
        k = head.index("operator")
        return k > 0 and head[k - 1] == "::"
    names = [j for j, w in enumerate(head) if re.match(r"[A-Za-z_]", w)]
    if not names:
        return False
    last = names[-1]
    if head[last] == "main" and cut < len(words) and words[cut] == "(":
        return True
    if last > 0 and head[last - 1] == "~":
        last -= 1
    return last > 0 and head[last - 1] == "::"


def findings(text):
    """(line, first words) of each file-level statement of `text` that declares a global name."""
    toks = tokens(text)
    found = []
    i, n = 0, len(toks)
    while i < n:
        word, line = toks[i]
        if word in (";", "}"):
            i += 1
            continue
        if word == "extern" and i + 1 < n and toks[i + 1][0] == "{":
            i += 2  # extern "C" { ... }: its contents are at file level too
            continue
        if word == "namespace" or (word == "inline" and i + 1 < n and toks[i + 1][0] == "namespace"):
            j = i + 1 + (word == "inline")
            name = []
            while j < n and toks[j][0] not in ("{", ";", "="):
                name.append(toks[j][0])
                j += 1
            if j < n and toks[j][0] == "{" and name:
                i = skip_block(toks, j)  # a named namespace: all of it is inside one
                continue
            if j < n and toks[j][0] == "{":
                i = j + 1  # an unnamed namespace at file level: its names are the file's
                continue
        # One statement: up to a semicolon outside braces and brackets, or the end of its body.
        start, depth, j = i, 0, i
        body = False
        while j < n:
            t = toks[j][0]
            if t in "([":
                depth += 1
            elif t in ")]":
                depth -= 1
            elif t == "{" and depth == 0:
                body = True
                break
            elif t == ";" and depth == 0:
                break
            j += 1
        statement = toks[start:j]
        words = [t for t, _ in statement]
        if not is_allowed(statement):
            found.append((line, " ".join(t for t, _ in statement[:6])))
        i = skip_block(toks, j) if body else j + 1
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.realpath(__file__)), "..")
    root = os.path.abspath(root)
    problems = 0
    files = source_tree.source_files(os.path.join(root, "main"), SOURCE_ENDINGS)
    texts = {}
    for rel in files:
        with open(os.path.join(root, "main", rel), encoding="utf-8", errors="replace") as f:
            texts[rel] = f.read()
    for rel, text in texts.items():
        for line, words in findings(text):
            print(f"main/{rel}:{line}: declared outside a namespace: {words}")
            problems += 1
    if problems:
        print(f"{problems} declaration(s) outside a namespace in main/", file=sys.stderr)
        return 1
    print(f"namespaces: {len(files)} files of main/ checked, every declaration inside a namespace")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Finds raw command ids, tool numbers and permission kinds in the workspace program, and holds the
command ids' names to the command table.

Usage: scripts/check-command-ids [ROOT]   (ROOT defaults to the repository this script lives in)

The command table (main/commands/table/command_table.cpp) is where the ids are given; their names are in
main/command/command_ids.h. Each name must stand for an id of the table, no id may have two names,
and every command of the table has a name. Anywhere else in main/ a number that is an id of the
table is a raw id: it is reported unless its line says in a comment that it is "not a command id"
(a pixel count or a percentage that happens to equal one).

The view's tools (0 to 30) are named by Command::Tool (main/command/tool.h) and the operation kinds
of DocumentPermissions (0 to 35) by Command::Permission (main/command/permissions/permission.h). A
number in that range is a raw tool where a tool is set, switched, compared or held (SetTool(3), a name ending
in "tool" compared with or set to 3, GetTool() == 3, a `case 3:` of a switch over a tool, a tool
expected in a test), and a raw kind where it is the kind asked of the permissions (IsAllowed(8, ...),
IsOffered(8), Allowed(8), ShowNotAllowed(8) and their kin).

Prints each finding as `file:line: ...` and exits 1; prints a one-line summary and exits 0 when
there is none.
"""

import os
import re
import sys

SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hpp")

# The shared helpers beside this file, also when a test loads it from elsewhere.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import source_tree  # noqa: E402
from check_settings_reads import blank_comments_and_strings  # noqa: E402

TABLE = "main/commands/table/command_table.cpp"
NAMES = "main/command/command_ids.h"
# The files where the numbers are the definition.
TOOLS = "main/command/tool.h"
PERMISSIONS = "main/command/permissions/permission.h"
ID_HEADERS = (TABLE, NAMES, TOOLS, PERMISSIONS)
CHECKED = "main/"

ROW = re.compile(r"\{\s*(\d+)\s*,\s*(\d+)\s*,\s*\"(\w+)\"\s*\}")
ARRAY = re.compile(r"\b(kGroups|kCommands)\s*\{\{(.*?)\}\};", re.S)
NAME = re.compile(r"\binline\s+constexpr\s+int\s+(k\w+)\s*=\s*(\d+)\s*;")
# A decimal literal with its suffix; digits of a longer name, a float or a hexadecimal stay out.
NUMBER = re.compile(r"(?<![\w.'])(\d+)([uUlL]*)(?![\w.'])")
WAIVER = re.compile(r"//.*\bnot (?:a )?command ids?\b", re.I)

LAST_TOOL = 30
LAST_PERMISSION = 35
LITERAL = r"(?<![\w.\-])(\d+)[uU]?(?![\w.])"
TOOL_CONTEXTS = (
    # A name ending in "tool" compared with or set to a number.
    re.compile(r"\b(?:[A-Za-z_]\w*)?[tT]ool_?\s*(?:==|!=|<=|>=|<|>|=)\s*" + LITERAL),
    re.compile(LITERAL + r"\s*(?:==|!=)\s*[\w.>\-]*[tT]ool_?\b(?!\w)"),
    re.compile(r"\bGetTool\(\)\s*(?:==|!=|<=|>=|<|>)\s*" + LITERAL),
    # The tool handed to the view.
    re.compile(r"\b(?:SetTool|SwitchTool|SetAnnotationTool)\s*\((?:[^()]*?[,?:]\s*)?" + LITERAL + r"\s*\)"),
    # A tool expected in a test.
    re.compile(r"\b(?:EXPECT|ASSERT)_(?:EQ|NE)\(\s*[^,()]*[tT]ool\w*(?:\(\))?\s*,\s*" + LITERAL + r"\s*\)"),
)
TOOL_SWITCH = re.compile(r"\bswitch\s*\(\s*[\w.>\-]*[tT]ool_?(?:\(\))?\s*\)\s*\{")
CASE = re.compile(r"\bcase\s+" + LITERAL + r"\s*:")
PERMISSION_CONTEXTS = (
    re.compile(r"\b(?:IsAllowed|isAllowed|IsOffered|isOffered|Allowed|Offered|AskAllowed|ShowNotAllowed|NoticeKey|"
               r"NoticeImage)\s*\(\s*" + LITERAL + r"\s*[,)]"),
    re.compile(r"\bFlagsAllow\s*\([^,()]*,\s*" + LITERAL + r"\s*\)"),
)


def line_of(text, offset):
    return text.count("\n", 0, offset) + 1


def read(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return source.read()


def table_rows(root):
    """The table's rows as (line, id, group, class key, array name)."""
    text = read(os.path.join(root, TABLE))
    rows = []
    for array in ARRAY.finditer(text):
        for row in ROW.finditer(array.group(2)):
            offset = array.start(2) + row.start()
            rows.append((line_of(text, offset), int(row.group(1)), int(row.group(2)), row.group(3), array.group(1)))
    return rows


def id_names(root):
    """The header's names as (line, name, value)."""
    text = read(os.path.join(root, NAMES))
    return [(line_of(text, m.start()), m.group(1), int(m.group(2))) for m in NAME.finditer(text)]


def table_findings(rows, names):
    findings = []
    ids = {row[1] for row in rows} | {row[2] for row in rows}
    named = {}
    for line, name, value in names:
        if value not in ids:
            findings.append("%s:%d: %s = %d is no id of the command table (%s)" % (NAMES, line, name, value, TABLE))
        elif value in named:
            findings.append("%s:%d: %s names %d, which %s names already" % (NAMES, line, name, value, named[value]))
        else:
            named[value] = name
    for line, command, group, key, array in rows:
        if array != "kCommands":
            continue
        for value in (command, group):
            if value not in named:
                findings.append(
                    "%s:%d: id %d (%s) has no name in %s" % (TABLE, line, value, key if value == command else "its group",
                                                            NAMES))
                named[value] = "?"
    return findings, {value: name for value, name in named.items() if name != "?"}


def raw_id_findings(rel, raw, text, ids, named):
    findings = []
    raw_lines = raw.split("\n")
    for match in NUMBER.finditer(text):
        value = int(match.group(1))
        if value not in ids:
            continue
        line = line_of(text, match.start())
        if WAIVER.search(raw_lines[line - 1]):
            continue
        name = named.get(value)
        hint = "name it CommandId::%s" % name if name else "give it a name in %s" % NAMES
        findings.append("%s:%d: raw command id %s; %s" % (rel, line, match.group(0), hint))
    return findings


def block_end(text, start):
    """The offset of the brace that closes the block opened at `start`."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(text)


def tool_and_permission_findings(rel, text):
    findings = set()
    for pattern in TOOL_CONTEXTS:
        for match in pattern.finditer(text):
            if int(match.group(1)) <= LAST_TOOL:
                findings.add((line_of(text, match.start(1)), "raw tool %s; name it by Command::Tool (%s)"
                              % (match.group(1), TOOLS)))
    for switch in TOOL_SWITCH.finditer(text):
        body = text[switch.end() - 1 : block_end(text, switch.end() - 1)]
        for match in CASE.finditer(body):
            if int(match.group(1)) <= LAST_TOOL:
                findings.add((line_of(text, switch.end() - 1 + match.start(1)),
                              "raw tool %s; name it by Command::Tool (%s)" % (match.group(1), TOOLS)))
    for pattern in PERMISSION_CONTEXTS:
        for match in pattern.finditer(text):
            if int(match.group(1)) <= LAST_PERMISSION:
                findings.add((line_of(text, match.start(1)), "raw permission kind %s; name it by Command::Permission (%s)"
                              % (match.group(1), PERMISSIONS)))
    return ["%s:%d: %s" % (rel, line, message) for line, message in sorted(findings)]


def main(argv):
    root = os.path.realpath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    for rel in (TABLE, NAMES):
        if not os.path.isfile(os.path.join(root, rel)):
            print("check-command-ids: %s is missing under %s" % (rel, root), file=sys.stderr)
            return 2
    rows = table_rows(root)
    if not rows:
        print("check-command-ids: no rows found in %s" % TABLE, file=sys.stderr)
        return 2
    findings, named = table_findings(rows, id_names(root))
    ids = {row[1] for row in rows} | {row[2] for row in rows}
    checked = 0
    for rel in source_tree.source_files(root, SOURCE_ENDINGS):
        rel = rel.replace(os.sep, "/")
        if not rel.startswith(CHECKED) or rel in ID_HEADERS:
            continue
        checked += 1
        raw = read(os.path.join(root, rel))
        text = blank_comments_and_strings(raw)
        findings.extend(raw_id_findings(rel, raw, text, ids, named))
        findings.extend(tool_and_permission_findings(rel, text))
    for finding in findings:
        print(finding)
    if findings:
        print("%d raw or unnamed command ids, tools or permission kinds" % len(findings), file=sys.stderr)
        return 1
    print("check-command-ids: %d files, %d named ids, no raw command id, tool or permission kind"
          % (checked, len(named)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Finds raw command ids, tool numbers and permission kinds in the workspace program, and holds the
declaration of the commands to itself, to the images and to the texts.

Usage: scripts/check-command-ids [ROOT]   (ROOT defaults to the repository this script lives in)

Each command is declared once, in main/command/commands.def: its name, number, group, action class,
image and text. Each name and each number stands once; a command's group is a name declared there;
every row gives its image (the shapes, or KELO_NO_ICON for a command shown without one: an empty or
missing image is refused) and its text (KELO_TEXT, which every language of
translator/resources/BINARY/ must hold under the row's number, or KELO_NO_TEXT). Anywhere else in
main/ a number that is a declared id is a raw id: it is reported unless its line says in a comment
that it is "not a command id" (a pixel count or a percentage that happens to equal one).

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

DECLARATION = "main/command/commands.def"
LANGUAGES = "translator/resources/BINARY"
# The files where the numbers are the definition.
TOOLS = "main/command/tool.h"
PERMISSIONS = "main/command/permissions/permission.h"
ID_HEADERS = (TOOLS, PERMISSIONS)
CHECKED = "main/"

# A row of the declaration: its macro and its fields, the image a string literal or a word.
ROW = re.compile(r"^[ \t]*(KELO_COMMAND(?:_GROUP(?:_ID)?)?|KELO_RIBBON_CONTROL)\((.*)\)[ \t]*$", re.M)
FIELD = re.compile(r'\s*("(?:[^"\\]|\\.)*"|[^,"]*?)\s*(?:,|$)')
FIELDS = {"KELO_COMMAND_GROUP": ("name", "number", "class", "image", "text"),
          "KELO_COMMAND_GROUP_ID": ("name", "number"),
          "KELO_COMMAND": ("name", "number", "group", "class", "image", "text"),
          "KELO_RIBBON_CONTROL": ("name", "number", "text")}
TEXT_KEY = re.compile(r'<string\s+source="(\d+)"')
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


def split_fields(text):
    fields = []
    position = 0
    while position < len(text):
        match = FIELD.match(text, position)
        fields.append(match.group(1))
        position = match.end()
    return fields


def declared_rows(root):
    """The declaration's rows as dicts of their fields, with the macro and the line."""
    text = read(os.path.join(root, DECLARATION))
    rows = []
    for match in ROW.finditer(text):
        row = {"macro": match.group(1), "line": line_of(text, match.start()), "fields": split_fields(match.group(2))}
        row.update(zip(FIELDS[row["macro"]], row["fields"]))
        rows.append(row)
    return rows


def language_keys(root):
    """Each language file's name and the numeric keys of its texts."""
    folder = os.path.join(root, LANGUAGES)
    if not os.path.isdir(folder):
        return []
    return [(name, {int(key) for key in TEXT_KEY.findall(read(os.path.join(folder, name)))})
            for name in sorted(os.listdir(folder)) if name.endswith(".xml")]


def declaration_findings(rows, languages):
    """The findings of the rows, and the declared names by number."""
    findings = []

    def report(row, message):
        findings.append("%s:%d: %s" % (DECLARATION, row["line"], message))

    names, numbers = {}, {}
    for row in rows:
        if len(row["fields"]) != len(FIELDS[row["macro"]]):
            # Still declares its name, so that its commands are not reported too.
            report(row, "%s takes %s" % (row["macro"], ", ".join(FIELDS[row["macro"]])))
            row["malformed"] = True
        name, number = row.get("name", ""), row.get("number", "")
        if not re.fullmatch(r"k\w+", name) or not number.isdigit():
            report(row, "%s %s is no name and number" % (name, number))
            continue
        number = row["number"] = int(number)
        if name in names:
            report(row, "%s is declared already" % name)
        elif number in numbers:
            report(row, "%s takes %d, which %s has already" % (name, number, numbers[number]))
        else:
            names[name] = number
            numbers[number] = name
    for row in rows:
        if row.get("malformed") or not isinstance(row.get("number"), int):
            continue
        label = "%s (%d)" % (row["name"], row["number"])
        if row["macro"] == "KELO_COMMAND" and row["group"] not in names:
            report(row, "%s is in group %s, which is not declared" % (label, row["group"]))
        if "image" in row:
            image = row["image"]
            if image != "KELO_NO_ICON" and not (image.startswith('"') and image.strip('" ')):
                report(row, "%s has no image: give its shapes, or KELO_NO_ICON" % label)
        if "text" in row:
            if row["text"] == "KELO_TEXT":
                for language, keys in languages:
                    if row["number"] not in keys:
                        report(row, "%s has no text in %s/%s" % (label, LANGUAGES, language))
            elif row["text"] != "KELO_NO_TEXT":
                report(row, "%s has no text: KELO_TEXT or KELO_NO_TEXT" % label)
    return findings, numbers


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
        hint = "name it CommandId::%s" % name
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
    if not os.path.isfile(os.path.join(root, DECLARATION)):
        print("check-command-ids: %s is missing under %s" % (DECLARATION, root), file=sys.stderr)
        return 2
    rows = declared_rows(root)
    if not rows:
        print("check-command-ids: no rows found in %s" % DECLARATION, file=sys.stderr)
        return 2
    languages = language_keys(root)
    if not languages:
        print("check-command-ids: no language in %s under %s" % (LANGUAGES, root), file=sys.stderr)
        return 2
    findings, named = declaration_findings(rows, languages)
    ids = set(named)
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
        print("%d raw command ids, tools or permission kinds, or faults of the declaration" % len(findings), file=sys.stderr)
        return 1
    print("check-command-ids: %d files, %d declared ids, each with its image and texts; no raw command id, tool or "
          "permission kind" % (checked, len(named)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

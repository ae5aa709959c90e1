#!/usr/bin/env python3
"""scripts/check-command-ids on small trees of its own: a command table, its names and one planted
source line; each case expects the check to pass or to name the file and line. The command itself
runs twice: on a tree with a raw id (exit 1, file:line) and on the repository (exit 0)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-command-ids")

CHECKER = load_checker("check_command_ids")

DECLARATION = """// name, number, group, class, image, text
KELO_COMMAND_GROUP(kFileGroup, 2213, EmptyAction, KELO_NO_ICON, KELO_NO_TEXT)
KELO_COMMAND_GROUP(kSpareGroup, 2214, EmptyAction, KELO_NO_ICON, KELO_NO_TEXT)
KELO_COMMAND_GROUP_ID(kModesGroup, 2212)
KELO_COMMAND(kSaveFile, 57603, kFileGroup, SaveFileAction, "rect 2 2 12 12 blue; rect 4 2 8 5 paper", KELO_TEXT)
KELO_COMMAND(kEditMode, 2308, kModesGroup, EditModeAction, "line 2 2 14 14 ink", KELO_TEXT)
KELO_RIBBON_CONTROL(kPageField, 2315, KELO_TEXT)
"""
LANGUAGE = """<?xml version="1.0" encoding="utf-8"?>
<root type="llxm">
\t<string source="IDS_SAVE_PAGES" target="Saving pages..."/>
\t<string source="57603" target="Save the document.\\nSave"/>
\t<string source="2308" target="Edit the page.\\nEdit"/>
\t<string source="2315" target="Type the page number.\\n"/>
</root>
"""


def declaration_tree(declaration=DECLARATION, russian=LANGUAGE):
    return {"main/command/commands.def": declaration, "translator/resources/BINARY/en.xml": LANGUAGE,
            "translator/resources/BINARY/ru.xml": russian}


def tree(folder, files):
    write_tree(folder, dict(declaration_tree(), **files))


def check(folder):
    return run_checker(CHECKER, "check-command-ids", folder)


class CheckCommandIds(unittest.TestCase):
    def test_raw_ids(self):
        cases = [
            # (name, line planted as the file's second line, reported form or None)
            ("a named id", "ActionRegistry::Refresh(CommandId::kSaveFile);", None),
            ("a raw id", "ActionRegistry::Refresh(57603);", "raw command id 57603; name it CommandId::kSaveFile"),
            ("a raw group", "ActionRegistry::Notify(2213);", "raw command id 2213; name it CommandId::kFileGroup"),
            ("a group of no command", "ActionRegistry::Notify(2214);", "raw command id 2214; name it CommandId::kSpareGroup"),
            ("a raw control id", "host.Find(2315);", "raw command id 2315; name it CommandId::kPageField"),
            ("a raw id with a suffix", "Params<unsigned>(2308u);", "raw command id 2308u; name it CommandId::kEditMode"),
            ("a raw id in a list", "SubscribeTo({CommandId::kEditMode, 57603});", "raw command id 57603"),
            ("a comment", "// refreshes 57603, the save command", None),
            ("a string", "Log(\"57603\");", None),
            ("a longer number", "int n = 576030;", None),
            ("a float", "float z = 2308.5f;", None),
            ("a hexadecimal number", "int m = 0x2308;", None),
            ("a name's digits", "int k57603 = 1;", None),
            ("a waiver", "int width = 2308;  // pixels, not a command id", None),
        ]
        for name, line, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                tree(folder, {"main/frame/a.cpp": "#include \"main/command/command_ids.h\"\n" + line + "\n"})
                status, lines = check(folder)
                if expected is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith("main/frame/a.cpp:2: " + expected), lines)

    def test_tools_and_permission_kinds(self):
        tool = "raw tool %s; name it by Command::Tool"
        kind = "raw permission kind %s; name it by Command::Permission"
        cases = [
            # (name, line planted as the file's second line, reported form or None)
            ("a named tool", "view->SetTool(Command::Tool::kEdit);", None),
            ("a tool set", "view->SetTool(3);", tool % 3),
            ("a tool switched", "view->SwitchTool(on, 11);", tool % 11),
            ("a tool chosen", "view->SetTool(on ? tool : 3);", tool % 3),
            ("a tool compared", "if (view->GetTool() == 25) return;", tool % 25),
            ("a tool held", "static constexpr int kEditTool = 3;", tool % 3),
            ("a tool member set", "workspace.view.tool = 0;", tool % 0),
            ("a tool compared the other way", "if (23 == previousTool_) return;", tool % 23),
            ("a tool expected", "EXPECT_EQ(workspace.view.tool, 28);", tool % 28),
            ("a case of a tool switch", "switch (tool) {\n  case kEdit: break;\n  case 19: break;\n}", tool % 19),
            ("no tool: above the last", "int toolbarHeight = 0; toolCount = 52;", None),
            ("no tool: a sentinel", "int sourceTool = -1;", None),
            ("no tool: a case of another switch", "switch (kind) {\n  case 19: break;\n}", None),
            ("a named kind", "permissions->IsAllowed(Command::Permission::kModifyContents, false);", None),
            ("a kind asked", "permissions->IsAllowed(8, false);", kind % 8),
            ("a kind offered", "SetEnabled(permissions->IsOffered(29));", kind % 29),
            ("a kind asked of a command's rule", "if (!Allowed(6)) return;", kind % 6),
            ("a kind asked of a pane's services", "services_.isAllowed(34, false);", kind % 34),
            ("a kind's rule", "DocumentPermissions::FlagsAllow(flags, 32);", kind % 32),
            ("no kind: above the last", "EXPECT_TRUE(permissions.IsAllowed(36, true));", None),
        ]
        for name, line, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                tree(folder, {"main/view/a.cpp": "#include \"main/command/tool.h\"\n" + line + "\n"})
                status, lines = check(folder)
                if expected is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith("main/view/a.cpp:"), lines)
                    self.assertIn(": " + expected, lines[0])

    def test_outside_main_and_the_id_files_stay_out(self):
        with tempfile.TemporaryDirectory() as folder:
            tree(folder, {"core/forms/a.cpp": "int save = 57603;\n", "build-ci/main/b.cpp": "int save = 57603;\n",
                          "main/commands/tests/a_test.cpp": "Run(57603);\n"})
            status, lines = check(folder)
            self.assertEqual(status, 1)
            self.assertEqual(lines, ["main/commands/tests/a_test.cpp:1: raw command id 57603; name it CommandId::kSaveFile"])

    def test_declaration_rows(self):
        save = 'KELO_COMMAND(kSaveFile, 57603, kFileGroup, SaveFileAction, "rect 2 2 12 12 blue; rect 4 2 8 5 paper", KELO_TEXT)'
        cases = [
            # (name, declaration, Russian texts, reported lines)
            ("a row without an image", DECLARATION.replace(save, save.replace('"rect 2 2 12 12 blue; rect 4 2 8 5 paper"', '""')),
             LANGUAGE, ["main/command/commands.def:5: kSaveFile (57603) has no image: give its shapes, or KELO_NO_ICON"]),
            ("a row without its text in one language", DECLARATION, LANGUAGE.replace('source="2308"', 'source="2309"'),
             ["main/command/commands.def:6: kEditMode (2308) has no text in translator/resources/BINARY/ru.xml"]),
            ("a row without its image and text fields",
             DECLARATION.replace(', KELO_NO_ICON, KELO_NO_TEXT)\nKELO_COMMAND_GROUP(kSpare', ')\nKELO_COMMAND_GROUP(kSpare'), LANGUAGE,
             ["main/command/commands.def:2: KELO_COMMAND_GROUP takes name, number, class, image, text"]),
            ("a text neither given nor waived", DECLARATION.replace("KELO_NO_ICON, KELO_NO_TEXT)\nKELO_COMMAND_GROUP_ID",
                                                                     "KELO_NO_ICON, TEXT)\nKELO_COMMAND_GROUP_ID"),
             LANGUAGE, ["main/command/commands.def:3: kSpareGroup (2214) has no text: KELO_TEXT or KELO_NO_TEXT"]),
            ("a control without its text in one language", DECLARATION, LANGUAGE.replace('source="2315"', 'source="2316"'),
             ["main/command/commands.def:7: kPageField (2315) has no text in translator/resources/BINARY/ru.xml"]),
            ("a name declared twice", DECLARATION.replace("kEditMode, 2308", "kSaveFile, 2308"), LANGUAGE,
             ["main/command/commands.def:6: kSaveFile is declared already"]),
            ("a number declared twice", DECLARATION.replace("kEditMode, 2308", "kEditMode, 57603"), LANGUAGE,
             ["main/command/commands.def:6: kEditMode takes 57603, which kSaveFile has already"]),
            ("a command's group not declared", DECLARATION.replace("KELO_COMMAND_GROUP_ID(kModesGroup, 2212)\n", ""),
             LANGUAGE, ["main/command/commands.def:5: kEditMode (2308) is in group kModesGroup, which is not declared"]),
        ]
        for name, declaration, russian, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, declaration_tree(declaration, russian))
                status, lines = check(folder)
                self.assertEqual(status, 1, lines)
                self.assertEqual(lines, expected)

    def test_missing_declaration_or_languages(self):
        for missing in ("main/command/commands.def", "translator/resources/BINARY/en.xml"):
            with self.subTest(missing), tempfile.TemporaryDirectory() as folder:
                files = declaration_tree()
                del files[missing]
                if missing.endswith(".xml"):
                    del files["translator/resources/BINARY/ru.xml"]
                write_tree(folder, files)
                self.assertEqual(check(folder)[0], 2)

    def test_command(self):
        with tempfile.TemporaryDirectory() as folder:
            tree(folder, {"main/panes/a.cpp": "void F() { ActionRegistry::Refresh(57603); }\n"})
            found = subprocess.run([COMMAND, folder], capture_output=True, text=True)
            self.assertEqual(found.returncode, 1, found.stdout + found.stderr)
            self.assertIn("main/panes/a.cpp:1:", found.stdout)
        clean = subprocess.run([COMMAND], capture_output=True, text=True)
        self.assertEqual(clean.returncode, 0, clean.stdout + clean.stderr)


if __name__ == "__main__":
    unittest.main()

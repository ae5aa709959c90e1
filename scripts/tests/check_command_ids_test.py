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

TABLE = """constexpr std::array<CommandTableEntry, 2> kGroups{{
    {2213, 2213, "EmptyAction"},
    {2214, 2214, "EmptyAction"},
}};

constexpr std::array<CommandTableEntry, 2> kCommands{{
    {57603, 2213, "SaveFileAction"},
    {2308, 2212, "EditModeAction"},
}};
"""
NAMES = """namespace CommandId {
inline constexpr int kFileGroup = 2213;
inline constexpr int kModesGroup = 2212;
inline constexpr int kSaveFile = 57603;
inline constexpr int kEditMode = 2308;
}  // namespace CommandId
"""


def tree(folder, files):
    write_tree(folder, dict({"main/commands/table/command_table.cpp": TABLE, "main/command/command_ids.h": NAMES}, **files))


def check(folder):
    return run_checker(CHECKER, "check-command-ids", folder)


class CheckCommandIds(unittest.TestCase):
    def test_raw_ids(self):
        cases = [
            # (name, line planted as the file's second line, reported form or None)
            ("a named id", "ActionRegistry::Refresh(CommandId::kSaveFile);", None),
            ("a raw id", "ActionRegistry::Refresh(57603);", "raw command id 57603; name it CommandId::kSaveFile"),
            ("a raw group", "ActionRegistry::Notify(2213);", "raw command id 2213; name it CommandId::kFileGroup"),
            ("a group without a name", "ActionRegistry::Notify(2214);",
             "raw command id 2214; give it a name in main/command/command_ids.h"),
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

    def test_names_held_to_the_table(self):
        cases = [
            ("a name of no id", NAMES.replace("kSaveFile = 57603", "kSaveFile = 57605"),
             ["main/command/command_ids.h:4: kSaveFile = 57605 is no id of the command table",
              "main/commands/table/command_table.cpp:7: id 57603 (SaveFileAction) has no name"]),
            ("two names of one id", NAMES.replace("kEditMode = 2308", "kEditMode = 57603"),
             ["main/command/command_ids.h:5: kEditMode names 57603, which kSaveFile names already",
              "main/commands/table/command_table.cpp:8: id 2308 (EditModeAction) has no name"]),
            ("a command's group without a name", NAMES.replace("inline constexpr int kModesGroup = 2212;\n", ""),
             ["main/commands/table/command_table.cpp:8: id 2212 (its group) has no name"]),
        ]
        for name, names, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, {"main/commands/table/command_table.cpp": TABLE, "main/command/command_ids.h": names})
                status, lines = check(folder)
                self.assertEqual(status, 1, lines)
                self.assertEqual(len(lines), len(expected), lines)
                for line, start in zip(lines, expected):
                    self.assertTrue(line.startswith(start), lines)

    def test_missing_table(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, {"main/command/command_ids.h": NAMES})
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

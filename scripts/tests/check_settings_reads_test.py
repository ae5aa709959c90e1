#!/usr/bin/env python3
"""scripts/check-settings-reads on small trees of its own: each case plants one source file and
expects the check to pass or to name the direct read at its line. The command itself runs twice: on
a tree with a planted read (exit 1, file:line) and on the repository (exit 0)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-settings-reads")


CHECKER = load_checker("check_settings_reads")

PENCIL = """#include "main/tools/pencil.h"
void Pencil::LoadParams() {
  DecodeParams(settings_->GetBinaryString(kValueName), params_);
}
"""
PENCIL_HEADER = """class Pencil {
  std::shared_ptr<Common::Settings::ISettingsNode> settings_;
};
"""


def check(folder):
    return run_checker(CHECKER, "check-settings-reads", folder)


class CheckSettingsReads(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (name, {file: text}, expected finding or None)
            (
                "a member node declared in the class's header",
                {"main/tools/pencil.cpp": PENCIL, "main/tools/pencil.h": PENCIL_HEADER},
                "main/tools/pencil.cpp:3: direct read GetBinaryString of a settings node",
            ),
            (
                "a read on the root",
                {"welcomer/src/view.cpp": "void F() {\n  int v = Common::Settings::GetRoot(Keys::SettingsPath)\n"
                 "      ->GetUInt(Keys::Language);\n}\n"},
                "welcomer/src/view.cpp:3: direct read GetUInt of a settings node",
            ),
            (
                "a read on a child of a node made for a path",
                {"main/app/list.cpp": "auto s = CreateNode(RootKey::CurrentUser, L\"P\")->GetChild(L\"x\");\n"
                 "auto path = s->GetString(L\"File1\");\n"},
                "main/app/list.cpp:2: direct read GetString of a settings node",
            ),
            (
                "a read on a named child accessor",
                {"services/recaster/w.cpp": "void F() { root->GetPluginsSettings()->GetBinary(n, d, s); }\n"},
                "services/recaster/w.cpp:1: direct read GetBinary of a settings node",
            ),
            (
                "a function that gives a node",
                {"webpane/src/l.cpp": "std::shared_ptr<Common::Settings::ISettingsNode> Node() { return x; }\n"
                 "void L() { auto names = Node()->GetChildNames(); }\n"},
                "webpane/src/l.cpp:2: direct read GetChildNames of a settings node",
            ),
            (
                "a node passed by reference",
                {"main/a.cpp": "bool F(const Common::Settings::ISettingsNode& node) {\n  return node.GetBool(L\"On\");\n}\n"},
                "main/a.cpp:2: direct read GetBool of a settings node",
            ),
            (
                "a plain registry read",
                {"common/src/assoc.cpp": "auto v = Registry::ReadString(Registry::RootKey::CurrentUser, p, n);\n"},
                "common/src/assoc.cpp:1: direct read ReadString of the settings store",
            ),
            (
                "a store query",
                {"main/panes/p.cpp": "Platform::Registry::QueryValue(Platform::Registry::RootKey::CurrentUser, k, v, x);\n"},
                "main/panes/p.cpp:1: direct read QueryValue of the settings store",
            ),
            (
                "the road",
                {"main/tools/pencil.cpp": "auto b = Common::Settings::ReadBinary(settings_, kValueName);\n",
                 "main/tools/pencil.h": PENCIL_HEADER},
                None,
            ),
            (
                "a text of the localisation, not a setting",
                {"main/frame/f.cpp": "auto t = Common::LocalizationManager::Instance().GetString(L\"IDS_CLOSE\");\n"
                 "auto u = localizer->GetString(key);\n"},
                None,
            ),
            (
                "a read in a comment or a text",
                {"main/b.cpp": "// GetRoot(p)->GetUInt(n) would raise\nconst char* t = \"GetRoot(p)->GetUInt(n)\";\n"},
                None,
            ),
            (
                "a test reads what was stored",
                {"main/tools/tests/pencil_test.cpp": "EXPECT_EQ(GetRoot(p)->GetUInt(n), 1u);\n"},
                None,
            ),
            (
                "the settings code itself",
                {"common/src/settings/settings_values.cpp": "return Settings()->GetRoot(p)->GetBool(name);\n"},
                None,
            ),
            (
                "writes are no reads",
                {"main/c.cpp": "GetRoot(p)->SetUInt(n, 1);\nGetRoot(p)->DeleteValue(n);\n"},
                None,
            ),
        ]
        for name, files, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, files)
                status, lines = check(folder)
                if expected is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith(expected), lines)

    def test_command_fails_on_a_planted_read_and_passes_on_the_repository(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, {"main/tools/pencil.cpp": PENCIL, "main/tools/pencil.h": PENCIL_HEADER})
            planted = subprocess.run([COMMAND, folder], capture_output=True, text=True)
            self.assertEqual(planted.returncode, 1, planted.stdout + planted.stderr)
            self.assertIn("main/tools/pencil.cpp:3:", planted.stdout)
        repository = subprocess.run([COMMAND, ROOT], capture_output=True, text=True)
        self.assertEqual(repository.returncode, 0, repository.stdout + repository.stderr)


if __name__ == "__main__":
    unittest.main()

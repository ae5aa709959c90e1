#!/usr/bin/env python3
"""scripts/check-wide-paths on small trees of its own: each case plants one line in a file and
expects the check to pass or to name the file and line. The command itself runs twice: on a tree
with a direct conversion (exit 1) and on the repository (exit 0)."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-wide-paths")


CHECKER = load_checker("check_wide_paths")


def check(folder):
    return run_checker(CHECKER, "check-wide-paths", folder)


SOUND = "#include <filesystem>\nstd::wstring Name(const std::filesystem::path& p) { return Platform::FromPath(p); }\n"


class CheckWidePaths(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (name, line planted as the file's second line, reported form or None)
            ("the helpers' road", "auto p = Platform::ToPath(name) / \"a.pdf\";", None),
            ("a path's wstring()", "std::wstring w = file.parent_path().wstring();", "a path's wstring()"),
            ("a path's generic_wstring()", "auto w = p.generic_wstring ();", "a path's wstring()"),
            ("a path's wstring() through a pointer", "auto w = chosen->wstring();", "a path's wstring()"),
            ("a path's string<wchar_t>()", "auto w = p.string<wchar_t>();", "a path's string<wchar_t>()"),
            ("a path made in place of a wide literal", "auto p = std::filesystem::path(L\"Café.pdf\");",
             "a path made of a wide literal"),
            ("a path in braces of a wide literal", "fs::path p{L\"x\"};", "a path made of a wide literal"),
            ("a path declared with a wide literal", "path target(L\"x\");", "a path made of a wide literal"),
            ("a wide literal appended", "const auto p = folder / L\"Документы\";", "a wide literal appended"),
            ("a wide literal appended in place", "p /= L\"x\";", "a wide literal appended"),
            ("a wide literal concatenated", "auto part = fs::path(t).concat(L\".part\");", "a wide literal appended"),
            ("a wide extension", "p.replace_extension(L\".pdf\");", "a wide literal appended"),
            ("a path made of a std::wstring", "fs::path p(std::wstring(name));", "a path made of a std::wstring"),
            ("a wide string's own text", "std::wstring text = L\"a/b\" + name; Print(text.size());", None),
            ("a narrow literal appended", "auto p = folder / \"a.pdf\";", None),
            ("a comment", "// p.wstring() converts through the C locale", None),
            ("a narrow string's text", "Log(\"p.wstring() is gone\");", None),
            ("a block comment", "/* path(L\"x\")\n p.wstring() */ int x = 0;", None),
            ("a thing named path", "PlainText path(L\"/\" + Repeat(L\"x\", 9));", None),
        ]
        for name, line, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, {"main/document/a.cpp": "#include <filesystem>\n" + line + "\n",
                                   "common/src/b.cpp": SOUND})
                status, lines = check(folder)
                if expected is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith("main/document/a.cpp:2: " + expected), lines)

    def test_helpers_and_build_folders_stay_out(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, {"platform/src/wide_path.cpp": "auto w = p.wstring();\n",
                               "build-ci/gen/x.cpp": "auto w = p.wstring();\n",
                               "main/tests/x_test.cpp": "auto w = p.wstring();\n"})
            status, lines = check(folder)
            self.assertEqual(status, 1)
            self.assertEqual(lines, ["main/tests/x_test.cpp:1: a path's wstring() converts through the \"C\" locale; "
                                     "use Platform::ToPath/FromPath"])

    def test_compile_check(self):
        """--compile finds what only the types show: a wide string passed where a path is taken."""
        sources = {
            "a.cpp": "#include <filesystem>\n#include <string>\n"
                     "bool Exists(const std::filesystem::path& p) { return std::filesystem::exists(p); }\n"
                     "bool Check(const std::wstring& name) { return Exists(name); }\n"
                     "std::wstring Back(const std::filesystem::path& p) { return p.wstring(); }\n",
            "b.cpp": "#include <filesystem>\n"
                     "bool Fine(const std::filesystem::path& p) { return std::filesystem::exists(p / \"x\"); }\n",
        }
        for listed, expected in [(["a.cpp", "b.cpp"], 1), (["b.cpp"], 0)]:
            with self.subTest(listed), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, sources)
                commands = [{"directory": folder, "file": os.path.join(folder, name),
                             "command": "c++ -std=c++20 -c %s -o %s.o" % (name, name)} for name in listed]
                with open(os.path.join(folder, "compile_commands.json"), "w") as out:
                    json.dump(commands, out)
                found = subprocess.run([COMMAND, "--compile", folder], capture_output=True, text=True)
                self.assertEqual(found.returncode, expected, found.stdout + found.stderr)
                if expected:
                    a = os.path.join(folder, "a.cpp")
                    self.assertEqual(found.stdout.splitlines(), [
                        a + ":4: path(const std::wstring&) converts through the \"C\" locale; "
                        "use Platform::ToPath/FromPath",
                        a + ":5: wstring() const converts through the \"C\" locale; use Platform::ToPath/FromPath"])

    def test_command(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, {"core/a.cpp": "auto p = std::filesystem::path(L\"x\");\n"})
            found = subprocess.run([COMMAND, folder], capture_output=True, text=True)
            self.assertEqual(found.returncode, 1, found.stdout + found.stderr)
            self.assertIn("core/a.cpp:1:", found.stdout)
        clean = subprocess.run([COMMAND], capture_output=True, text=True)
        self.assertEqual(clean.returncode, 0, clean.stdout + clean.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-namespaces on small trees of its own: each case writes one file of main/ and expects
the check to pass or to name the file and line of the first declaration outside a namespace. The
command itself runs on the repository (exit 0)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-namespaces")
CHECKER = load_checker("check_namespaces")


def check(folder):
    return run_checker(CHECKER, "check-namespaces", folder)


class CheckNamespaces(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (name, the file's text after its include line, line reported or None)
            ("a class in a namespace", "namespace App {\nclass A {};\n}  // namespace App\n", None),
            ("a nested namespace", "namespace Converter::Import {\nint F();\n}\n", None),
            ("a global class", "class A {\n  int x;\n};\n", 2),
            ("a global forward declaration", "namespace App {}\nclass B;\n", 3),
            ("a global function", "\nint Twice(int x) { return 2 * x; }\n", 3),
            ("a global constant", "constexpr int kSize = 3;\n", 2),
            ("a global alias", "using Code = int;\n", 2),
            ("a namespace alias", "namespace fs = std::filesystem;\n", 2),
            ("an unnamed namespace at file level", "namespace {\nvoid F() {}\n}  // namespace\n", 3),
            ("a test at file level", "TEST(ATest, Runs) { EXPECT_TRUE(true); }\n", 2),
            ("a global operator", "bool operator==(const A&, const B&);\n", 2),
            ("a member defined out of its namespace", "void View::Page::Draw() const {}\n", None),
            ("a destructor defined out of its namespace", "View::Page::~Page() = default;\n", None),
            ("a specialisation of a standard template",
             "template <>\nstruct std::hash<App::Key> {\n  size_t operator()(const App::Key&) const;\n};\n", None),
            ("a qualified operator", "bool App::Key::operator==(const Key&) const = default;\n", None),
            ("the program's main", "int main(int argc, char** argv) { return Run(argc, argv); }\n", None),
            ("a using-directive", "using namespace std::literals;\n", None),
            ("the C library's environ", "extern char** environ;\n", None),
            ("a preprocessor line", "#define KELO_X 1\n#if KELO_X\n#endif\n", None),
            ("a commented class", "// class A {};\n/* struct B; */\n", None),
            ("a brace in a string", "namespace App {\nconst char* k = \"}\";\nint x;\n}\n", None),
            ("a brace in a prefixed character", "namespace App {\nwchar_t c = L'}';\n}\nint y;\n", 5),
        ]
        for name, text, line in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, {"main/app/a.cpp": "#include <string>\n" + text})
                status, lines = check(folder)
                if line is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertTrue(lines[0].startswith(f"main/app/a.cpp:{line}: declared outside a namespace"), lines)

    def test_only_main_and_no_build_folders(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, {"core/a.cpp": "int x;\n", "main/build-ci/gen.cpp": "int x;\n",
                                "main/app/b.h": "#pragma once\nstruct B {};\n"})
            status, lines = check(folder)
            self.assertEqual(status, 1)
            self.assertEqual(lines, ["main/app/b.h:2: declared outside a namespace: struct B"])

    def test_repository(self):
        result = subprocess.run([COMMAND, ROOT], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check_library_copies.py on small programs of its own, built here with the C++ compiler:
a function of Common compiled into two libraries of one process (exported, or hidden in one of
them) fails and is named with both objects; one shared home, and inline functions that every
object carries as weak definitions, pass."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check_library_copies.py")
COMPILER = shutil.which("c++") or shutil.which("g++")

HEADER = "namespace Common { int Value(); inline int Twice() { static int calls = 0; return ++calls * 2; } }\n"
DEFINITION = '#include "common.h"\nnamespace Common { int Value() { return 1; } }\n'
USER = '#include "common.h"\nint Use%s() { return Common::Value() + Common::Twice(); }\n'
PROGRAM = '#include "common.h"\nint UseA();\nint UseB();\nint main() { return UseA() + UseB() + Common::Value() - 6; }\n'


class CheckLibraryCopies(unittest.TestCase):
    def build(self, folder, libraries):
        """Each library as (name, sources, links, hidden); the program links them all."""
        with open(os.path.join(folder, "common.h"), "w") as out:
            out.write(HEADER)
        for name, sources, links, hidden in libraries:
            files = []
            for index, text in enumerate(sources):
                path = os.path.join(folder, "%s_%d.cpp" % (name, index))
                with open(path, "w") as out:
                    out.write(text)
                files.append(path)
            flags = ["-fvisibility=hidden"] if hidden else []
            subprocess.run([COMPILER, "-shared", "-fPIC", *flags, "-o", os.path.join(folder, "lib%s.so" % name), *files,
                            "-L" + folder, *["-l" + link for link in links], "-Wl,-rpath," + folder], check=True)
        main = os.path.join(folder, "main.cpp")
        with open(main, "w") as out:
            out.write(PROGRAM)
        program = os.path.join(folder, "program")
        subprocess.run([COMPILER, "-o", program, main, "-L" + folder, *["-l" + name for name, *_ in libraries],
                        "-Wl,-rpath," + folder], check=True)
        return program

    def check(self, folder, program):
        return subprocess.run([sys.executable, SCRIPT, "--tree", folder, program], capture_output=True, text=True)

    def test_cases(self):
        if not COMPILER:
            self.skipTest("no C++ compiler to build the programs")
        cases = [
            # (name, libraries, expected objects named for Common::Value(), or None)
            ("one shared home", [("common", [DEFINITION], [], False), ("a", [USER % "A"], ["common"], False),
                                 ("b", [USER % "B"], ["common"], False)], None),
            ("a copy in each library", [("a", [DEFINITION, USER % "A"], [], False),
                                         ("b", [DEFINITION, USER % "B"], [], False)], ["liba.so", "libb.so"]),
            ("a hidden copy beside the shared one",
             [("common", [DEFINITION], [], False), ("a", [USER % "A"], ["common"], False),
              ("b", [DEFINITION + '__attribute__((visibility("default"))) ' + USER.split("\n", 1)[1] % "B"], [], True)],
             ["libcommon.so", "libb.so"]),
        ]
        for name, libraries, expected in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                program = self.build(folder, libraries)
                result = self.check(folder, program)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                    line = next((l for l in result.stdout.splitlines() if l.startswith("Common::Value()")), "")
                    for library in expected:
                        self.assertIn(library, line, result.stdout)
                    self.assertNotIn("Common::Twice", result.stdout, "weak definitions are merged")


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-ports on small trees of its own: each case writes one port and expects the check to
pass or to name the port and the line of its class. The command itself runs on the repository
(exit 0)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-ports")
CHECKER = load_checker("check_ports")


def port(methods, extra=""):
    """A port's header with `methods` virtual methods and a virtual destructor."""
    body = "".join(f"  virtual int Method{i}() const = 0;\n" for i in range(methods))
    return f"#pragma once\n// A role.\n\nnamespace Command {{\n\nclass APort {{\n public:\n  virtual ~APort() = default;\n{body}{extra}}};\n\n}}\n"


class CheckPorts(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (name, the port's text, line reported or None)
            ("a small port", port(3), None),
            ("twenty methods and the destructor", port(20), None),
            ("twenty-one methods", port(21), 6),
            ("a method with a body", port(20, "  virtual void Extra() {}\n"), 6),
            ("virtual in a comment", port(20, "  // virtual void Extra();\n  /* virtual */ void F();\n"), None),
            ("virtual in a string", port(20, '  const char* k = "virtual virtual";\n'), None),
        ]
        for name, text, line in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, {"main/command/a_port.h": text, "main/command/tool.h": port(30)})
                status, lines = run_checker(CHECKER, "check-ports", folder)
                if line is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertTrue(lines[0].startswith(f"main/command/a_port.h:{line}: 21 virtual methods"), lines)

    def test_missing_folder(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(run_checker(CHECKER, "check-ports", folder)[0], 2)

    def test_command(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, {"main/command/wide_port.h": port(25)})
            found = subprocess.run([COMMAND, folder], capture_output=True, text=True)
            self.assertEqual(found.returncode, 1, found.stdout + found.stderr)
            self.assertIn("main/command/wide_port.h:6: 25 virtual methods", found.stdout)
        clean = subprocess.run([COMMAND], capture_output=True, text=True)
        self.assertEqual(clean.returncode, 0, clean.stdout + clean.stderr)


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-folder-sizes on small trees of its own: each case fills folders with empty sources
and expects the check to pass or to name the folder over the limit. The command itself runs on the
repository (exit 0)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-folder-sizes")

CHECKER = load_checker("check_folder_sizes")


def sources(folder, count, suffix=".cpp"):
    return {"%s/file_%02d%s" % (folder, i, suffix): "" for i in range(count)}


class CheckFolderSizes(unittest.TestCase):
    def test_cases(self):
        kept = next(iter(CHECKER.KEPT_LARGER))
        cases = [
            # (name, files, expected finding or None)
            ("a folder at the limit", sources("main/dialogs/pages", 25), None),
            ("one file over", sources("main/dialogs/pages", 26), "main/dialogs/pages: 26 sources and headers, more than 25"),
            ("headers count with sources", {**sources("core/page", 13, ".h"), **sources("core/page", 13)},
             "core/page: 26 sources and headers"),
            ("other files do not count", {**sources("core/page", 25), "core/page/README.md": "", "core/page/shapes.txt": ""},
             None),
            ("sub-folders count on their own",
             {**sources("main/dialogs/pages", 20), **sources("main/dialogs/pages/setup", 20)}, None),
            ("a tests folder goes with its code", {**sources("core/page", 25), **sources("core/page/tests", 40),
                                                    **sources("core/page/tests/gui", 30)}, None),
            ("a folder kept larger", sources(kept, 40), None),
            ("a build folder holds no sources of ours", sources("build-ci/main", 40), None),
        ]
        for name, files, finding in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                write_tree(folder, files)
                status, lines = run_checker(CHECKER, "check-folder-sizes", folder)
                if finding is None:
                    self.assertEqual(status, 0, lines)
                    self.assertIn("none over 25", lines[-1])
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertTrue(any(finding in line for line in lines), lines)

    def test_a_split_folder_still_listed_is_named_without_failing(self):
        kept = next(iter(CHECKER.KEPT_LARGER))
        with tempfile.TemporaryDirectory() as folder:
            write_tree(folder, sources(kept, 3))
            status, lines = run_checker(CHECKER, "check-folder-sizes", folder)
        self.assertEqual(status, 0, lines)
        self.assertIn("note: %s is kept larger" % kept, "\n".join(lines))

    def test_the_repository_keeps_to_the_limit(self):
        result = subprocess.run([COMMAND], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()

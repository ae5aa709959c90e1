#!/usr/bin/env python3
"""Prints one line with the tests that passed, failed and were skipped.

Usage: scripts/test_counts.py [--suites FOLDER] REPORT.xml...

REPORTs are CTest's JUnit reports. A CTest test named "<program>:<suite>.*" runs a whole
GoogleTest suite (cmake/KeloSuiteTests.cmake): its cases are counted from gtest's own report,
FOLDER/<program>/<suite>.xml ("/" in the suite's name written "_"); such a test that failed
without a report (it crashed before gtest wrote one) counts as one failure.
"""
import argparse
import os
import sys
import xml.etree.ElementTree as ElementTree

parser = argparse.ArgumentParser()
parser.add_argument("--suites", help="folder of gtest's reports of the suites run whole")
parser.add_argument("reports", nargs="*")
arguments = parser.parse_args()

counts = {"passed": 0, "failed": 0, "skipped": 0}


def parse(report):
    try:
        return ElementTree.parse(report).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"test_counts: {report}: {error}", file=sys.stderr)
        counts["failed"] += 1
        return None


# gtest's reports: every case of the suites run whole.
reported = set()
if arguments.suites and os.path.isdir(arguments.suites):
    for folder, _, files in os.walk(arguments.suites):
        for name in sorted(files):
            if not name.endswith(".xml"):
                continue
            path = os.path.join(folder, name)
            root = parse(path)
            if root is None:
                continue
            reported.add(os.path.relpath(path, arguments.suites))
            for suite in root.iter("testsuite"):
                for case in suite.iter("testcase"):
                    if case.find("failure") is not None:
                        counts["failed"] += 1
                    elif case.get("result") == "skipped" or case.find("skipped") is not None:
                        counts["skipped"] += 1
                    elif case.get("status", "run") == "notrun":
                        counts["skipped"] += 1
                    else:
                        counts["passed"] += 1

for report in arguments.reports:
    root = parse(report)
    if root is None:
        continue
    for case in root.iter("testcase"):
        name = case.get("name", "")
        status = case.get("status", "run")
        if name.endswith(".*") and ":" in name:
            program, suite = name[:-2].split(":", 1)
            if status == "fail" and os.path.join(program, suite.replace("/", "_") + ".xml") not in reported:
                counts["failed"] += 1
            continue
        if status == "fail":
            counts["failed"] += 1
        elif status in ("notrun", "disabled"):
            counts["skipped"] += 1
        else:
            counts["passed"] += 1
print(f"tests: {counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")

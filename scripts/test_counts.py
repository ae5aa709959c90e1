#!/usr/bin/env python3
"""Prints one line with the tests that passed, failed and were skipped in CTest's JUnit reports."""
import sys
import xml.etree.ElementTree as ElementTree

counts = {"passed": 0, "failed": 0, "skipped": 0}
for report in sys.argv[1:]:
    try:
        cases = ElementTree.parse(report).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError) as error:
        print(f"test_counts: {report}: {error}", file=sys.stderr)
        counts["failed"] += 1
        continue
    for case in cases:
        status = case.get("status", "run")
        if status == "fail":
            counts["failed"] += 1
        elif status in ("notrun", "disabled"):
            counts["skipped"] += 1
        else:
            counts["passed"] += 1
print(f"tests: {counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped")

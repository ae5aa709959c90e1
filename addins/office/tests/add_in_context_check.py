#!/usr/bin/env python3
"""The add-in context's rules against a client that records its calls: when options are loaded
and stored, what a conversion hands the client, and that nothing reaches it after shut-down.

    add_in_context_check.py FOLDER_OF_THE_PACKAGE
"""
import sys
import unittest

sys.path.insert(0, sys.argv.pop(1))
from kelo_pdf5_addin.add_in_context import AddInContext  # noqa: E402


class RecordingClient:
    """Recastlink's one record per process, with the service's stored copy per application."""

    def __init__(self, stored=None, service=True):
        self.stored = stored or {}
        self.service = service
        self.record = {"name": "", "choose": True, "show": True}
        self.calls = []

    def set_application_name(self, name):
        self.calls.append(("name", name))
        self.record["name"] = name
        if self.service and name in self.stored:
            self.record["choose"], self.record["show"] = self.stored[name]

    def choose_file(self):
        return self.record["choose"]

    def show_result(self):
        return self.record["show"]

    def _store(self):
        if self.service:
            self.stored[self.record["name"]] = (self.record["choose"], self.record["show"])
        return self.service

    def set_choose_file(self, value):
        self.calls.append(("choose", value))
        self.record["choose"] = value
        return self._store()

    def set_show_result(self, value):
        self.calls.append(("show", value))
        self.record["show"] = value
        return self._store()

    def convert(self, output, mail, print_document):
        self.calls.append(("convert", output, mail, self.record["choose"], self.record["show"]))
        return self.service and bool(print_document())


class AddInContextTest(unittest.TestCase):
    def test_options_load_once_per_application_and_default_on_without_the_service(self):
        client = RecordingClient(stored={"Word": (False, True)})
        context = AddInContext(client)
        context.initialize("Word")
        context.initialize("Word")
        self.assertEqual(client.calls.count(("name", "Word")), 1)
        self.assertFalse(context.options("Word").choose_file_name)
        lonely = AddInContext(RecordingClient(service=False))
        lonely.initialize("Excel")
        self.assertTrue(lonely.options("Excel").choose_file_name)
        self.assertTrue(lonely.options("Excel").open_after_converting)

    def test_a_conversion_uses_the_options_of_its_own_module(self):
        client = RecordingClient(stored={"Word": (False, False), "Excel": (True, True)})
        context = AddInContext(client)
        context.initialize("Word")
        context.initialize("Excel")
        context.toggle_open_after_converting("Word")
        self.assertTrue(context.convert("Word", lambda: "report.odt", lambda: True, True))
        self.assertEqual(client.calls[-1], ("convert", "report.odt", True, False, True))
        self.assertTrue(context.convert("Excel", lambda: "ledger.ods", lambda: True, False))
        self.assertEqual(client.calls[-1], ("convert", "ledger.ods", False, True, True))

    def test_a_failed_print_or_a_failing_client_fails_the_conversion(self):
        client = RecordingClient()
        context = AddInContext(client)
        context.initialize("Word")
        self.assertFalse(context.convert("Word", lambda: "a", lambda: False, False))

        def broken():
            raise RuntimeError("no name")

        self.assertFalse(context.convert("Word", broken, lambda: True, False))
        self.assertFalse(context.convert("Impress", lambda: "a", lambda: True, False))  # never initialised

    def test_shutdown_stores_what_changed_and_afterwards_nothing_reaches_the_client(self):
        client = RecordingClient(stored={"Word": (False, True), "Excel": (True, True)})
        context = AddInContext(client)
        context.initialize("Word")
        context.initialize("Excel")
        context.toggle_choose_file_name("Word")
        context.toggle_choose_file_name("Word")
        context.toggle_open_after_converting("Excel")
        context.shutdown()
        self.assertEqual(client.stored, {"Word": (False, True), "Excel": (True, False)})
        self.assertNotIn(("choose", True), client.calls)
        calls = len(client.calls)
        self.assertFalse(context.convert("Word", lambda: "a", lambda: True, False))
        context.toggle_choose_file_name("Word")
        context.initialize("Word")
        context.shutdown()
        self.assertEqual(len(client.calls), calls)
        self.assertIsNone(context.options("Word"))


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/python3
# The Nautilus extension's items for the selections Nautilus hands it, with stand-ins for its file
# objects: which selections show the two items, and what each item starts.
# Usage: nautilus_extension_test.py EXTENSION.py (exit 77 when nautilus-python's bindings are missing)
import importlib.util
import sys
import unittest

try:
    import gi

    gi.require_version("Nautilus", "4.0")
    from gi.repository import Gio, Nautilus  # noqa: F401
except (ImportError, ValueError) as missing:
    print(f"skipped: nautilus-python's bindings (python3-nautilus) are not installed: {missing}")
    sys.exit(77)

EXTENSION = sys.argv.pop(1)
spec = importlib.util.spec_from_file_location("kelo_pdf_5_convert", EXTENSION)
extension = importlib.util.module_from_spec(spec)
spec.loader.exec_module(extension)


class FakeFile:
    """What the extension asks of Nautilus's file objects."""

    def __init__(self, uri, directory=False):
        self.location = Gio.File.new_for_uri(uri)
        self.directory = directory

    def get_location(self):
        return self.location

    def is_directory(self):
        return self.directory


class NautilusExtensionTest(unittest.TestCase):
    def setUp(self):
        self.started = []
        extension.start = self.started.append

    def items(self, files):
        return extension.ConvertToPdfMenu().get_file_items(files)

    def test_selections_that_show_the_items(self):
        cases = [
            ("a document", [FakeFile("file:///tmp/a.docx")], True),
            ("only the first file counts", [FakeFile("file:///tmp/a.docx"), FakeFile("file:///tmp/b.pdf")], True),
            ("a name ending in a dot", [FakeFile("file:///tmp/notes.")], True),
            ("an extension other than .pdf", [FakeFile("file:///tmp/report.pdfx")], True),
            ("a PDF in capitals", [FakeFile("file:///tmp/report.PDF")], False),
            ("a PDF after a document", [FakeFile("file:///tmp/b.pdf"), FakeFile("file:///tmp/a.docx")], False),
            ("no extension", [FakeFile("file:///tmp/README")], False),
            ("a folder", [FakeFile("file:///tmp/photos.d", directory=True)], False),
            ("a file that is not local", [FakeFile("sftp://host/a.docx")], False),
            ("nothing selected", [], False),
        ]
        for what, files, shown in cases:
            with self.subTest(what):
                items = self.items(files)
                self.assertEqual(
                    [item.props.label for item in items],
                    ["Convert to PDF", "Convert to PDF and Email"] if shown else [],
                )

    def test_each_item_starts_the_program_with_its_switch_and_every_selected_path(self):
        paths = ["/tmp/a b.docx", "/tmp/-dash $(id).odt"]
        items = self.items([FakeFile(Gio.File.new_for_path(path).get_uri()) for path in paths])
        for item, switch in zip(items, ["--convert", "--convert-and-mail"]):
            with self.subTest(switch):
                self.started.clear()
                item.activate()
                self.assertEqual(self.started, [[extension.SHELLPOP, switch, "--", *paths]])


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""scripts/check-layers on small trees of its own: each case plants includes in a tree whose
includes all go down, and expects the check to pass or to name the crossing. The command itself
runs twice: on a tree with an upward include (exit 1) and on the repository (exit 0)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from checker_support import ROOT, load_checker, run_checker, write_tree  # noqa: E402

COMMAND = os.path.join(ROOT, "scripts", "check-layers")


CHECKER = load_checker("check_layers")

# One header in each folder the cases reach, with the includes a sound tree has.
BASE_TREE = {
    "platform/include/platform/temp_files.h": [],
    "common/include/common/text.h": ['"platform/temp_files.h"'],
    "graphics/include/graphics/bitmap.h": [],
    "core/codecs/codec_result.h": ["<vector>", "<zlib.h>"],
    "core/objects/base/core_exception.h": ['"common/text.h"'],
    "core/objects/model/pdf_object.h": ['"core/objects/base/core_exception.h"'],
    "core/objects/model/tests/fake_source.h": [],
    "core/objects/file/pdf_file.h": ['"core/objects/model/pdf_object.h"', '"core/codecs/codec_result.h"'],
    "core/document/catalog/catalog.h": ['"core/objects/file/pdf_file.h"'],
    "core/document/document/document.h": ['"core/document/catalog/catalog.h"'],
    "core/content/images/core_image.h": ['"core/codecs/codec_result.h"'],
    "core/content/page_services.h": [],
    "core/fonts/base/font_resource.h": ['"core/content/images/core_image.h"'],
    "core/content/text/text_element.h": ['"core/fonts/base/font_resource.h"'],
    "core/content/stream/element_builder.h": ['"core/content/text/text_element.h"'],
    "testing/test_files.h": ['"core/document/document/document.h"'],
    "main/command/action.h": ['"core/document/document/document.h"', '"common/text.h"'],
    "main/commands/save_file_action.h": ['"main/command/action.h"'],
    "platform/tests/registry_test_home.h": [],
    "common/tests/scoped_env.h": [],
    "platform/ui/include/platform/ui/window.h": ['"platform/temp_files.h"'],
    "platform/ui/src/window.cpp": ['"platform/ui/window.h"', "<QWidget>"],
    "platform/ui/testing/gui_testing.h": ['"platform/ui/window.h"'],
}


def make_tree(folder, extra):
    files = {name: list(includes) for name, includes in BASE_TREE.items()}
    for name, includes in extra.items():
        files.setdefault(name, []).extend(includes)
    write_tree(
        folder,
        {name: "#pragma once\n" + "".join("#include %s\n" % include for include in includes)
         for name, includes in files.items()},
    )


def check(folder):
    return run_checker(CHECKER, "check-layers", folder)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (name, {file: [includes added]}, expected finding or None)
            ("sound tree", {}, None),
            (
                "codecs reach objects",
                {"core/codecs/codec_result.h": ['"core/objects/base/core_exception.h"']},
                'core/codecs/codec_result.h:4: include "core/objects/base/core_exception.h" '
                "crosses from core/codecs up to core/objects/base",
            ),
            (
                "objects reach content",
                {"core/objects/model/pdf_object.h": ['"core/content/images/core_image.h"']},
                'core/objects/model/pdf_object.h:3: include "core/content/images/core_image.h" '
                "crosses from core/objects/model up to core/content",
            ),
            (
                "model reaches file",
                {"core/objects/model/pdf_object.h": ['"core/objects/file/pdf_file.h"']},
                "crosses from core/objects/model up to core/objects/file",
            ),
            (
                "catalog reaches document",
                {"core/document/catalog/catalog.h": ['"core/document/document/document.h"']},
                "crosses from core/document/catalog up to core/document/document",
            ),
            (
                "the history reaches the document that holds it",
                {"core/document/history/action_history.h": ['"core/document/document/document.h"']},
                "crosses from core/document/history up to core/document/document",
            ),
            (
                "fonts reach the builder above them",
                {"core/fonts/base/font_resource.h": ['"core/content/stream/element_builder.h"']},
                "crosses from core/fonts up to core/content/stream",
            ),
            ("fonts reach the text objects beside them", {"core/fonts/base/font_resource.h": ['"core/content/text/text_element.h"']}, None),
            (
                "images reach fonts",
                {"core/content/images/core_image.h": ['"core/fonts/base/font_resource.h"']},
                "crosses from core/content up to core/fonts",
            ),
            ("a file beside it", {"core/objects/file/pdf_file.h": ['"pdf_file.h"']}, None),
            (
                "a services interface from below",
                {"core/objects/model/pdf_object.h": ['"core/content/page_services.h"']},
                None,
            ),
            (
                "platform reaches common",
                {"platform/include/platform/temp_files.h": ['"common/text.h"']},
                "crosses from platform up to common",
            ),
            (
                "common reaches core",
                {"common/include/common/text.h": ['"core/codecs/codec_result.h"']},
                "crosses from common up to core",
            ),
            (
                "graphics reaches common",
                {"graphics/include/graphics/bitmap.h": ['"common/text.h"']},
                "crosses from graphics up to common",
            ),
            ("graphics reaches platform", {"graphics/include/graphics/bitmap.h": ['"platform/temp_files.h"']}, None),
            (
                "a library reaches testing",
                {"core/objects/model/pdf_object.h": ['"testing/test_files.h"']},
                "crosses from core/objects/model up to testing",
            ),
            (
                "a library reaches its own test header",
                {"core/objects/model/pdf_object.h": ['"core/objects/model/tests/fake_source.h"']},
                "crosses from core/objects/model into test code",
            ),
            (
                "a test reaches a higher folder, its own test header and testing",
                {
                    "core/objects/model/tests/pdf_object_test.cpp": [
                        '"core/document/document/document.h"',
                        '"fake_source.h"',
                        '"testing/test_files.h"',
                    ]
                },
                None,
            ),
            (
                "a test reaches another library's test header",
                {"core/objects/model/tests/pdf_object_test.cpp": ['"common/tests/scoped_env.h"']},
                "reaches the test headers of common",
            ),
            (
                "a common test reaches core",
                {"common/tests/text_test.cpp": ['"core/codecs/codec_result.h"']},
                "crosses from common up to core",
            ),
            (
                "bench reaches everything",
                {"bench/codecs_bench.cpp": ['"core/document/document/document.h"', '"testing/test_files.h"']},
                None,
            ),
            (
                "the command core reaches the commands above it",
                {"main/command/action.h": ['"main/commands/save_file_action.h"']},
                'main/command/action.h:4: include "main/commands/save_file_action.h" '
                "crosses from main/command up to main/commands",
            ),
            (
                "the commands reach a services interface of a higher folder",
                {"main/app/app_services.h": [], "main/commands/save_file_action.h": ['"main/app/app_services.h"']},
                None,
            ),
            (
                "the commands reach the start-up above them",
                {"main/app/app_start.h": [], "main/commands/save_file_action.h": ['"main/app/app_start.h"']},
                "crosses from main/commands up to main/app",
            ),
            (
                "core reaches main",
                {"core/document/document/document.h": ['"main/command/action.h"']},
                "crosses from core/document/document up to main",
            ),
            (
                "the page operations reach the page setup above them",
                {
                    "main/dialogs/pages/setup/page_size_setup_dialog.h": [],
                    "main/dialogs/pages/operations/range_dialog_owner.h": [
                        '"main/dialogs/pages/setup/page_size_setup_dialog.h"'
                    ],
                },
                "crosses from main/dialogs/pages/operations up to main/dialogs/pages/setup",
            ),
            (
                "the page setup and another dialog reach the page operations",
                {
                    "main/dialogs/pages/operations/range_dialog_owner.h": [],
                    "main/dialogs/pages/setup/page_size_setup_dialog.h": [
                        '"main/dialogs/pages/operations/range_dialog_owner.h"'
                    ],
                    "main/dialogs/files/open_file_dialog.h": ['"main/dialogs/pages/setup/page_size_setup_dialog.h"'],
                },
                None,
            ),
            (
                "the converters' text runs reach the link collection above them",
                {
                    "main/convert/preprocessing/links/collect_links.h": [],
                    "main/convert/preprocessing/text/text_run.h": ['"main/convert/preprocessing/links/collect_links.h"'],
                },
                "crosses from main/convert/preprocessing/text up to main/convert/preprocessing/links",
            ),
            (
                "the Word package reaches the layout above it",
                {
                    "main/convert/word/layout/word_converter.h": [],
                    "main/convert/word/package/main_stream.h": ['"main/convert/word/layout/word_converter.h"'],
                },
                "crosses from main/convert/word/package up to main/convert/word/layout",
            ),
            (
                "two ordered folders of one layer reach each other's sub-folders",
                {
                    "main/convert/word/layout/cell_text_param_analyser.h": [],
                    "main/convert/preprocessing/images/ocr_image_recognizer.cpp": [
                        '"main/convert/word/layout/cell_text_param_analyser.h"'
                    ],
                    "main/convert/word/package/main_stream.h": ['"main/convert/preprocessing/images/ocr_image_recognizer.h"'],
                    "main/convert/preprocessing/images/ocr_image_recognizer.h": [],
                },
                None,
            ),
            (
                "a page dialog outside the ordered sub-folders",
                {"main/dialogs/pages/stray_dialog.h": []},
                "main/dialogs/pages/stray_dialog.h: no place in the layer table",
            ),
            (
                "the edits of a document reach its controller above them",
                {
                    "main/document/controller/document_controller.h": [],
                    "main/document/edits/page_edits.h": ['"main/document/controller/document_controller.h"'],
                },
                "crosses from main/document/edits up to main/document/controller",
            ),
            (
                "the controller reaches the edits, the files and the controller reach each other",
                {
                    "main/document/edits/page_edits.h": [],
                    "main/document/files/pdf_document.h": ['"main/document/controller/document_controller.h"'],
                    "main/document/controller/document_controller.h": [
                        '"main/document/edits/page_edits.h"',
                        '"main/document/files/pdf_document.h"',
                    ],
                },
                None,
            ),
            (
                "the edit tools reach the content edits under the documents, but not the page edits",
                {
                    "main/document/edits/content/content_edits.h": ['"core/document/document/document.h"'],
                    "main/document/edits/page_edits.h": [],
                    "main/tools/edit/edit_tools.h": [
                        '"main/document/edits/content/content_edits.h"',
                        '"main/document/edits/page_edits.h"',
                    ],
                },
                'main/tools/edit/edit_tools.h:3: include "main/document/edits/page_edits.h" '
                "crosses from main/tools up to main/document/edits",
            ),
            (
                "the content edits reach the tools above them",
                {
                    "main/tools/edit/edit_tools.h": [],
                    "main/document/edits/content/content_edits.h": ['"main/tools/edit/edit_tools.h"'],
                },
                "crosses from main/document/edits/content up to main/tools",
            ),
            (
                "the field widgets, the form tools and the form dialogs reach the form edits",
                {
                    "main/document/edits/forms/form_edits.h": ['"core/document/document/document.h"'],
                    "main/document/edits/forms/form_edits.cpp": ['"main/document/edits/forms/form_edits.h"'],
                    "main/annots/widgets/gui_text_widget_annotation.cpp": ['"main/document/edits/forms/form_edits.h"'],
                    "main/tools/forms/tab_order_editor.cpp": ['"main/document/edits/forms/form_edits.h"'],
                    "main/dialogs/forms/calculation_order_dialog.cpp": ['"main/document/edits/forms/form_edits.h"'],
                },
                None,
            ),
            (
                "the annotations and the panes reach the edits of a document, which reach the tools",
                {
                    "main/tools/pages/page_step_record.h": [],
                    "main/document/edits/annotation_edits.h": ['"main/tools/pages/page_step_record.h"'],
                    "main/annots/managers/gui_annotation_host.cpp": ['"main/document/edits/annotation_edits.h"'],
                    "main/panes/lists/comments_list_view.cpp": ['"main/document/edits/annotation_edits.h"'],
                },
                None,
            ),
            (
                "the form edits reach a dialog above their layer",
                {
                    "main/dialogs/skin/dialog_text.h": [],
                    "main/document/edits/forms/form_edits.cpp": ['"main/dialogs/skin/dialog_text.h"'],
                },
                "crosses from main/document/edits/forms up to main/dialogs",
            ),
            (
                "the page edits stay above the dialogs",
                {
                    "main/document/edits/page_edits.h": [],
                    "main/dialogs/pages/operations/page_dialog_texts.h": ['"main/document/edits/page_edits.h"'],
                },
                "crosses from main/dialogs/pages/operations up to main/document/edits",
            ),
            (
                "the edits of a document reach the annotations above them",
                {
                    "main/annots/managers/gui_annotation_host.h": [],
                    "main/document/edits/annotation_edits.h": ['"main/annots/managers/gui_annotation_host.h"'],
                },
                "crosses from main/document/edits up to main/annots",
            ),
            (
                "a main folder outside the order",
                {"main/widgets/button.h": []},
                "main/widgets: no place in the layer table",
            ),
            (
                "Qt outside platform/ui",
                {"core/content/images/core_image.h": ["<QImage>"]},
                "core/content/images/core_image.h:3: include <QImage> is Qt outside platform/ui",
            ),
            (
                "a Qt module header outside platform/ui",
                {"common/include/common/text.h": ["<QtCore/QString>"]},
                "include <QtCore/QString> is Qt outside platform/ui",
            ),
            (
                "Qt in platform/ui",
                {"platform/ui/src/frame.cpp": ["<QtWidgets/QMainWindow>", '"platform/temp_files.h"']},
                None,
            ),
            (
                "Qt in a public header of platform/ui",
                {"platform/ui/include/platform/ui/window.h": ["<QWidget>"]},
                "platform/ui/include/platform/ui/window.h:3: include <QWidget> is Qt in a public header of platform/ui",
            ),
            (
                "Qt in a header of the GUI test support",
                {"platform/ui/testing/gui_testing.h": ["<QImage>"]},
                "include <QImage> is Qt in a public header of platform/ui",
            ),
            (
                "Qt in the GUI test support's sources and GUI tests",
                {
                    "platform/ui/testing/gui_testing.cpp": ["<QTest>", '"testing/test_files.h"'],
                    "platform/ui/tests/window_test.cpp": ["<QWidget>", '"platform/ui/testing/gui_testing.h"'],
                },
                None,
            ),
            (
                "platform/ui reaches its test support",
                {"platform/ui/src/window.cpp": ['"platform/ui/testing/gui_testing.h"']},
                "crosses from platform/ui up to platform/ui/testing",
            ),
            (
                "another library's tests reach the GUI test support",
                {"common/tests/timer_test.cpp": ['"platform/ui/testing/gui_testing.h"']},
                None,
            ),
            (
                "common reaches platform/ui",
                {"common/include/common/text.h": ['"platform/ui/window.h"']},
                "crosses from common up to platform/ui",
            ),
            (
                "a file beside the ordered sub-folders",
                {"core/objects/loose.h": ['"core/objects/base/core_exception.h"']},
                "core/objects/loose.h: no place in the layer table",
            ),
            (
                "a core folder outside the table",
                {"core/widgets/widget.h": ['"core/codecs/codec_result.h"']},
                "core/widgets: no place in the layer table",
            ),
        ]
        for name, extra, finding in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                make_tree(folder, extra)
                status, lines = check(folder)
                if finding is None:
                    self.assertEqual(status, 0, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn("includes keep to the layer order", lines[0])
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(finding, lines[0])

    def test_folder_readmes_keep_to_the_order(self):
        order = CHECKER.PANEKIT_ORDER
        cases = [
            # (name, the folders the README lists, expected finding or None)
            ("the table's order", order, None),
            ("two folders swapped", [order[1], order[0]] + order[2:], "panekit/README.md: lists its folders as"),
            ("a folder left out", order[:-1], "panekit/README.md: lists its folders as"),
            ("no order listed", [], "panekit/README.md: lists its folders as []"),
        ]
        for name, listed, finding in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                make_tree(folder, {})
                readme = "# panekit/\n\nIts folders, bottom up: a folder includes only folders\nlisted before it.\n\n"
                readme += "".join("    %s/  what it holds\n" % sub for sub in listed)
                readme += "\nThen another paragraph.\n\n    not/  a later block\n"
                write_tree(folder, {"panekit/README.md": readme})
                status, lines = check(folder)
                if finding is None:
                    self.assertEqual(status, 0, lines)
                else:
                    self.assertEqual(status, 1, lines)
                    self.assertEqual(len(lines), 1, lines)
                    self.assertIn(finding, lines[0])

    def test_command_fails_on_a_planted_upward_include(self):
        with tempfile.TemporaryDirectory() as folder:
            make_tree(folder, {"core/objects/base/core_exception.h": ['"core/objects/file/pdf_file.h"']})
            run = subprocess.run(["bash", COMMAND, folder], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
            self.assertIn("crosses from core/objects/base up to core/objects/file", run.stdout)

    def test_repository_keeps_to_its_layers(self):
        run = subprocess.run(["bash", COMMAND], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()

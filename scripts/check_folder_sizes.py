#!/usr/bin/env python3
"""Checks that no source folder holds more than 25 sources and headers of its own, the size past
which a folder splits into sub-folders by concern.

Usage: scripts/check-folder-sizes [ROOT]   (ROOT defaults to the repository this script lives in)

A folder counts only the files directly in it: each sub-folder counts on its own, and a tests/
folder goes with the code beside it (it splits when that code splits), so neither a tests/ folder
nor anything below one is counted. Prints each folder over the limit as `folder: N sources and
headers, more than 25` and exits 1; prints a one-line summary and exits 0 otherwise. A folder in
KEPT_LARGER may stay larger; one listed there that no longer exceeds the limit (it was split) is
named in a note, without failing, so that its line can go.
"""

import collections
import os
import sys

# The shared helpers beside this file, also when a test loads it from elsewhere.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import source_tree  # noqa: E402

LIMIT = 25

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx")

# Folders kept larger than the limit, each with what it is.
KEPT_LARGER = {
    "main/convert/html": "the HTML converter: its objects, extractors and the files of one site",
    "main/tools/edit": "the edit tool, one class whose parts are split by concern over its files",
    "main/tools/transform": "the transformers and anchors of the edit tool, one per kind of selected object",
    "main/ribbon/galleries": "the ribbon's galleries, an item class and a selector for each gallery",
    "main/dialogs/convert": "the conversion dialogs, one per target format with the batch dialog beside them",
    "main/document/controller": "the document controller and the view binding, one class each split over files by area",
    "main/annots/widgets": "the form-field widgets on screen, one class per field kind with their manager",
    "main/ocr/dialogs": "the text recognition dialogs with their controllers",
    "core/analysis/tables": "the table model and the passes that find tables, one class per file over one model",
    "core/analysis/text": "the page text extraction: element wrappers, lines and phrase groups",
    "core/content/elements": "the page element kinds and the graphics state they share",
    "core/content/shadings": "the shading types and the mesh readers they share",
    "core/content/color": "the colour spaces, one class per PDF colour space family",
    "core/content/images": "the image element, its decoding, resampling and stream encoders",
    "core/objects/model": "the PDF value kinds, one class per object type",
    "core/document/actions": "the PDF action types, one class per action kind",
    "core/annots/markup": "the markup annotation types and their actions",
    "core/page/actions": "the undoable page element actions, one class per edit",
    "core/text": "the caret and text editing, one class whose parts are split by concern over its files",
    "core/text/actions": "the undoable text editing actions, one class per edit",
    "core/forms/script": "the document JavaScript engine's host objects, one per scripting object",
    "graphics/include/graphics": "the imaging library's public headers, one include path for its users",
    "graphics/src/gles": "the OpenGL ES back end, whose classes keep their imposed d3d9_ names",
    "graphics/src/software": "the software rasterizer's back end",
    "graphics/src/geometry": "the imaging library's path geometry: flattening, dashing, booleans, coverage",
    "graphics/src/cairo_print": "the print back end over cairo, its gdi_ classes keeping their imposed names",
    "platform/include/platform": "the platform layer's public headers, one small module per facility",
    "platform/src": "the platform layer's modules, one per facility it stands in for",
    "platform/ui/include/platform/ui": "the GUI layer's Qt-free public headers, one include path for its users",
    "platform/ui/src": "the GUI layer's window classes over Qt",
    "common/include/common": "the common foundation's public headers, one include path for its users",
    "scanbridge/src": "the scanning library, one small library over SANE",
    "testing": "the test support library, one include path for every test",
    "tools/kelo-bench": "the kelo-bench program, a file per subcommand",
    "bench": "the benchmarks, a file per measured area",
    "fuzz": "the fuzz targets, one per parser and codec",
}


def is_test(rel_folder):
    return "tests" in rel_folder.split("/")


def folder_sizes(root):
    """The number of sources and headers directly in each folder below `root`, tests apart."""
    sizes = collections.Counter()
    for rel in source_tree.source_files(root, SOURCE_SUFFIXES):
        folder = os.path.dirname(rel) or "."
        if not is_test(folder):
            sizes[folder] += 1
    return sizes


def main(argv):
    root = os.path.realpath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    sizes = folder_sizes(root)
    problems = []
    for folder, count in sorted(sizes.items()):
        if count > LIMIT and folder not in KEPT_LARGER:
            problems.append("%s: %d sources and headers, more than %d" % (folder, count, LIMIT))
    notes = ["note: %s is kept larger in scripts/check_folder_sizes.py but holds %d sources and headers"
             % (folder, sizes.get(folder, 0)) for folder in sorted(KEPT_LARGER) if sizes.get(folder, 0) <= LIMIT]
    for line in problems + notes:
        print(line)
    if problems:
        return 1
    print("check-folder-sizes: %d folders checked, none over %d sources and headers outside the %d kept larger"
          % (len(sizes), LIMIT, len(KEPT_LARGER) - len(notes)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

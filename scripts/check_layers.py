#!/usr/bin/env python3
"""Checks that every #include goes down the layer order, never up, and that the folder READMEs
list the order as this table has it.

Usage: scripts/check-layers [ROOT]   (ROOT defaults to the repository this script lives in)

Prints each offending include as `file:line: include "x" crosses from <layer> up to <layer>` and
exits 1; prints a one-line summary and exits 0 when every include keeps to the table below.
"""

import os
import re
import sys

# The shared helpers beside this file, also when a test loads it from elsewhere.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import source_tree  # noqa: E402

# Libraries and programs, and the others each may include besides itself. `testing` is the test
# support library: only tests/ folders, fuzz/, bench/ and tools/ may include it.
LIBRARIES = {
    "platform": [],
    # The GUI part of the platform, the only folder that includes Qt.
    "platform/ui": ["platform", "common"],
    # The GUI tests' support (their main, grabs, input, scripted modals); like `testing`, only tests,
    # fuzz/, bench/ and tools/ may include it.
    "platform/ui/testing": ["platform/ui", "platform", "common", "testing"],
    "common": ["platform"],
    # The imaging library links only the platform layer (its files are written through it).
    "graphics": ["platform"],
    # The core draws through the imaging library.
    "core": ["common", "platform", "graphics"],
    # The localisation module, loaded by the program at run time; it implements an interface of common.
    "translator": ["common", "platform"],
    # The HTML GUI framework over the GUI layer; inside it, PANEKIT_ORDER.
    "panekit": ["platform/ui", "common", "platform"],
    # The HTML dialogs over the framework; the workspace program reaches them through the factory.
    "webpane": ["panekit", "platform/ui", "common", "platform"],
    # The getting-started program over the framework; it meets the workspace program only as a process.
    "welcomer": ["panekit", "platform/ui", "common", "platform"],
    # The update manager knows no window: the program fills in its offers.
    "updatemanager": ["common", "platform"],
    # The workspace program's library: everything below it, the GUI layer included, and the
    # scanning library's interface for scanning into documents.
    "main": ["core", "common", "platform", "graphics", "platform/ui", "updatemanager", "webpane", "panekit", "scanbridge"],
    # The scanning library stands alone over SANE: only the platform layer (its files are written
    # through it), never the imaging library.
    "scanbridge": ["platform"],
    # The file manager's thumbnailer draws pages with the core; it needs nothing of the program. The
    # embedded previewer drives the program over its pipe and shows its window in one of its own.
    "previewers": ["core", "common", "platform", "graphics", "platform/ui"],
    # The process skeleton that the services share.
    "services/common": ["platform"],
    # The conversion service runs without a window: the common foundation and the platform only.
    "services/recaster": ["services/common", "common", "platform"],
    # The helper service switches the previewers: the thumbnailer's registration among them.
    "services/aidwarden": ["services/common", "previewers", "common", "platform"],
    # The server engine runs in the user's session: the save dialog and the core's Producer stamp.
    "services/servitor": ["core", "common", "platform", "platform/ui"],
    # The conversion service's client and the add-ins over it: they reach the service on the bus.
    "addins": ["common", "platform"],
    # The workspace program's route through the client, installed into main's file conversion.
    "addins/recastlink/workspace": ["addins", "main", "core", "common", "platform", "graphics", "platform/ui",
                                    "updatemanager"],
    "testing": ["core", "common", "platform", "graphics"],
    # The command-line tools (kelo-bench, the main job) over the engine, the workspace library's view
    # and converters, the thumbnailer's drawing and the table search of the test support; the
    # benchmarks may include them.
    "tools": ["main", "previewers", "core", "common", "platform", "graphics", "testing"],
    "bench": ["*"],
    "fuzz": ["*"],
}

# Inside the core, bottom up: a folder includes only folders at or below its own place.
CORE_ORDER = [
    "codecs",
    "objects",
    "document",
    "parsers",  # the content-stream grammar, driven by the content folder
    "content",
    "fonts",
    # The editable text model over page phrases: the page, annotations and forms hold its blocks
    # and font attributes.
    "textmodel",
    "page",
    "annots",
    "forms",
    "text",
    "analysis",
    # The whole engine put together for the documents of the program and the benchmark.
    "engine",
]

# Content sub-folders that need fonts: the external graphics state (it sets the font), the element
# builder and parsing entry, form XObjects and tiling patterns (drawn by parsing their content).
# They sit just above core/fonts, while the rest of core/content (resources, elements, colour,
# functions, images, shadings) sits below it, since fonts draw through the content resources and
# drawing context. Text objects and phrases share one layer with the fonts: a font draws a phrase
# and a phrase measures itself through its font.
CONTENT_ABOVE_FONTS = ["stream", "extgstate", "xobjects", "patterns"]
CONTENT_WITH_FONTS = ["text"]

# Inside main/, bottom up.
MAIN_ORDER = ["command", "controls", "dialogs", "webservices", "view", "print", "tools", "annots", "document", "ocr", "scan", "convert", "panes", "ribbon", "frame", "commands", "app"]

# Folders of main/ whose own sub-folders are ordered too, bottom up; "*" stands for every
# sub-folder not named, one layer together; the sub-folders of two such folders are one layer to
# each other. The page dialogs: the page operations (the range panel and its owner among them),
# then the page setup dialogs that take their pages through that panel. The documents: the edits
# of a document, which know its owner only through the interface it implements, under the
# controller, the files, the page jobs and the rest, which reach one another. The converters'
# shared rooms: the text runs and their links, the tables over them, the link collection that
# splits runs and cells, the page element sorting with the page object builder, and the image
# recognition that runs through that sorting. The Word converter: its package, the properties
# written into it, the VML shapes, the page objects drawn as those shapes, and the layout of a
# page's objects with the converter over it.
MAIN_SUB_ORDERS = {
    "dialogs/pages": ["operations", "setup"],
    "document": ["edits", "*"],
    "convert/preprocessing": ["text", "tables", "links", "classify", "images"],
    "convert/word": ["package", "properties", "vml", "objects", "layout"],
}
# The place of the sub-folders an order does not name.
REST_OF_ORDER = "*"
# Sub-folders of main/ placed lower than their own folder's layer, each with the lower folder of
# main/ it sits with ("with") or just below ("below"); the longest entry that holds a file places
# it. The edits of a document reach only the commands, dialogs and tools under them, and the
# annotations on screen record their edits through them. The entries through which content edits
# and form edits record their history steps include only the core, so the edit tools, the field
# widgets, the form tools and the form dialogs, which sit under the documents, record their steps
# through them.
MAIN_LOWERED = {
    "document/edits": ("below", "annots"),
    "document/edits/content": ("with", "command"),
    "document/edits/forms": ("with", "command"),
}

# Inside panekit/, bottom up: the engine (the only folder that includes litehtml), the framework's
# interfaces, the DOM query wrapper, the view in its window, the element behaviours pages name, the localisation
# applied to views, the host that runs them, and the views bound to data models.
PANEKIT_ORDER = ["common", "actions", "zip", "engine", "interfaces", "storage", "dom", "view", "behaviors", "localization", "host", "views"]

# Core folders whose own sub-folders are ordered too, bottom up.
SUB_ORDERS = {
    "objects": ["base", "model", "wrappers", "syntax", "filters", "crypt", "file", "write"],
    "document": [
        "tree",
        "save",
        "names",
        "files",
        "page_tree",
        "catalog",
        "actions",
        "labels",
        "info",
        "history",
        "outlines",
        "document",
        "pages",
    ],
    # Page text first: the table model holds text blocks and sees drawings through its wrappers; the
    # copy of selected text lays out tables of its own over page text.
    "analysis": ["text", "tables", "copy", "compare"],
}

# The folder READMEs that list a layer order: after the paragraph that starts "Its folders, bottom up",
# one indented line per folder ("    name/  what it holds"), kept true to the order here.
README_ORDERS = {"core/README.md": CORE_ORDER, "main/README.md": MAIN_ORDER, "panekit/README.md": PANEKIT_ORDER}
README_ORDER_START = "Its folders, bottom up"
README_ORDER_LINE = re.compile(r"^    (\w+)/(\s|$)")

SOURCE_SUFFIXES = (".h", ".hpp", ".hh", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Qt's headers: <QWidget>, <QtCore/QString>, <qglobal.h> and the like.
QT_HEADER = re.compile(r"^(Qt[A-Za-z]*/|Q[A-Z]\w*$|q[a-z]+\.h$)")
# litehtml's headers (its own folder is on the include path: <litehtml.h>, <el_text.h>); only the
# engine of panekit includes them.
LITEHTML_HEADER = re.compile(r"^(litehtml(\.h$|/)|el_\w+\.h$)")
# Libraries that may include Qt, and their headers that other libraries include, which may not.
QT_LIBRARIES = ("platform/ui", "platform/ui/testing")
QT_FREE_HEADERS = re.compile(r"^platform/ui/(include/.*|testing/[^/]*\.h)$")
# Test support libraries: only tests, fuzz/, bench/ and tools/ include them.
TEST_SUPPORT = ("testing", "platform/ui/testing")


def library_of(rel):
    """The library key of a repository-relative path, or None for folders outside the table."""
    if rel.startswith("platform/ui/testing/"):
        return "platform/ui/testing"
    if rel.startswith("platform/ui/"):
        return "platform/ui"
    if rel.startswith("addins/recastlink/workspace/"):
        return "addins/recastlink/workspace"
    for service in ("services/common", "services/recaster", "services/aidwarden"):
        if rel.startswith(service + "/"):
            return service
    if rel.startswith("services/servitor/"):
        return "services/servitor"
    top = rel.split("/", 1)[0]
    return top if top in LIBRARIES else None


def is_test(rel):
    return "/tests/" in "/" + rel


class Place:
    """Where a file sits: its library, its core layer (rank, sub-rank) and a name for messages."""

    def __init__(self, rel):
        self.rel = rel
        self.library = library_of(rel)
        self.test = is_test(rel)
        self.unknown = None  # a folder that the table does not place
        self.rank = None
        self.sub_rank = None
        self.ordered_folder = None  # the folder of main/ whose sub-folders the sub-rank counts in
        self.name = self.library or rel.split("/", 1)[0]
        if self.library == "main":
            self.place_in_main(rel.split("/"))
            return
        if self.library == "panekit":
            self.place_in_order(rel.split("/"), PANEKIT_ORDER)
            return
        if self.library != "core":
            return
        parts = rel.split("/")
        if len(parts) < 3:
            self.unknown = "core"
            return
        folder = parts[1]
        if folder not in CORE_ORDER:
            self.unknown = "core/" + folder
            return
        self.rank = CORE_ORDER.index(folder)
        self.name = "core/" + folder
        if folder == "content" and len(parts) > 3 and parts[2] in CONTENT_ABOVE_FONTS + CONTENT_WITH_FONTS:
            self.rank = CORE_ORDER.index("fonts") + (0.5 if parts[2] in CONTENT_ABOVE_FONTS else 0)
            self.name = "core/content/" + parts[2]
            return
        order = SUB_ORDERS.get(folder)
        if order is None:
            return
        sub = parts[2]
        if sub == "tests":
            return
        if len(parts) < 4 or sub not in order:  # an ordered folder keeps its files in sub-folders
            self.unknown = "core/%s/%s" % (folder, sub)
            return
        self.sub_rank = order.index(sub)
        self.name = "core/%s/%s" % (folder, sub)


    def place_in_main(self, parts):
        inside = "/".join(parts[1:-1])
        held = [folder for folder in MAIN_LOWERED if inside == folder or inside.startswith(folder + "/")]
        if held:
            folder = max(held, key=len)
            how, beside = MAIN_LOWERED[folder]
            self.rank = MAIN_ORDER.index(beside) - (0.5 if how == "below" else 0)
            self.name = "main/" + folder
            return
        self.place_in_order(parts, MAIN_ORDER)
        if self.rank is None or len(parts) < 4:
            return
        # The ordered folder: main/<folder>/ or main/<folder>/<folder>/, its sub-folders below it.
        depth = 2 if parts[1] in MAIN_SUB_ORDERS else 3
        folder = "/".join(parts[1:depth])
        order = MAIN_SUB_ORDERS.get(folder)
        if order is None:
            return
        sub = parts[depth]
        if sub == "tests":
            return
        placed = sub if sub in order else REST_OF_ORDER
        if len(parts) < depth + 2 or placed not in order:  # an ordered folder keeps its files in sub-folders
            self.unknown = "main/%s/%s" % (folder, sub)
            return
        self.sub_rank = order.index(placed)
        self.ordered_folder = folder
        self.name = "main/%s/%s" % (folder, sub)

    def place_in_order(self, parts, order):
        if len(parts) < 3 or parts[1] not in order:
            self.unknown = parts[0] if len(parts) < 3 else parts[0] + "/" + parts[1]
            return
        self.rank = order.index(parts[1])
        self.name = parts[0] + "/" + parts[1]


def core_allows(src, dst):
    """Whether core place `src` may include core place `dst` (non-test files)."""
    if dst.rank is None:
        return True
    if src.rank is None:
        return False
    if dst.rank != src.rank:
        return dst.rank < src.rank
    if dst.sub_rank is None or src.sub_rank is None:
        return True  # a folder without ordered sub-folders is one layer
    if dst.ordered_folder != src.ordered_folder:
        return True  # the sub-folders of two ordered folders of one layer
    return dst.sub_rank <= src.sub_rank


def check_include(src, dst, target):
    """Why including `dst` from `src` breaks the rules, or None."""
    if dst.library is None:
        return None
    if src.library is None:
        return None  # reported once per folder as having no place in the table
    if dst.test and dst.library != src.library:
        who = ("the tests of " if src.test else "") + src.name
        return "reaches the test headers of %s from %s" % (dst.library, who)
    if dst.test and not src.test:
        return "crosses from %s into test code" % src.name
    if dst.library in TEST_SUPPORT and not (src.test or src.library in TEST_SUPPORT + ("bench", "tools", "fuzz")):
        return "crosses from %s up to %s" % (src.name, dst.library)
    if dst.library != src.library:
        allowed = LIBRARIES[src.library]
        if "*" in allowed or dst.library in allowed or (src.test and dst.library in TEST_SUPPORT):
            return None
        return "crosses from %s up to %s" % (src.name, dst.name)
    if src.library not in ("core", "main", "panekit") or src.test:
        return None  # a test may include anything of its own library
    # A narrow interface that a higher folder implements may be included from below.
    if os.path.basename(target).endswith("_services.h"):
        return None
    if dst.unknown is not None or src.unknown is not None:
        return None
    if core_allows(src, dst):
        return None
    return "crosses from %s up to %s" % (src.name, dst.name)


def include_roots(files):
    """Folders that quoted and angled includes are looked up in, after the file's own folder."""
    roots = {""}
    for rel in files:
        parts = rel.split("/")
        if len(parts) > 2 and parts[1] == "include":
            roots.add(parts[0] + "/include")
        elif len(parts) > 3 and parts[:3] == ["platform", "ui", "include"]:
            roots.add("platform/ui/include")
    return sorted(roots)


def resolve(files, roots, rel, quoted, target):
    """The repository-relative path of an included file of ours, or None."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(rel), target))
    candidates += [os.path.join(r, target) for r in roots]
    # Library-internal headers, reached from the library's src/ and tests/ folders.
    library = "platform/ui" if rel.startswith("platform/ui/") else rel.split("/", 1)[0]
    candidates += [os.path.join(library, sub, target) for sub in ("src", "tests")]
    for path in candidates:
        path = os.path.normpath(path)
        if path in files:
            return path
    return None


def readme_order(path):
    """The folders that the README at `path` lists in the block after its order paragraph."""
    listed = []
    state = None  # None: before the paragraph; "paragraph", "gap" (blank lines), "block"
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            if state is None:
                if line.startswith(README_ORDER_START):
                    state = "paragraph"
                continue
            if state == "paragraph":
                if not line.strip():
                    state = "gap"
                continue
            match = README_ORDER_LINE.match(line)
            if match:
                listed.append(match.group(1))
                state = "block"
            elif state == "block" or line.strip():
                break
    return listed


def readme_problems(root):
    """A line for each folder README whose listed order is not the table's."""
    problems = []
    for rel, order in sorted(README_ORDERS.items()):
        path = os.path.join(root, rel)
        if not os.path.exists(path):
            continue
        listed = readme_order(path)
        if listed != order:
            problems.append("%s: lists its folders as [%s]; the layer table has [%s]"
                            % (rel, " ".join(listed), " ".join(order)))
    return problems


def source_files(root):
    return source_tree.source_files(root, SOURCE_SUFFIXES)


def main(argv):
    root = os.path.realpath(argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    sources = source_files(root)
    files = set(sources)
    roots = include_roots(sources)
    problems = []
    unplaced = set()
    count = 0
    for rel in sources:
        src = Place(rel)
        if src.library is None:
            unplaced.add(rel.split("/", 1)[0] if "/" in rel else ".")
            continue
        if src.unknown is not None and not src.test:
            unplaced.add(src.unknown)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as stream:
            for number, line in enumerate(stream, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                count += 1
                quoted, target = match.group(1) == '"', match.group(2)
                if not quoted and QT_HEADER.match(target) and src.library not in QT_LIBRARIES:
                    problems.append("%s:%d: include <%s> is Qt outside platform/ui" % (rel, number, target))
                    continue
                if not quoted and target.startswith("openssl/") and not rel.startswith("core/forms/signatures/"):
                    problems.append("%s:%d: include <%s> is OpenSSL outside core/forms/signatures" % (rel, number, target))
                    continue
                if not quoted and LITEHTML_HEADER.match(target) and not rel.startswith("panekit/engine/src/"):
                    problems.append("%s:%d: include <%s> is litehtml outside panekit/engine" % (rel, number, target))
                    continue
                if not quoted and QT_HEADER.match(target) and QT_FREE_HEADERS.match(rel):
                    problems.append("%s:%d: include <%s> is Qt in a public header of platform/ui" % (rel, number, target))
                    continue
                found = resolve(files, roots, rel, quoted, target)
                if found is None:
                    continue
                why = check_include(src, Place(found), target)
                if why:
                    problems.append('%s:%d: include "%s" %s' % (rel, number, target, why))
    for folder in sorted(unplaced):
        problems.append("%s: no place in the layer table of scripts/check-layers" % folder)
    problems += readme_problems(root)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print("check-layers: %d includes keep to the layer order" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

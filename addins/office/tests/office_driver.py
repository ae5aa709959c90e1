#!/usr/bin/python3
"""Drives the office suite with the add-in for the tests: starts soffice headless on a scratch
profile, makes documents, runs the add-in's commands the way its menu does and reports what it
saw as JSON on standard output. Run with the suite's own Python (python3-uno).

    office_driver.py RECASTLINK PROFILE_URL FOLDER SCENARIO

SCENARIO: convert:KIND or mail:KIND (KIND writer, calc, impress, draw or unsaved), toggle, states, stored,
interface.
"""
import ctypes
import json
import os
import subprocess
import sys
import time

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.frame import XStatusListener

CHECK_ITEMS = ("ChooseFileName", "OpenAfterConverting")


def prop(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


class Office:
    def __init__(self, profile):
        self.pipe = "kelo_office_test_%d" % os.getpid()
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
             "-env:UserInstallation=" + profile, "--accept=pipe,name=%s;urp;" % self.pipe],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                self.context = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise RuntimeError("the office suite did not start")
                time.sleep(0.2)
        self.smgr = self.context.ServiceManager
        self.desktop = self.smgr.createInstanceWithContext("com.sun.star.frame.Desktop", self.context)
        self.helper = self.smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", self.context)

    def new(self, factory):
        return self.desktop.loadComponentFromURL("private:factory/" + factory, "_blank", 0, (prop("Hidden", True),))

    def dispatch(self, document, command):
        result = self.helper.executeDispatch(document.getCurrentController().getFrame(), "vnd.kelo.pdf5:" + command,
                                             "", 0, ())
        # The helper hands back the whole result event of a notifying dispatch.
        result = getattr(result, "Result", result)
        return result if isinstance(result, bool) else None

    def end(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes with the office
        self.process.wait(120)


class StateWatch(unohelper.Base, XStatusListener):
    """The states the office's check items are shown."""

    def __init__(self):
        self.states = []

    def statusChanged(self, event):
        self.states.append(event.State if isinstance(event.State, bool) else None)

    def disposing(self, source):
        pass


def watch(office, document, command):
    url = uno.createUnoStruct("com.sun.star.util.URL")
    url.Complete = "vnd.kelo.pdf5:" + command
    _, url = office.smgr.createInstanceWithContext("com.sun.star.util.URLTransformer",
                                                   office.context).parseStrict(url)
    dispatch = document.getCurrentController().getFrame().queryDispatch(url, "", 0)
    state = StateWatch()
    if dispatch:
        dispatch.addStatusListener(state, url)
    return state


def printer(document):
    return next((p.Value for p in document.getPrinter() if p.Name == "Name"), "")


def store_options(library, applications, choose, show):
    lib = ctypes.CDLL(library)
    lib.SetApplicationName.argtypes = [ctypes.c_char_p]
    for application in applications:
        lib.SetApplicationName(application.encode())
        lib.SetChooseFile(ctypes.c_bool(choose))
        lib.SetShowResult(ctypes.c_bool(show))


def stored_options(library, application):
    lib = ctypes.CDLL(library)
    lib.SetApplicationName.argtypes = [ctypes.c_char_p]
    lib.GetChooseFile.restype = ctypes.c_bool
    lib.GetShowResult.restype = ctypes.c_bool
    lib.SetApplicationName(application.encode())
    return {"ChooseFileName": lib.GetChooseFile(), "OpenAfterConverting": lib.GetShowResult()}


def configuration(office, path):
    provider = office.smgr.createInstanceWithContext("com.sun.star.configuration.ConfigurationProvider",
                                                     office.context)
    return provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess",
                                                (prop("nodepath", path),))


def items(node):
    """(URL, title) of a menu's or bar's items, in their order."""
    return [[node.getByName(n).URL, getattr(node.getByName(n), "Title", "")] for n in sorted(node.getElementNames())]


def user_interface(office):
    """The add-in's menu, toolbar and tabbed-interface entries as the office has them configured."""
    addons = "/org.openoffice.Office.Addons/AddonUI/"
    menu = configuration(office, addons + "OfficeMenuBar/org.kelo.pdf5.office.menu")
    names = {}
    for module in ("Writer", "Calc", "Impress", "Draw"):
        states = configuration(office, "/org.openoffice.Office.UI.%sWindowState/UIElements/States" % module)
        names[module] = states.getByName("private:resource/toolbar/addon_org.kelo.pdf5.office.toolbar").UIName
    return {"menu": menu.Title, "menu items": items(menu.Submenu),
            "toolbar": items(configuration(office, addons + "OfficeToolBar/org.kelo.pdf5.office.toolbar")),
            "tab": items(configuration(office, addons + "OfficeNotebookBar/org.kelo.pdf5.office.notebookbar")),
            "toolbar names": names}


def make_document(office, folder, kind):
    """A document of one module, saved into the folder under its own name and opened again."""
    if kind == "unsaved":
        document = office.new("swriter")
        document.getText().setString("Draft of the tide table")
        return document.getTitle(), document
    if kind == "writer":
        name, document = "report.odt", office.new("swriter")
        document.getText().setString("Quarterly report of the harbour office")
    elif kind == "calc":
        name, document = "ledger.ods", office.new("scalc")
        sheets = document.getSheets()
        sheets.insertNewByName("Second", 1)
        sheets.insertNewByName("Third", 2)
        for index, words in enumerate(("First sheet wheat", "Second sheet barley", "Third sheet oats")):
            sheets.getByIndex(index).getCellByPosition(0, 0).setString(words)
    else:
        name, document = ("slides.odp", office.new("simpress")) if kind == "impress" else (
            "sketch.odg", office.new("sdraw"))
        pages = document.getDrawPages()
        while pages.getCount() < (12 if kind == "impress" else 2):
            pages.insertNewByIndex(pages.getCount() - 1)
        shape = document.createInstance("com.sun.star.drawing.TextShape")
        pages.getByIndex(0).add(shape)
        size = uno.createUnoStruct("com.sun.star.awt.Size")
        size.Width, size.Height = 12000, 2000
        shape.setSize(size)
        shape.setString("Lighthouse keeper notes")
    url = uno.systemPathToFileUrl(os.path.join(folder, name))
    document.storeToURL(url, ())
    document.close(True)
    document = office.desktop.loadComponentFromURL(url, "_blank", 0, (prop("Hidden", True),))
    if kind == "calc":
        # The second of the three sheets is the one shown.
        document.getCurrentController().setActiveSheet(document.getSheets().getByIndex(1))
    return name, document


def main():
    library, profile, folder, scenario = sys.argv[1:5]
    report = {}
    if scenario == "stored":
        for application in ("Word", "Excel", "PowerPoint", "Publisher"):
            report[application] = stored_options(library, application)
        print(json.dumps(report))
        return
    action, _, kind = scenario.partition(":")
    if action in ("convert", "mail"):
        store_options(library, ("Word", "Excel", "PowerPoint", "Publisher"), False, False)
    if action == "toggle":
        store_options(library, ("Word",), False, True)
    office = Office(profile)
    try:
        if action in ("convert", "mail"):
            name, document = make_document(office, folder, kind)
            earlier = os.environ.get("KELO_EARLIER_PRINTER")
            if earlier:
                document.setPrinter((prop("Name", earlier),))
            before = printer(document)
            done = office.dispatch(document, "ConvertAndMail" if action == "mail" else "Convert")
            report[name] = {"result": done, "before": before, "after": printer(document)}
        elif action == "interface":
            report = user_interface(office)
        elif action in ("toggle", "states"):
            document = office.new("swriter")
            watches = {command: watch(office, document, command) for command in CHECK_ITEMS}
            if action == "toggle":
                report["toggled"] = [office.dispatch(document, "ChooseFileName"),
                                     office.dispatch(document, "ChooseFileName"),
                                     office.dispatch(document, "OpenAfterConverting")]
            else:
                report["converted"] = office.dispatch(document, "Convert")
            report["shown"] = {command: w.states for command, w in watches.items()}
    finally:
        office.end()
    print(json.dumps(report))


if __name__ == "__main__":
    main()

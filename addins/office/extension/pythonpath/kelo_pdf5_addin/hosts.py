"""What differs between the office modules: the application name the options are stored under,
the name a document gets when it has none, and what of the document is printed."""
import os

import uno
from com.sun.star.beans import PropertyValue

from kelo_pdf5_addin.print_watch import PrintWatch

# The print server's queue of the virtual printer "Kelo PDF 5".
VIRTUAL_PRINTER_QUEUE = "Kelo_PDF_5"


def _property(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


def _printer_name(document):
    for item in document.getPrinter():
        if item.Name == "Name":
            return item.Value
    return ""


class Host:
    def __init__(self, application, default_name, service, extra_print_options):
        self.application = application
        self.default_name = default_name
        self.service = service
        self._extra_print_options = extra_print_options

    def file_name(self, document):
        """The file name with its extension; the title while the document is unsaved; else the
        module's default name."""
        name = ""
        try:
            url = document.getURL()
            name = os.path.basename(uno.fileUrlToSystemPath(url)) if url else document.getTitle()
        except Exception:
            name = ""
        return name or self.default_name

    def print_document(self, document):
        """Prints one uncollated copy on the virtual printer's queue and gives the document its
        earlier printer back, also when printing fails; true when the queue took the job."""
        earlier = _printer_name(document)
        watch = PrintWatch()
        try:
            document.setPrinter((_property("Name", VIRTUAL_PRINTER_QUEUE),))
            # An unknown printer is replaced by the default one without a word: never print there.
            if _printer_name(document) != VIRTUAL_PRINTER_QUEUE:
                return False
            document.addPrintJobListener(watch)
            try:
                options = [_property("Wait", True), _property("CopyCount", 1), _property("Collate", False)]
                document.print(tuple(options + self._extra_print_options(document)))
            finally:
                document.removePrintJobListener(watch)
            return watch.succeeded()
        except Exception:
            return False
        finally:
            try:
                document.setPrinter((_property("Name", earlier),))
            except Exception:
                pass


def _whole_document(document):
    return []


def _active_sheet(document):
    # The sheets selected in the view are the active one: only it is printed.
    return [_property("PrintContent", 1)]


def _all_slides(document):
    return [_property("Pages", "1-%d" % document.getDrawPages().getCount())]


# A presentation is a drawing as well: it is looked for first.
HOSTS = (
    Host("PowerPoint", "Microsoft Office PowerPoint Presentation", "com.sun.star.presentation.PresentationDocument",
         _all_slides),
    Host("Word", "Microsoft Office Word Document", "com.sun.star.text.TextDocument", _whole_document),
    Host("Excel", "Microsoft Office Excel Worksheet", "com.sun.star.sheet.SpreadsheetDocument", _active_sheet),
    Host("Publisher", "Microsoft Office Publisher Document", "com.sun.star.drawing.DrawingDocument", _whole_document),
)


def host_of(document):
    """The host whose module shows the document; None for any other kind."""
    try:
        for host in HOSTS:
            if document.supportsService(host.service):
                return host
    except Exception:
        pass
    return None

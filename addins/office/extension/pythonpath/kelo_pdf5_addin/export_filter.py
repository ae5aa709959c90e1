"""Writer's export filter "Kelo PDF 5 (*.pdf)": the document printed into a temporary file that
the conversion client hands to the virtual printer as a silent job, waiting (with the client's
bound) for the conversion's end; the engine's PDF becomes the saved file. A failed or timed-out
conversion fails the save, and the target is left as it was."""
import os
import shutil
import tempfile

import uno
import unohelper
from com.sun.star.beans import PropertyValue
from com.sun.star.document import XExporter, XFilter
from com.sun.star.lang import XInitialization, XServiceInfo

IMPLEMENTATION_NAME = "org.kelo.pdf5.office.ExportFilter"
SERVICE_NAMES = ("com.sun.star.document.ExportFilter",)


def _property(name, value):
    item = PropertyValue()
    item.Name = name
    item.Value = value
    return item


class ExportFilter(unohelper.Base, XFilter, XExporter, XInitialization, XServiceInfo):
    # Gives the process's conversion client; set by the component, which loads it on first use.
    client_factory = None

    def __init__(self, component_context):
        self._document = None

    def initialize(self, arguments):
        pass

    def setSourceDocument(self, document):
        self._document = document

    def filter(self, descriptor):
        values = {p.Name: p.Value for p in descriptor}
        stream = values.get("OutputStream")
        if not self._document or not stream or not self.client_factory:
            return False
        # The engine writes into a folder of this save's own; the suite puts the PDF in place of
        # the target from the stream only when the save succeeds.
        folder = tempfile.mkdtemp(prefix="kelo-pdf-5-export-")
        printed, converted = os.path.join(folder, "printed.pdf"), os.path.join(folder, "converted.pdf")
        try:
            self._document.print((_property("FileName", printed), _property("Wait", True),
                                  _property("CopyCount", 1), _property("Collate", False)))
            if not os.path.isfile(printed) or os.path.getsize(printed) == 0:
                return False
            if not self.client_factory().convert_file(printed, converted):
                return False
            with open(converted, "rb") as result:
                while True:
                    chunk = result.read(1 << 20)
                    if not chunk:
                        break
                    stream.writeBytes(uno.ByteSequence(chunk))
            stream.flush()
            return True
        except Exception:
            return False
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def cancel(self):
        pass

    def getImplementationName(self):
        return IMPLEMENTATION_NAME

    def supportsService(self, name):
        return name in SERVICE_NAMES

    def getSupportedServiceNames(self):
        return SERVICE_NAMES

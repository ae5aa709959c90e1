"""The conversion service's client as the add-in reaches it: the functions of libRecastlink.

The library keeps one options record for the process, named by SetApplicationName; its setters
store the record through the service at once.
"""
import ctypes
import os

PRINT_FUNCTION = ctypes.CFUNCTYPE(ctypes.c_bool)


class RecastlinkClient:
    def __init__(self, library_path):
        lib = ctypes.CDLL(library_path)
        lib.SetApplicationName.argtypes = [ctypes.c_char_p]
        lib.SetApplicationName.restype = None
        lib.Convert.argtypes = [ctypes.c_char_p, ctypes.c_bool, PRINT_FUNCTION]
        lib.Convert.restype = None
        lib.ConvertFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        lib.ConvertFile.restype = ctypes.c_bool
        for name in ("GetShowResult", "GetChooseFile"):
            getattr(lib, name).argtypes = []
            getattr(lib, name).restype = ctypes.c_bool
        for name in ("SetShowResult", "SetChooseFile"):
            getattr(lib, name).argtypes = [ctypes.c_bool]
            getattr(lib, name).restype = ctypes.c_bool
        self._lib = lib

    def set_application_name(self, name):
        self._lib.SetApplicationName(name.encode("utf-8"))

    def show_result(self):
        return bool(self._lib.GetShowResult())

    def choose_file(self):
        return bool(self._lib.GetChooseFile())

    def set_show_result(self, value):
        return bool(self._lib.SetShowResult(bool(value)))

    def set_choose_file(self, value):
        return bool(self._lib.SetChooseFile(bool(value)))

    def convert(self, output_file, send_mail, print_document):
        """Queues a job for output_file and prints; true only when the print step ran and
        succeeded. The library withdraws the job when it did not."""
        outcome = []

        def print_once():
            try:
                printed = bool(print_document())
            except Exception:
                printed = False
            outcome.append(printed)
            return printed

        callback = PRINT_FUNCTION(print_once)
        self._lib.Convert(output_file.encode("utf-8"), bool(send_mail), callback)
        # Without the service the job is never queued and the print step never runs.
        return outcome == [True]

    def convert_file(self, document_path, output_file):
        """Queues a silent job for output_file, has the client print the document (a PDF or
        PostScript file goes to the virtual printer as it is) and waits, with the client's bound,
        for the conversion's end; true when it succeeded."""
        return bool(self._lib.ConvertFile(os.fsencode(document_path), output_file.encode("utf-8")))


class MissingClient:
    """Stands in for a library that cannot be loaded: the options keep their defaults (both on),
    nothing is stored and every conversion fails, as without the service."""

    def set_application_name(self, name):
        pass

    def show_result(self):
        return True

    def choose_file(self):
        return True

    def set_show_result(self, value):
        return False

    def set_choose_file(self, value):
        return False

    def convert(self, output_file, send_mail, print_document):
        return False

    def convert_file(self, document_path, output_file):
        return False

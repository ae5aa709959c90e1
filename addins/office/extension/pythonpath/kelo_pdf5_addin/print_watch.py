"""What the office reports of one print job: whether it reached the printer's queue."""
import unohelper
from com.sun.star.view import XPrintJobListener

SPOOLED = ("JOB_SPOOLED", "JOB_COMPLETED")
FAILED = ("JOB_ABORTED", "JOB_FAILED", "JOB_SPOOLING_FAILED")


class PrintWatch(unohelper.Base, XPrintJobListener):
    def __init__(self):
        self._states = []

    def printJobEvent(self, event):
        # The states by name: the bridge's enum values are not hashable.
        self._states.append(event.State.value)

    def disposing(self, source):
        pass

    def succeeded(self):
        return any(s in SPOOLED for s in self._states) and not any(s in FAILED for s in self._states)

"""The Kelo PDF 5 commands of Writer, Calc, Impress and Draw: the protocol handler of
"vnd.kelo.pdf5:" behind the add-in's menu and toolbar.

    vnd.kelo.pdf5:Convert               converts the document of the frame to PDF
    vnd.kelo.pdf5:ConvertAndMail        the same, and mails the PDF
    vnd.kelo.pdf5:ChooseFileName        inverts "Prompt to pdf file name" (a check item)
    vnd.kelo.pdf5:OpenAfterConverting   inverts "Show pdf after conversion" (a check item)

and Writer's export filter "Kelo PDF 5 (*.pdf)".
"""
import unohelper
from com.sun.star.frame import DispatchResultEvent, FeatureStateEvent, XDispatchProvider, XNotifyingDispatch
from com.sun.star.frame import XTerminateListener
from com.sun.star.frame.DispatchResultState import FAILURE, SUCCESS
from com.sun.star.lang import XInitialization, XServiceInfo

from kelo_pdf5_addin import export_filter, hosts, location
from kelo_pdf5_addin.add_in_context import AddInContext
from kelo_pdf5_addin.export_filter import ExportFilter
from kelo_pdf5_addin.recastlink_client import MissingClient, RecastlinkClient

IMPLEMENTATION_NAME = "org.kelo.pdf5.office.Commands"
SERVICE_NAMES = ("com.sun.star.frame.ProtocolHandler",)
PROTOCOL = "vnd.kelo.pdf5:"
CONVERT, CONVERT_AND_MAIL = "Convert", "ConvertAndMail"
CHOOSE_FILE_NAME, OPEN_AFTER_CONVERTING = "ChooseFileName", "OpenAfterConverting"
COMMANDS = (CONVERT, CONVERT_AND_MAIL, CHOOSE_FILE_NAME, OPEN_AFTER_CONVERTING)

_context = None  # the office process's one add-in context
_client = None  # the conversion client, loaded on first use
_status_listeners = []  # [listener, url, application] of every frame, for the check items


class _OfficeEnd(unohelper.Base, XTerminateListener):
    """Stores the options when the office ends."""

    def queryTermination(self, event):
        pass

    def notifyTermination(self, event):
        if _context:
            _context.shutdown()

    def disposing(self, source):
        pass


def _recastlink():
    global _client
    if _client is None:
        try:
            _client = RecastlinkClient(location.RECASTLINK_LIBRARY)
        except OSError:
            _client = MissingClient()
    return _client


ExportFilter.client_factory = staticmethod(_recastlink)


def _add_in_context(component_context):
    global _context
    if _context is None:
        _context = AddInContext(_recastlink())
        desktop = component_context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop",
                                                                             component_context)
        desktop.addTerminateListener(_OfficeEnd())
    return _context


def _state(url, application):
    event = FeatureStateEvent()
    event.FeatureURL = url
    event.IsEnabled = _context is not None and _context.options(application) is not None
    event.Requery = False
    options = _context.options(application) if _context else None
    if options and url.Path == CHOOSE_FILE_NAME:
        event.State = options.choose_file_name
    elif options and url.Path == OPEN_AFTER_CONVERTING:
        event.State = options.open_after_converting
    return event


class Commands(unohelper.Base, XDispatchProvider, XNotifyingDispatch, XInitialization, XServiceInfo):
    def __init__(self, component_context):
        self._component_context = component_context
        self._frame = None

    # The frame's document and its module, once the frame shows one.
    def _document(self):
        try:
            return self._frame.getController().getModel()
        except Exception:
            return None

    def _host(self):
        document = self._document()
        return hosts.host_of(document) if document is not None else None

    def initialize(self, arguments):
        if arguments:
            self._frame = arguments[0]
        host = self._host()
        if host:
            _add_in_context(self._component_context).initialize(host.application)

    def queryDispatch(self, url, target_frame_name, search_flags):
        if url.Protocol == PROTOCOL and url.Path in COMMANDS and self._host():
            return self
        return None

    def queryDispatches(self, requests):
        return tuple(self.queryDispatch(r.FeatureURL, r.FrameName, r.SearchFlags) for r in requests)

    def dispatch(self, url, arguments):
        self._run(url)

    def dispatchWithNotification(self, url, arguments, listener):
        done = self._run(url)
        if listener:
            event = DispatchResultEvent()
            event.Source = self
            event.State = SUCCESS if done else FAILURE
            event.Result = done
            listener.dispatchFinished(event)

    def addStatusListener(self, listener, url):
        host = self._host()
        if not host:
            return
        _add_in_context(self._component_context).initialize(host.application)
        _status_listeners.append([listener, url, host.application])
        listener.statusChanged(_state(url, host.application))

    def removeStatusListener(self, listener, url):
        _status_listeners[:] = [e for e in _status_listeners if not (e[0] == listener and e[1].Complete == url.Complete)]

    def _run(self, url):
        host, document = self._host(), self._document()
        if not host or url.Protocol != PROTOCOL:
            return False
        context = _add_in_context(self._component_context)
        context.initialize(host.application)
        if url.Path in (CONVERT, CONVERT_AND_MAIL):
            return context.convert(host.application, lambda: host.file_name(document),
                                   lambda: host.print_document(document), url.Path == CONVERT_AND_MAIL)
        if url.Path not in (CHOOSE_FILE_NAME, OPEN_AFTER_CONVERTING) or context.options(host.application) is None:
            return False
        if url.Path == CHOOSE_FILE_NAME:
            context.toggle_choose_file_name(host.application)
        else:
            context.toggle_open_after_converting(host.application)
        # Every window of the module shows the new state.
        for listener, watched, application in list(_status_listeners):
            if application == host.application and watched.Path == url.Path:
                try:
                    listener.statusChanged(_state(watched, application))
                except Exception:
                    _status_listeners[:] = [e for e in _status_listeners if e[0] != listener]
        return True

    def getImplementationName(self):
        return IMPLEMENTATION_NAME

    def supportsService(self, name):
        return name in SERVICE_NAMES

    def getSupportedServiceNames(self):
        return SERVICE_NAMES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(Commands, IMPLEMENTATION_NAME, SERVICE_NAMES)
g_ImplementationHelper.addImplementation(ExportFilter, export_filter.IMPLEMENTATION_NAME,
                                         export_filter.SERVICE_NAMES)

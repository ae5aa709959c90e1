"""The add-in's context, one per office process: the options of each module's application,
loaded at its first document window and stored when the office ends, and the two commands."""


class Options:
    def __init__(self, open_after_converting, choose_file_name):
        self.open_after_converting = open_after_converting
        self.choose_file_name = choose_file_name


class AddInContext:
    def __init__(self, client):
        self._client = client
        self._options = {}  # application name -> Options
        self._current = None  # the application whose record the client holds
        self._shut_down = False

    def initialize(self, application):
        """Loads the stored options of the application the first time one of its windows asks;
        without the service the defaults (both on) stay."""
        if self._shut_down or application in self._options:
            return
        self._select(application, reload=True)
        self._options[application] = Options(self._client.show_result(), self._client.choose_file())

    def options(self, application):
        return None if self._shut_down else self._options.get(application)

    def toggle_choose_file_name(self, application):
        options = self.options(application)
        if options:
            options.choose_file_name = not options.choose_file_name

    def toggle_open_after_converting(self, application):
        options = self.options(application)
        if options:
            options.open_after_converting = not options.open_after_converting

    def convert(self, application, file_name, print_document, mail):
        """Queues a job named after the document and prints it; false when the context is shut
        down, the service is missing or the print failed. Never raises."""
        options = self.options(application)
        if options is None:
            return False
        try:
            self._select(application)
            self._store(options)
            return self._client.convert(file_name(), mail, print_document)
        except Exception:
            return False

    def shutdown(self):
        """Stores every application's options; afterwards the commands do nothing."""
        if self._shut_down:
            return
        self._shut_down = True
        for application, options in self._options.items():
            try:
                self._select(application, reload=True)
                self._store(options)
            except Exception:
                pass
        self._options.clear()

    def _select(self, application, reload=False):
        if reload or self._current != application:
            self._client.set_application_name(application)
            self._current = application

    def _store(self, options):
        # The client's record is what a conversion uses; its setters store it as they set it.
        if self._client.choose_file() != options.choose_file_name:
            self._client.set_choose_file(options.choose_file_name)
        if self._client.show_result() != options.open_after_converting:
            self._client.set_show_result(options.open_after_converting)

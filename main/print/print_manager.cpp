/*
 * Takes a print job from the dialog to its outcome, with the drawing on a worker thread and the
 * progress window modal on the calling one. Print() collects the settings, and a file name if
 * needed, then passes them to the overload that opens the sheets and wires worker, window and job
 * together. The worker waits for the window's event, runs the page loop and posts the close
 * request that ends the modal loop. The outcome is read after the worker has been stopped.
 */
#include "main/print/print_manager.h"

#include <atomic>
#include <utility>

#include "core/document/document/document.h"
#include "core/objects/base/thread.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/progress/worker_progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/print/print_dialog.h"
#include "main/print/print_job.h"
#include "main/print/print_spooler.h"
#include "main/print/spool_print_sheets.h"
#include "platform/event.h"
#include "platform/ui/dialog.h"
#include "platform/ui/modal.h"

namespace Printing {

namespace {

// The job's pages on a thread of their own, its outcome kept for the GUI thread. The job and the
// progress window are given before the start.
class PrintWorkerThread : public Core::Thread {
 public:
  explicit PrintWorkerThread(Platform::Event& ready) : ready_(ready) {}
  // Stops the thread while the members Run uses still exist; in the base destructor they would
  // already be gone.
  ~PrintWorkerThread() override { Stop(); }

  PrintJob* job = nullptr;
  Dialogs::ProgressDialog* dialog = nullptr;
  // A run that never reaches the page loop counts as stopped, which Print does not report as a
  // failure.
  PrintJob::Outcome outcome = PrintJob::Outcome::Stopped;

 protected:
  std::uint32_t Run() override {
    // The title and the close request below need the window, so nothing touches it before the
    // event is set.
    ready_.Wait(Platform::Wait::Infinite);
    dialog->SetTitle(Dialogs::DialogShortText(L"IDS_PRINTING", L"Printing"));
    outcome = job->PrintPages([this] { return StopRequested(); });
    dialog->PostCloseRequest();
    return 0;
  }

 private:
  Platform::Event& ready_;
};

}  // namespace

PrintManager::PrintManager(Source source, std::shared_ptr<PrintSpooler> spooler)
    : source_(std::move(source)), spooler_(spooler ? std::move(spooler) : PrintSpooler::Cups()) {}

bool PrintManager::Print() {
  if (!source_.document) return false;
  // A printer list that cannot be read is treated as an empty one.
  PrintDialog dialog({source_.document->GetPageCount(), source_.currentPage, source_.document, source_.label},
                     Platform::PrintServer::Destinations().value_or(std::vector<Platform::PrintServer::Destination>{}),
                     source_.owner);
  // Cancelling here or in the save dialog returns true, because false makes the caller report a
  // failed job.
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok) return true;
  PrintSettings settings = dialog.Settings();
  if (settings.toFile) {
    settings.file = ChooseFile(source_.owner);
    if (settings.file.empty()) return true;
  }
  return Print(settings);
}

std::filesystem::path PrintManager::ChooseFile(Platform::Ui::Window* owner) {
  Platform::Ui::FileDialogRequest request;
  request.save = true;
  request.title = Dialogs::DialogText(L"IDS_PRINT_TO_FILE", L"Print to File");
  // The printer device writes PDF.
  request.fileName = L"Output.pdf";
  request.filters = {{L"PDF Files (*.pdf)", L"*.pdf"}, {L"All Files (*.*)", L"*"}};
  const Platform::Ui::FileDialogResult chosen = Platform::Ui::Modal::FileDialog(request, owner);
  if (!chosen.accepted || chosen.paths.empty()) return {};
  return chosen.paths.front();
}

bool PrintManager::Print(const PrintSettings& settings) {
  if (!source_.document) return false;
  std::unique_ptr<SpoolPrintSheets> sheets;
  if (settings.toFile) {
    sheets = SpoolPrintSheets::ToFile(settings.file, kPrinterDpi);
  } else {
    Platform::PrintServer::JobOptions options;
    // Copies and collation are left to the print server; the page loop draws each list entry once.
    options.copies = settings.copies;
    options.collate = settings.collate;
    options.media = settings.paper;
    options.landscape = settings.landscape;
    options.monochrome = settings.black;
    sheets = SpoolPrintSheets::ToPrinter(spooler_, settings.printer, source_.title, options, kPrinterDpi);
  }
  if (!sheets) return false;
  Platform::Event ready(true);
  PrintWorkerThread worker(ready);
  Dialogs::ProgressDialog dialog(&worker, &ready, true, source_.owner);
  PrintJob::Hooks hooks;
  hooks.percent = &dialog;
  hooks.label = source_.label;
  hooks.progressText = [&dialog](const std::wstring& text) { dialog.SetProgressText(text); };
  // Without permissions the hook stays unset, which the job takes as high quality allowed.
  if (Command::DocumentPermissions* permissions = source_.permissions) {
    hooks.highQuality = [permissions] { return permissions->IsAllowed(Command::Permission::kHighQualityPrint, true); };
  }
  PrintJob job(*source_.document, settings, *sheets, hooks);
  worker.job = &job;
  worker.dialog = &dialog;
  if (!worker.Start()) return false;
  // Esc ends the window without stopping the worker: it stops the job as Stop does.
  dialog.DoModal();
  // Must come before the return: job, hooks and dialog are declared after the worker and so are
  // destroyed before it, while its thread uses them.
  worker.Stop();
  return worker.outcome != PrintJob::Outcome::Failed;
}

}  // namespace Printing

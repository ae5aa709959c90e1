#include "main/print/print_manager.h"

#include <atomic>
#include <utility>

#include "core/objects/base/thread.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/dialogs/progress/worker_progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "main/print/print_job.h"
#include "main/print/print_spooler.h"
#include "main/print/spool_print_sheets.h"
#include "platform/event.h"
#include "platform/ui/dialog.h"

namespace Printing {

namespace {

// The job's pages on a thread of their own, its outcome kept for the GUI thread. The job and the
// progress window are given before the start.
class PrintWorkerThread : public Core::Thread {
 public:
  explicit PrintWorkerThread(Platform::Event& ready) : ready_(ready) {}
  ~PrintWorkerThread() override { Stop(); }

  PrintJob* job = nullptr;
  Dialogs::ProgressDialog* dialog = nullptr;
  PrintJob::Outcome outcome = PrintJob::Outcome::Stopped;

 protected:
  std::uint32_t Run() override {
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

bool PrintManager::Print(const PrintSettings& settings) {
  if (!source_.document) return false;
  std::unique_ptr<SpoolPrintSheets> sheets;
  if (settings.toFile) {
    sheets = SpoolPrintSheets::ToFile(settings.file, kPrinterDpi);
  } else {
    Platform::PrintServer::JobOptions options;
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
  if (Command::DocumentPermissions* permissions = source_.permissions) {
    hooks.highQuality = [permissions] { return permissions->IsAllowed(Command::Permission::kHighQualityPrint, true); };
  }
  PrintJob job(*source_.document, settings, *sheets, hooks);
  worker.job = &job;
  worker.dialog = &dialog;
  if (!worker.Start()) return false;
  // Esc ends the window without stopping the worker: it stops the job as Stop does.
  dialog.DoModal();
  worker.Stop();
  return worker.outcome != PrintJob::Outcome::Failed;
}

}  // namespace Printing

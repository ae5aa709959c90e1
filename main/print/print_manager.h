#pragma once
// One print job of an open document, from the GUI thread: the sheets opened (a job on the print
// server, or the chosen file), the pages drawn by a worker while the progress window shows how far
// it got, then the job delivered. Stop and Esc in the progress window abandon the job: the server's
// job is cancelled, a chosen file stays as it was, and nothing is reported. Nothing outlives the
// job: no setting is stored and the document is not changed.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "main/print/print_settings.h"

namespace Command {
class DocumentPermissions;
}
namespace Core {
class Document;
}
namespace Platform::Ui {
class Window;
}

namespace Printing {

class PrintSpooler;

class PrintManager {
 public:
  // The resolution the sheets are drawn at.
  static constexpr float kPrinterDpi = 300.0f;

  struct Source {
    Core::Document* document = nullptr;
    // The job's name on the print server.
    std::string title;
    // Asked for high-quality printing, with its notice; null allows it.
    Command::DocumentPermissions* permissions = nullptr;
    std::function<std::wstring(int)> label;
    int currentPage = 0;  // 0-based
    Platform::Ui::Window* owner = nullptr;
  };

  explicit PrintManager(Source source, std::shared_ptr<PrintSpooler> spooler = nullptr);

  // The print dialog, then the job; true when printed, cancelled or stopped by the user, false
  // when the job failed (the caller reports it).
  bool Print();
  // Where a job printed to a file goes: a save dialog; empty when it was cancelled.
  static std::filesystem::path ChooseFile(Platform::Ui::Window* owner);

  // Prints with the choices made; true when printed or stopped by the user, false when the job
  // failed (the caller reports it).
  bool Print(const PrintSettings& settings);

 private:
  Source source_;
  std::shared_ptr<PrintSpooler> spooler_;
};

}  // namespace Printing

#include <optional>

#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "main/convert/import/comic_to_pdf_job.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"
#include "platform/module_path.h"

namespace Converter::Import {

bool ConvertComicBookToPdf(const std::filesystem::path& source, const std::filesystem::path& target) {
  const std::optional<std::filesystem::path> program = Platform::ExecutablePath();
  std::filesystem::path temporary;
  try {
    temporary = Core::PDFCore::GetTempDirectory();
  } catch (...) {
    Core::LogCaught("main/convert", "no temporary folder for a comic book's conversion");
    return false;
  }
  const std::filesystem::path templatePath =
      program ? program->parent_path() / "Templates" / "Empty.template" : std::filesystem::path();
  ComicToPdfJob job(source, target, templatePath, temporary);
  ObserverGUI::Controls::ProgressDialog dialog(&job, &job);
  dialog.SetText(
      Dialogs::DialogText(L"IDS_CONVERT_FROM_COMICBOOK", L"Converting from ComicBook document. Please wait..."));
  dialog.AddActionHandler([&job] { job.Start(); });
  dialog.DoModal();
  // The dialog closes once the job is done; a job still running after a closed window is
  // stopped and joined by the destructor.
  dialog.Detach();
  return job.IsDone() && job.IsConverted();
}

}  // namespace Converter::Import

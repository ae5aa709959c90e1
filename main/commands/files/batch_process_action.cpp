#include "main/commands/files/batch_process_action.h"

#include "core/objects/base/caught_exception.h"
#include "core/objects/base/pdf_core.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/file_open_port.h"
#include "main/convert/import/convert_file_to_pdf.h"
#include "main/dialogs/convert/batch_dialog.h"
#include "main/dialogs/convert/batch_dialog_view.h"
#include "main/dialogs/progress/progress_dialog.h"
#include "main/dialogs/skin/dialog_text.h"

namespace Commands {

void BatchProcessAction::Execute(const Command::ActionParams&) {
  std::filesystem::path temporary;
  try {
    temporary = Core::PDFCore::GetTempDirectory();
  } catch (...) {
    Core::LogCaught("main/commands", "no temporary folder for the batch conversion");
    return;
  }
  Dialogs::BatchPrompts prompts = Dialogs::BatchPrompts::Program();
  prompts.convert = Converter::Import::ConvertFileToPdfHere;
  Dialogs::BatchDialog batch(std::move(prompts), temporary);
  {
    Dialogs::BatchDialogView view(batch, Dialogs::SkinDialog::MainWindow());
    if (view.DoModal() != Platform::Ui::DialogResult::Ok) return;
  }
  ObserverGUI::Controls::ProgressDialog progress(&batch, &batch);
  progress.SetText(Dialogs::DialogText(L"IDD_BATCH_DLG", L"Batch Convert to PDF"));
  progress.AddActionHandler([&batch] { batch.StartConversionThread(); });
  progress.DoModal();
  // The dialog closes once the batch is done, so nothing waits here for a question it asks.
  batch.Join();
  progress.Detach();
  if (Command::FileOpenPort* files = Command::GetFileOpenManager())
    batch.OpenConvertedFiles([files](const std::filesystem::path& path) { files->OpenPath(path); });
}

void BatchProcessAction::Update(const Command::ActionParams&) {
  SetEnabled(Command::HasMainFrame() && !Command::IsHiddenMode());
}

}  // namespace Commands

/*
 * Lets the user pick an FDF file and reads it into the active form. Permission is settled before
 * the file dialog opens, and the inherited closing step runs only after a successful read, because
 * it drops the undo history.
 */
#include "main/commands/forms/form_import_action.h"

#include <filesystem>

#include "core/forms/exchange/fdf_document.h"
#include "core/forms/exchange/form_data_import.h"
#include "core/forms/fields/acro_form.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_document_port.h"
#include "main/commands/table/active_document.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "platform/ui/modal.h"

namespace Commands {

FormImportAction::FormImportAction() { SubscribeTo({CommandId::kSaveFile}); }

void FormImportAction::Execute(const Command::ActionParams& params) {
  Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
  if (!view) return;
  if (!FillingAllowed()) {
    Refresh(params);
    return;
  }
  if (!LoadedActiveDocument()) return;
  Platform::Ui::FileDialogRequest request;
  request.title = Text("ID_FORM_DATA_IMPORT_SAVE", L"Import Form Data");
  request.filters = {{L"FDF Files", L"*.fdf"}};
  const Platform::Ui::FileDialogResult result =
      Platform::Ui::Modal::FileDialog(request, Dialogs::SkinDialog::MainWindow());
  std::error_code error;
  // A typed name may not exist or may be a folder; both are passed over, and the error code keeps
  // the check from throwing.
  if (result.accepted && !result.paths.empty() && std::filesystem::is_regular_file(result.paths.front(), error)) {
    const std::filesystem::path& path = result.paths.front();
    Core::AcroForm* form = LoadedForm(*view);
    // A file that holds no form data changes nothing, the history included.
    const bool read = form ? Core::FormDataImport::Import(path, *form) : Core::FdfDocument::Open(path).has_value();
    if (read) EndUnrecordedChange(*view);
  }
  // Reached after a cancelled dialog or an unreadable file as well.
  ClearProperties();
}

void FormImportAction::Update(const Command::ActionParams&) {
  Command::ViewDocumentPort* view = ActiveViewOrDisable<Command::ViewDocumentPort>();
  if (!view) return;
  // Enabling asks about changing contents, while `Execute` asks about filling forms.
  SetEnabled(HasFields(*view) && ChangingOffered());
}

}  // namespace Commands

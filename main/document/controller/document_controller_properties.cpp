// The document properties dialog over the controller's document.

#include "main/command/actions/frame_accessors.h"
#include "main/command/application_port.h"
#include "main/command/permissions/permission.h"
#include "main/command/settings/page_setup_preferences.h"
#include "main/dialogs/document/document_properties_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_window.h"
#include "main/document/files/pdf_document.h"

namespace Documents {

// Runs the properties dialog and records its outcome. A refused permission does not end the
// method; it just opens the dialog with editable false.
void DocumentController::ShowProperties() {
  PDFDocument* document = GetDocument();
  if (!document || !IsLoaded()) return;
  // A refusal is told first; the dialog then only shows.
  const bool editable = permissions_.IsAllowed(Command::Permission::kModifyProperties, true);
  const Command::ApplicationPort* application = Command::GetApplication();
  // Without an application object the unit falls back to the preferences' default, so the dialog
  // can open either way.
  const int unit = application ? application->GetDefaultPageSize().unit : Command::PageSetupPreferences::kDefaultUnit;
  Dialogs::DocumentPropertiesDialog dialog(editable, *document, document->GetTitle(), unit,
                                           Dialogs::SkinDialog::MainWindow());
  // OK alone is not enough: unless the dialog also reports something applied, the document keeps
  // its modified state and the window title is left alone.
  if (dialog.DoModal() != Platform::Ui::DialogResult::Ok || !dialog.Applied()) return;
  document->SetModifiedFlag(true);
  if (window) window->RefreshTitle();
}

}  // namespace Documents

/*
 * Gives the form-data commands their shared steps: finding the form, asking for permission,
 * closing a change and looking up text. Each helper reads the active view, document or controller
 * anew and copes with a missing one, so nothing is kept between calls. A command checks permission
 * first, changes the form next and calls `EndUnrecordedChange` last.
 */
#include "main/commands/forms/form_data_action.h"

#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "main/command/document_controller_port.h"
#include "main/command/localization_port.h"
#include "main/command/permissions/document_permissions.h"
#include "main/command/permissions/permission.h"
#include "main/command/view_document_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/active_document.h"
#include "main/document/controller/document_controller.h"
#include "main/document/edits/forms/form_edits.h"

namespace Commands {

// Null while the document is still loading, without a core document, or when its form is not a
// `Core::AcroForm`.
Core::AcroForm* FormDataAction::LoadedForm(Command::ViewDocumentPort& view) {
  if (!LoadedActiveDocument()) return nullptr;
  Core::Document* document = view.GetCoreDocument();
  return document ? dynamic_cast<Core::AcroForm*>(document->GetAcroForm()) : nullptr;
}

bool FormDataAction::HasFields(Command::ViewDocumentPort& view) {
  const Core::AcroForm* form = LoadedForm(view);
  return form && !form->GetFields().empty();
}

// No permissions object counts as allowed. `ChangingOffered` follows the same rule but asks about
// another permission, kModifyContents.
bool FormDataAction::FillingAllowed() {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsAllowed(Command::Permission::kFillForms, true);
}

bool FormDataAction::ChangingOffered() {
  Command::DocumentPermissions* permissions = Command::GetActiveDocumentPermissions();
  return !permissions || permissions->IsOffered(Command::Permission::kModifyContents);
}

void FormDataAction::EndUnrecordedChange(Command::ViewDocumentPort& view) {
  // The program's controller tells every view of the document that its fields changed.
  auto* controller = dynamic_cast<Documents::DocumentController*>(Command::GetActiveDocumentController());
  // The history is dropped before the document is marked as modified. Without the program's
  // controller, `FormEdits` gets a null refresh and the active view's annotations are invalidated
  // below instead.
  if (Core::Document* document = view.GetCoreDocument()) {
    Documents::Edits::FormEdits(*document, controller ? controller->AnnotationsRefresh(false) : nullptr).Forget();
    document->OnModified();
  }
  if (auto* navigation = Command::GetActiveView<Command::ViewNavigationPort>()) {
    if (!controller) navigation->InvalidateAnnotations();
    navigation->Invalidate();
  }
}

void FormDataAction::ClearProperties() {
  if (Command::DocumentControllerPort* controller = Command::GetActiveDocumentController())
    controller->ClearPropertiesView();
}

// A lookup that returns the key itself counts as missing: "IDS_EXPORT_FROM" coming back unchanged
// gives the fallback. The key is widened character by character for that comparison, which suits
// plain ASCII keys.
std::wstring FormDataAction::Text(std::string_view key, const wchar_t* fallback) {
  Command::LocalizationPort* localization = Command::GetLocalization();
  std::wstring text = localization ? localization->GetString(key) : std::wstring();
  return text.empty() || text == std::wstring(key.begin(), key.end()) ? fallback : text;
}

}  // namespace Commands

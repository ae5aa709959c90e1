/*
 * Opens the calculation order dialog for the active document and refreshes the save command
 * afterwards. The command is enabled only when the form already lists calculated fields, so there
 * is an order to arrange.
 */
#include "main/commands/forms/set_calculation_order_action.h"

#include "core/document/document/document.h"
#include "core/forms/fields/acro_form.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/command/view_document_port.h"
#include "main/commands/table/active_document.h"
#include "main/dialogs/forms/calculation_order_dialog.h"

namespace Commands {

SetCalculationOrderAction::SetCalculationOrderAction() { SubscribeTo({CommandId::kSaveFile}); }

void SetCalculationOrderAction::Execute(const Command::ActionParams& params) {
  Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
  if (!view) return;
  // Null until the document has loaded; the dialog is still built and run with that null.
  Core::Document* document = LoadedActiveDocument() ? view->GetCoreDocument() : nullptr;
  Dialogs::CalculationOrderDialog dialog(document);
  // OK and Cancel alike: the save command shows whether the order changed.
  if (dialog.DoModal() != 0) Command::ActionRegistry::Refresh(CommandId::kSaveFile);
  Refresh(params);
}

void SetCalculationOrderAction::Update(const Command::ActionParams&) {
  Command::ViewDocumentPort* view = ActiveViewOrDisable<Command::ViewDocumentPort>();
  if (!view) return;
  Core::Document* document = LoadedActiveDocument() ? view->GetCoreDocument() : nullptr;
  // Each missing link, from document to form, ends as null here and so disables the command.
  const auto* form = document ? dynamic_cast<const Core::AcroForm*>(document->GetAcroForm()) : nullptr;
  SetEnabled(form && !form->GetCalculationOrder().empty());
}

}  // namespace Commands

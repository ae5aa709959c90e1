/*
 * Puts the fields back to their defaults at once, with no question to the user beforehand. After
 * the permission check it resets the form, closes the change, then clears the properties pane and
 * refreshes the command.
 */
#include "main/commands/forms/form_reset_action.h"

#include "core/forms/fields/acro_form.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/view_document_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/table/active_document.h"

namespace Commands {

FormResetAction::FormResetAction() { SubscribeTo({CommandId::kSaveFile}); }

void FormResetAction::Execute(const Command::ActionParams& params) {
  Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
  if (!view) return;
  if (!FillingAllowed()) {
    Refresh(params);
    return;
  }
  if (LoadedActiveDocument()) {
    // No field excluded: every field.
    if (Core::AcroForm* form = LoadedForm(*view)) form->ResetFields({}, false);
    // Runs for a loaded document even when no form was found, so the history is dropped then too.
    EndUnrecordedChange(*view);
  } else if (auto* navigation = Command::GetActiveView<Command::ViewNavigationPort>()) {
    // A document that is not loaded is left alone; its view is only repainted.
    navigation->Invalidate();
  }
  ClearProperties();
  Refresh(params);
}

void FormResetAction::Update(const Command::ActionParams&) {
  Command::ViewDocumentPort* view = ActiveViewOrDisable<Command::ViewDocumentPort>();
  if (!view) return;
  SetEnabled(HasFields(*view) && ChangingOffered());
}

}  // namespace Commands

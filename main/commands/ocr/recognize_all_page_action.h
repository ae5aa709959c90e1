/*
 * Checks the copy permission, asks the recognition services for an all-pages dialog, switches the
 * view to the edit tool and gives the dialog the view's core document.
 */
#pragma once
// Recognises every page of the active document (2645), under the edit tool.

#include "main/command/tool.h"
#include "main/command/view_document_port.h"
#include "main/command/view_tools_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/ocr/base_recognize_action.h"
#include "main/commands/ocr/recognition_services.h"

namespace Commands {

class RecognizeAllPageAction : public BaseRecognizeAction {
 public:
  void Execute(const Command::ActionParams&) override {
    if (!ImageCommands::Allowed(ImageCommands::kCopy)) return;
    Command::ViewToolsPort* view = Command::GetActiveView<Command::ViewToolsPort>();
    Command::ViewDocumentPort* shown = Command::GetActiveView<Command::ViewDocumentPort>();
    // The dialog is made before the tool changes, but a null dialog does not stop the change; only
    // the recognition itself needs both dialog and view.
    const auto dialog = GetRecognitionServices().createAllPage(Owner());
    if (view) view->SetTool(Command::Tool::kEdit);
    if (dialog && view) dialog->Recognize(shown ? shown->GetCoreDocument() : nullptr);
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }
};

}  // namespace Commands

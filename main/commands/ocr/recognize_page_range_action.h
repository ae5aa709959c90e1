#pragma once
// Recognises pages of the active document that the user chooses (2644); the range dialog opens
// at the page given as Params<int> (from 0), else at the current page.

#include "main/command/view_document_port.h"
#include "main/command/view_navigation_port.h"
#include "main/commands/images/image_command_rules.h"
#include "main/commands/ocr/base_recognize_action.h"
#include "main/commands/ocr/recognition_services.h"

namespace Commands {

class RecognizePageRangeAction : public BaseRecognizeAction {
 public:
  void Execute(const Command::ActionParams& params) override {
    if (!ImageCommands::Allowed(ImageCommands::kCopy)) return;
    Command::ViewDocumentPort* view = Command::GetActiveView<Command::ViewDocumentPort>();
    Command::ViewNavigationPort* pages = Command::GetActiveView<Command::ViewNavigationPort>();
    if (!view || !pages) return;
    const auto* page = Command::AsParams<int>(params);
    const int current = page ? page->value : pages->GetCentralPage() - 1;
    if (const auto dialog = GetRecognitionServices().createWithPageRangeSelection(Owner())) {
      dialog->SetCurrentPage(current);
      dialog->Recognize(view->GetCoreDocument());
    }
  }
  void Update(const Command::ActionParams&) override { SetEnabled(Command::HasActiveDocumentView()); }
};

}  // namespace Commands

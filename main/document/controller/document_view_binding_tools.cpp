// The view binding's tools role: the documents it shows, the current tool, and the editing a change
// of tool ends.

#include "core/document/document/document.h"
#include "core/text/caret.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_view_binding.h"
#include "main/document/files/pdf_document.h"
#include "main/tools/edit/edit_tools.h"

namespace Documents {

Command::DocumentPort* DocumentViewBinding::GetDocument() { return controller_.lock().get(); }

Command::DocumentControllerPort* DocumentViewBinding::GetDocumentController() { return controller_.lock().get(); }

Core::Document* DocumentViewBinding::GetCoreDocument() const {
  const auto controller = controller_.lock();
  return controller ? controller->GetDocument() : nullptr;
}

int DocumentViewBinding::GetTool() const { return view_->GetTool(); }

void DocumentViewBinding::SetTool(int tool) { view_->SetTool(tool); }

void DocumentViewBinding::SwitchTool(bool on, int tool) { view_->SetAnnotationTool(on, tool); }

bool DocumentViewBinding::IsSearching() const {
  const Core::Document* document = GetCoreDocument();
  const auto* caret = document ? dynamic_cast<const Core::CCaret*>(&document->GetCaret()) : nullptr;
  return caret && caret->IsFindAllRunning();
}

// The field being typed in gives up the focus, which stores its text (a save or a command that
// needs the stored values comes next).
void DocumentViewBinding::EndFieldEditing() { tools_->EndFieldEditing(); }

void DocumentViewBinding::CommitTabOrder() { tools_->CommitTabOrder(); }
bool DocumentViewBinding::HasTabOrderFields() const { return tools_->HasTabOrderTargets(); }
void DocumentViewBinding::OrderTabsAutomatically() { tools_->SortTabOrder(); }

bool DocumentViewBinding::IsMessageBarShown() const { return view_->HasMissingFontWarning(); }

void DocumentViewBinding::SetMessageBarShown(bool shown) { view_->SetMissingFontWarning(shown); }

}  // namespace Documents

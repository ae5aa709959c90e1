// The controller as the owner of the page edits: it tells the document's views what changed.

#include <memory>

#include "core/document/document/document.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/document/controller/document_controller.h"
#include "main/document/controller/document_ui.h"
#include "main/document/controller/document_view_link.h"
#include "main/document/files/pdf_document.h"

namespace Documents {

// Null while IsLoaded() is false, even if document_ already holds an object; the controller keeps
// ownership.
Core::Document* DocumentController::GetEditedDocument() { return IsLoaded() ? document_.get() : nullptr; }

void DocumentController::ClearSelections() {
  ForEachView([](DocumentViewLink& view) { view.ClearSelection(); });
}

void DocumentController::NotifyPagesChanged(bool annotationsDropped) {
  if (!document_) return;
  // A change made before loading is complete still reaches the observers below, but does not count
  // as unsaved.
  if (IsLoaded()) document_->SetModifiedFlag(true);
  events_.FirePagesChanged(Edits::PagesChangedEvent(document_.get(), annotationsDropped));
  // Comes after the flag is set, so the save command is refreshed against the new modified state.
  Command::ActionRegistry::Refresh(CommandId::kSaveFile);
}

// Unlike NotifyPagesChanged, this leaves the modified flag and the save command as they are.
void DocumentController::NotifyAnnotationsChanged(bool dropped) {
  events_.FireAnnotationsChanged(Edits::AnnotationsChangedEvent(document_.get(), dropped));
}

std::function<void()> DocumentController::AnnotationsRefresh(bool dropped) {
  // Holds the controller weakly, so a stored callback neither keeps it alive nor dangles; once it
  // is gone, the call does nothing.
  return [weak = weak_from_this(), dropped] {
    if (const auto controller = weak.lock()) controller->NotifyAnnotationsChanged(dropped);
  };
}

void DocumentController::RunWithProgress(ObserverGUI::ProgressModel& model, ObserverGUI::Future& future,
                                         const std::wstring& caption, const std::function<void()>& job) {
  ui_.RunJobWithProgress(&model, future, caption, job);
}

}  // namespace Documents

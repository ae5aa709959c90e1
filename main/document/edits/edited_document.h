#pragma once
// What the page and annotation edits need of the owner of the document they change: the document, the views'
// selections cleared before a change, the views told after it, and a worker under the progress
// dialog for long edits. The document's controller is the owner in the program.

#include <functional>
#include <string>

namespace Core {
class Document;
}
namespace ObserverGUI {
class Future;
class ProgressModel;
}  // namespace ObserverGUI

namespace Documents::Edits {

class EditedDocument {
 public:
  virtual ~EditedDocument() = default;
  // The document once it has finished loading; null before.
  virtual Core::Document* GetEditedDocument() = 0;
  // Before a change of pages: no view keeps a selection on them.
  virtual void ClearSelections() = 0;
  // After a change: the document is marked modified and every view is told.
  virtual void NotifyPagesChanged(bool annotationsDropped) = 0;
  // What a step of the history calls when it is applied or reverted later (undo, redo): every view
  // is told that its annotations are out of date. Does nothing once the owner is gone.
  virtual std::function<void()> AnnotationsRefresh(bool dropped) = 0;
  // After an edit of annotations: every view is told that its annotations are out of date; with
  // `dropped`, the views build their annotation objects again.
  virtual void NotifyAnnotationsChanged(bool dropped) = 0;
  // Runs `job` on a worker under the progress dialog and returns once it has ended.
  virtual void RunWithProgress(ObserverGUI::ProgressModel& model, ObserverGUI::Future& future,
                               const std::wstring& caption, const std::function<void()>& job) = 0;
};

}  // namespace Documents::Edits

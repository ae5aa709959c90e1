#pragma once
// The one place an edit of annotations records its undo step: the edit has changed the
// annotation already and hands over the step that reverts and re-applies it. The step goes onto
// the document's history as it is; with an owner, every view of the document then hears that its
// annotations changed, so that each draws them anew (whoever made the edit repaints its own view
// mid-gesture as before). GUI thread only.

#include <memory>

namespace Core {
class Document;
class RollableAction;
}  // namespace Core

namespace Documents::Edits {

class EditedDocument;

class AnnotationEdits {
 public:
  // Steps are recorded and nobody is told: a view without a document controller.
  AnnotationEdits() = default;
  explicit AnnotationEdits(EditedDocument& owner) : owner_(&owner) {}

  // Records the applied `step` as one step of `document`'s undo history. The owner's views are
  // told only when `document` is the owner's loaded document. False, with nothing recorded, for
  // no step.
  bool Record(Core::Document& document, std::unique_ptr<Core::RollableAction> step) const;

 private:
  EditedDocument* owner_ = nullptr;
};

}  // namespace Documents::Edits

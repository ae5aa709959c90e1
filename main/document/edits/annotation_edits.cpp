#include "main/document/edits/annotation_edits.h"

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/rollable_action.h"
#include "main/document/edits/edited_document.h"

namespace Documents::Edits {

bool AnnotationEdits::Record(Core::Document& document, std::unique_ptr<Core::RollableAction> step) const {
  if (!step) return false;
  document.GetActionHistory().Push(std::move(step));
  // The views built their annotation objects from the pages; the objects stay, only their
  // drawing is out of date.
  if (owner_ && owner_->GetEditedDocument() == &document) owner_->NotifyAnnotationsChanged(false);
  return true;
}

}  // namespace Documents::Edits

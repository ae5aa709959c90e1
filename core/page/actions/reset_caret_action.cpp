/*
 * Detaches the caret in both directions, because undo moves the text too; without a document
 * nothing happens.
 */
#include "core/page/actions/reset_caret_action.h"

#include "core/document/document/document.h"

namespace Core {

void ResetCaretAction::Apply(Document* document) {
  if (document) document->GetCaret().Detach();
}

void ResetCaretAction::Revert(Document* document) {
  if (document) document->GetCaret().Detach();
}

}  // namespace Core

/*
 * Switches a widget's trigger between two action trees kept for the life of the action. Apply and
 * Revert make the same call under the same key and differ only in the tree; neither uses the
 * document, so a null one does no harm.
 */
#include "core/annots/annotation_actions/widget_trigger_action.h"

#include <stdexcept>
#include <utility>

#include "core/annots/annotations/widget_annotation.h"
#include "core/document/actions/pdf_action_tree.h"

namespace Core {

WidgetTriggerAction::WidgetTriggerAction(int page, std::shared_ptr<WidgetAnnotation> widget, std::string key,
                                         std::shared_ptr<PDFActionTree> newTree, std::shared_ptr<PDFActionTree> oldTree)
    : RollableAction(0, page),
      widget_(std::move(widget)),
      key_(std::move(key)),
      newTree_(std::move(newTree)),
      oldTree_(std::move(oldTree)) {
  // Tests the members, since the parameters have been moved from by now. Apply and Revert rely on
  // this and dereference the widget unchecked.
  if (!widget_ || !newTree_ || !oldTree_)
    throw std::invalid_argument("Core::WidgetTriggerAction: a widget and both trees are needed");
}

void WidgetTriggerAction::Apply(Document*) { widget_->SetEditedTrigger(key_, newTree_); }

void WidgetTriggerAction::Revert(Document*) { widget_->SetEditedTrigger(key_, oldTree_); }

}  // namespace Core

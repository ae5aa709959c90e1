#pragma once
// The undoable change of one of a widget's own trigger actions (an AA key such as Fo): each way
// the widget takes one of the two action trees as its edited trigger.

#include <memory>
#include <string>

#include "core/document/history/rollable_action.h"

namespace Core {

class PDFActionTree;
class WidgetAnnotation;

class WidgetTriggerAction : public RollableAction {
 public:
  // Raises std::invalid_argument for a missing widget or tree.
  WidgetTriggerAction(int page, std::shared_ptr<WidgetAnnotation> widget, std::string key,
                      std::shared_ptr<PDFActionTree> newTree, std::shared_ptr<PDFActionTree> oldTree);

  void Apply(Document*) override;
  void Revert(Document*) override;

 private:
  std::shared_ptr<WidgetAnnotation> widget_;
  std::string key_;
  std::shared_ptr<PDFActionTree> newTree_;
  std::shared_ptr<PDFActionTree> oldTree_;
};

}  // namespace Core

#pragma once
// The undoable opening or closing of a pop-up, built after the change was made on screen: it
// takes the state before and reads the one after from the pop-up.

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class PopupAnnotation;

class COpen_Popup_Annotation_Action : public RollableAction {
 public:
  COpen_Popup_Annotation_Action(int mode, int page, std::shared_ptr<PopupAnnotation> popup, bool before);

  // Both do nothing when the states are equal.
  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The centre of the pop-up, both ways.
  ActionLocation GetRevertLocation() const override;
  ActionLocation GetApplyLocation() const override;

 private:
  bool before_;
  bool after_;
  std::shared_ptr<PopupAnnotation> popup_;
};

}  // namespace Core

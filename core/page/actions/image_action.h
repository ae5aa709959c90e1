#pragma once
// Puts an image element into a sequence of a page's content or takes it out (an image placed or
// deleted with the image tools); undo and redo show the middle of the image.

#include "core/page/actions/inlaid_page_element_action.h"

namespace Core {

class ImageAction : public InlaidPageElementAction {
 public:
  using InlaidPageElementAction::InlaidPageElementAction;

  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

 private:
  ActionLocation Location() const;
};

}  // namespace Core

#include "core/document/pages/move_page_action.h"

#include "core/document/document/document.h"

namespace Core {

CMove_Page_Action::CMove_Page_Action(int mode, int source, int target, std::function<void()> refresh)
    : RollableAction(mode, source), target_(target), towardsFront_(target < source), refresh_(std::move(refresh)) {}

void CMove_Page_Action::Apply(Document* document) {
  if (mode_ == 1) {
    Move(document);
  } else {
    MoveBack(document);
  }
}

void CMove_Page_Action::Revert(Document* document) {
  if (mode_ == 1) {
    MoveBack(document);
  } else {
    Move(document);
  }
}

void CMove_Page_Action::Move(Document* document) {
  if (!document) return;
  document->MovePage(page_, target_);
  if (refresh_) refresh_();
}

void CMove_Page_Action::MoveBack(Document* document) {
  if (!document) return;
  // A move towards the front left the page at target + 1, one towards the back at target; it goes
  // back behind the page now before its old place.
  if (towardsFront_) {
    document->MovePage(target_ + 1, page_);
  } else {
    document->MovePage(target_, page_ - 1);
  }
  if (refresh_) refresh_();
}

}  // namespace Core

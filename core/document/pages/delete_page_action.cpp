#include "core/document/pages/delete_page_action.h"

#include "core/document/document/document.h"

namespace Core {

CDelete_Page_Action::CDelete_Page_Action(int mode, int page, std::function<void()> refresh)
    : RollableAction(mode, page), refresh_(std::move(refresh)) {}

CDelete_Page_Action::~CDelete_Page_Action() = default;

void CDelete_Page_Action::Apply(Document* document) {
  if (mode_ == 0) {
    Delete(document);
  } else {
    Reinsert(document);
  }
}

void CDelete_Page_Action::Revert(Document* document) {
  if (mode_ == 0) {
    Reinsert(document);
  } else {
    Delete(document);
  }
}

void CDelete_Page_Action::Delete(Document* document) {
  if (!document || held_) return;
  held_ = document->DeletePage(page_);
  if (refresh_) refresh_();
}

void CDelete_Page_Action::Reinsert(Document* document) {
  if (!document || !held_) return;
  // Right after the page before it, so that it is at its index again (first for index 0).
  document->InsertPage(std::move(held_), page_ - 1);
  held_ = DetachedPage{};
  if (refresh_) refresh_();
}

}  // namespace Core

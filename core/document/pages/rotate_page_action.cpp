/*
 * Trades the leaf's rotation for a stored angle in each direction, so Revert relies on an earlier
 * Apply.
 */
#include "core/document/pages/rotate_page_action.h"

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/pages/page_refresh.h"

namespace Core {

namespace {

// The remainder keeps the sign of `angle`, hence the added turn: -90 gives 270, 450 gives 90.
int Normalised(int angle) { return ((angle % 360) + 360) % 360; }

}  // namespace

CRotate_Page_Action::CRotate_Page_Action(int mode, int page, int angle)
    : RollableAction(mode, page), newAngle_(Normalised(angle)) {}

void CRotate_Page_Action::Apply(Document* document) {
  IDocumentPage* page = PageOf(document, page_);
  if (!page) return;
  // Kept as read, without normalising: 450 is remembered as 450.
  oldAngle_ = page->GetLeaf().GetRotate();
  page->GetLeaf().SetRotate(newAngle_);
  RefreshPage(*page);
}

void CRotate_Page_Action::Revert(Document* document) {
  IDocumentPage* page = PageOf(document, page_);
  if (!page) return;
  newAngle_ = page->GetLeaf().GetRotate();
  page->GetLeaf().SetRotate(oldAngle_);
  RefreshPage(*page);
}

}  // namespace Core

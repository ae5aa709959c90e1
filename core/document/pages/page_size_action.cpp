/*
 * Puts one new box in place of a page's media and crop boxes and keeps the replaced pair for undo,
 * so Revert and GetRevertLocation rely on an earlier Apply.
 */
#include "core/document/pages/page_size_action.h"

#include "core/document/page_tree/page_tree_leaf.h"
#include "core/document/pages/page_refresh.h"

namespace Core {

namespace {

// A box 200 wide and 300 high gives (100, 150).
ActionLocation MiddleOf(int page, const Math::Rectangle& box) {
  return ActionLocation{page, Math::Point(box.GetWidth() / 2.0f, box.GetHeight() / 2.0f)};
}

}  // namespace

// The rectangle takes its top before its right, so height comes before width.
PageSizeAction::PageSizeAction(int page, float width, float height)
    : RollableAction(1, page), newBox_(0.0f, height, width, 0.0f) {}

void PageSizeAction::Apply(Document* document) {
  IDocumentPage* page = PageOf(document, page_);
  if (!page) return;
  PdfPage& leaf = page->GetLeaf();
  // Both old boxes are read before either is set, so the pair kept is the one from before the
  // change.
  oldMediaBox_ = leaf.GetMediaBox();
  oldCropBox_ = leaf.GetCropBox();
  leaf.SetMediaBox(newBox_);
  leaf.SetCropBox(newBox_);
  // Marked modified as well as redrawn: the new boxes must reach the saved file.
  RefreshPage(*page);
}

void PageSizeAction::Revert(Document* document) {
  IDocumentPage* page = PageOf(document, page_);
  if (!page) return;
  PdfPage& leaf = page->GetLeaf();
  leaf.SetMediaBox(oldMediaBox_);
  leaf.SetCropBox(oldCropBox_);
  RefreshPage(*page);
}

ActionLocation PageSizeAction::GetRevertLocation() const { return MiddleOf(page_, oldMediaBox_); }

ActionLocation PageSizeAction::GetApplyLocation() const { return MiddleOf(page_, newBox_); }

}  // namespace Core

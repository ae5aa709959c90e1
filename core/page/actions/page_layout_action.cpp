/*
 * Hands the forward move to the stacking functions and does the undo itself, by taking the element
 * out by its address and inserting it at the place noted at construction. Both directions need the
 * page to be in the document's list, and do nothing otherwise.
 */
#include "core/page/actions/page_layout_action.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/page/actions/action_page.h"
#include "core/page/actions/page_stacking.h"

namespace Core {

PageLayoutAction::PageLayoutAction(int mode, int page, PageElement& element, PageElementSequence* container,
                                   std::size_t index, bool oneLater)
    : RollableAction(mode, page), element_(element), container_(container), index_(index), oneLater_(oneLater) {}

void PageLayoutAction::Apply(Document* document) {
  Page* page = ActionPage(document, page_);
  if (!page) return;
  // No lock is taken here, because both functions take the content lock themselves.
  if (mode_ == 1)
    BringToFront(*page, element_);
  else
    SendToBack(*page, element_, oneLater_);
  // The stacking functions only invalidate the page, so the change is marked here.
  page->SetModified(true);
}

void PageLayoutAction::Revert(Document* document) {
  Page* page = ActionPage(document, page_);
  if (!page) return;
  {
    Page::ContentLock lock(*page);
    PageElementSequence& content = lock.GetContent();
    // Taken out only when it is still in the page, so that it can never be lost here.
    if (std::unique_ptr<PageElement> taken = content.Remove(&element_)) {
      (container_ ? *container_ : content).Insert(std::move(taken), index_);
    }
  }
  RefreshPage(*page);
}

ActionLocation PageLayoutAction::Location() const {
  const auto* graphics = dynamic_cast<const GraphicsObject*>(&element_);
  // An element that is no GraphicsObject still gives its page, but no point.
  return ActionLocation{page_, graphics ? CentreOf(*graphics) : ActionLocation::NoPoint()};
}

}  // namespace Core

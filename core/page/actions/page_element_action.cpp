/*
 * Runs one pair of opposite moves, Insert and Remove: the mode decides which one Apply makes, and
 * Revert makes the other. held_ carries the element between them, filled by Remove and emptied by
 * Insert.
 */
#include "core/page/actions/page_element_action.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/page/actions/action_page.h"

namespace Core {

PageElementAction::PageElementAction(int page, std::size_t index, std::unique_ptr<PageElement> element)
    : RollableAction(1, page), index_(index), held_(std::move(element)) {}

PageElementAction::PageElementAction(int page, std::size_t index) : RollableAction(0, page), index_(index) {}

PageElementAction::~PageElementAction() = default;

void PageElementAction::Apply(Document* document) {
  if (mode_ == 1)
    Insert(document);
  else
    Remove(document);
}

void PageElementAction::Revert(Document* document) {
  if (mode_ == 1)
    Remove(document);
  else
    Insert(document);
}

void PageElementAction::Insert(Document* document) {
  Page* page = ActionPage(document, page_);
  // In mode 0 nothing is held before the first Remove, so a Revert without an Apply leaves the
  // page alone.
  if (!page || !held_) return;
  {
    Page::ContentLock lock(*page);
    lock.GetContent().Insert(std::move(held_), index_);
  }
  RefreshPage(*page);
}

void PageElementAction::Remove(Document* document) {
  Page* page = ActionPage(document, page_);
  if (!page) return;
  {
    Page::ContentLock lock(*page);
    PageElementSequence& content = lock.GetContent();
    // An index past the end raises before the assignment, so held_ keeps what it had.
    held_ = content.Remove(content.GetChild(index_));
  }
  RefreshPage(*page);
}

}  // namespace Core

/*
 * Moves one element between a container and out_, the two modes running Insert and Remove in
 * opposite order. out_ also tells the state: it is set while the element is out, so a second
 * insertion or removal in a row does nothing. Both steps change the container under the content
 * lock and refresh the page after releasing it.
 */
#include "core/page/actions/inlaid_page_element_action.h"

#include <stdexcept>

#include "core/content/elements/page_element_sequence.h"
#include "core/page/actions/action_page.h"

namespace Core {

// element_ is declared before out_, so the raw pointer is taken before the unique_ptr is moved
// from.
InlaidPageElementAction::InlaidPageElementAction(int page, PageElementSequence& container,
                                                 std::unique_ptr<PageElement> element, Page& pageObject)
    : RollableAction(1, page), container_(container), element_(element.get()), out_(std::move(element)) {
  Page::ContentLock lock(pageObject);
  // With 5 children the index is 5, one past the last.
  index_ = static_cast<long>(container_.GetCount());
}

InlaidPageElementAction::InlaidPageElementAction(int page, PageElementSequence& container, PageElement& element,
                                                 Page& pageObject)
    : RollableAction(0, page), container_(container), element_(&element) {
  Page::ContentLock lock(pageObject);
  for (std::size_t i = 0; i < container_.GetCount(); ++i) {
    // Compares addresses and looks at direct children only, not inside nested sequences.
    if (container_.GetChild(i) == &element) {
      index_ = static_cast<long>(i);
      break;
    }
  }
}

InlaidPageElementAction::~InlaidPageElementAction() = default;

void InlaidPageElementAction::Apply(Document* document) {
  if (mode_ == 1)
    Insert(document);
  else
    Remove(document);
}

void InlaidPageElementAction::Revert(Document* document) {
  if (mode_ == 1)
    Remove(document);
  else
    Insert(document);
}

void InlaidPageElementAction::Insert(Document* document) {
  Page* page = ActionPage(document, page_);
  if (!page || !out_) return;
  {
    Page::ContentLock lock(*page);
    container_.Insert(std::move(out_), index_ < 0 ? container_.GetCount() : static_cast<std::size_t>(index_));
  }
  RefreshPage(*page);
}

void InlaidPageElementAction::Remove(Document* document) {
  Page* page = ActionPage(document, page_);
  if (!page || out_) return;
  {
    Page::ContentLock lock(*page);
    // Tested before anything is changed, so when this throws the container and out_ are as they
    // were.
    if (index_ < 0 || static_cast<std::size_t>(index_) >= container_.GetCount() ||
        container_.GetChild(static_cast<std::size_t>(index_)) != element_) {
      throw std::out_of_range("Core::InlaidPageElementAction: the element is no longer at its place");
    }
    out_ = container_.Remove(element_);
  }
  RefreshPage(*page);
}

}  // namespace Core

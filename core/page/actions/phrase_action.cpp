/*
 * Moves a phrase between the text object's list and held_, with the mode choosing the direction as
 * Apply or Revert runs. Both pass their work to UnderContentLock, which decides by the page
 * whether it runs under a lock, without one, or not at all.
 */
#include "core/page/actions/phrase_action.h"

#include <algorithm>
#include <stdexcept>

#include "core/content/text/text_object.h"
#include "core/page/actions/action_page.h"

namespace Core {

PhraseAction::PhraseAction(TextObject& textObject, std::size_t index)
    : RollableAction(0, -1), textObject_(textObject), index_(index) {}

PhraseAction::~PhraseAction() = default;

template <class Work>
void PhraseAction::UnderContentLock(Document* document, Work work) {
  Page* page = ActionPage(document, page_);
  if (!page) {
    // A header or footer (a negative page code) has no page of the list to lock.
    if (page_ < 0) work();
    return;
  }
  {
    Page::ContentLock lock(*page);
    work();
  }
  RefreshPage(*page);
}

void PhraseAction::Apply(Document* document) {
  // If Remove raises, the exception leaves through the lock's scope, which releases it, and the
  // refresh is skipped.
  UnderContentLock(document, [this] { mode_ == 1 ? Insert() : Remove(); });
}

void PhraseAction::Revert(Document* document) {
  UnderContentLock(document, [this] { mode_ == 1 ? Remove() : Insert(); });
}

void PhraseAction::Insert() {
  if (!held_) return;
  auto& phrases = textObject_.GetPhrases();
  // The index is held to the list's size: index 5 in a list of two phrases appends at 2.
  phrases.insert(phrases.begin() + static_cast<std::ptrdiff_t>(std::min(index_, phrases.size())), std::move(held_));
}

void PhraseAction::Remove() {
  auto& phrases = textObject_.GetPhrases();
  if (index_ >= phrases.size()) throw std::out_of_range("Core::PhraseAction: the text object has no such phrase");
  // The move leaves an empty pointer in the list, so the slot must be erased as well.
  held_ = std::move(phrases[index_]);
  phrases.erase(phrases.begin() + static_cast<std::ptrdiff_t>(index_));
}

}  // namespace Core

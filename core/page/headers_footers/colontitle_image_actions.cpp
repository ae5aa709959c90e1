/*
 * Passes one image element between a page's sequence, a header/footer item and, for a deletion,
 * the action itself, so that each step can be undone. Ownership travels as a unique_ptr while the
 * raw element_ pointer serves to find the object again, so undo and redo need the very same object
 * to go back and forth. A step whose element is not found where it should be changes nothing.
 */
#include "core/page/headers_footers/colontitle_image_actions.h"

#include <utility>

#include "core/content/elements/graphics_object.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/page/actions/action_page.h"
#include "core/page/headers_footers/colontitle.h"

namespace Core {

namespace {

constexpr int kDeleteImageCode = -2;
constexpr int kMoveImageCode = -10;

ActionLocation ImageLocation(int code, const PageElement* element) {
  // Starts without a point, so a null element or one that is not a GraphicsObject still gives a
  // location with the page code alone.
  ActionLocation location{code, ActionLocation::NoPoint()};
  if (const auto* graphic = dynamic_cast<const GraphicsObject*>(element)) location.point = CentreOf(*graphic);
  return location;
}

std::size_t IndexIn(const PageElementSequence& sequence, const PageElement* element) {
  for (std::size_t index = 0; index < sequence.GetCount(); ++index) {
    if (sequence.GetChild(index) == element) return index;
  }
  return sequence.GetCount();
}

}  // namespace

ColontitleAddImageAction::ColontitleAddImageAction(int page, PageElementSequence& sequence, PageElement& element,
                                                   std::shared_ptr<Colontitle> item)
    : RollableAction(1, page),
      sequence_(sequence),
      element_(&element),
      index_(IndexIn(sequence, &element)),
      item_(std::move(item)) {}

ColontitleAddImageAction::~ColontitleAddImageAction() = default;

void ColontitleAddImageAction::Apply(Document* document) {
  std::unique_ptr<PageElement> taken;
  if (Page* page = ActionPage(document, page_)) {
    Page::ContentLock hold(*page);
    // Both tests matter: an element that was absent at construction has the sequence's size as its
    // index, and a sequence changed since may hold another element there.
    if (index_ < sequence_.GetCount() && sequence_.GetChild(index_) == element_) taken = sequence_.Remove(element_);
  }
  if (!taken) return;
  item_->InsertImage(std::move(taken), -1);
}

void ColontitleAddImageAction::Revert(Document* document) {
  Page* page = ActionPage(document, page_);
  if (!page) return;
  Page::ContentLock hold(*page);
  std::unique_ptr<PageElement> back = item_->RemoveImage(element_);
  if (back) sequence_.Insert(std::move(back), index_);
}

ColontitleDelImageAction::ColontitleDelImageAction(std::shared_ptr<Colontitle> item, PageElement& element, int position)
    : RollableAction(1, kDeleteImageCode), item_(std::move(item)), element_(&element), position_(position) {}

ColontitleDelImageAction::~ColontitleDelImageAction() = default;

void ColontitleDelImageAction::Apply(Document*) {
  // Assigned only when something was taken; otherwise a repeated Apply would destroy the element
  // already held.
  if (auto taken = item_->RemoveImage(element_)) held_ = std::move(taken);
}

void ColontitleDelImageAction::Revert(Document*) {
  if (held_) item_->InsertImage(std::move(held_), position_);
}

ActionLocation ColontitleDelImageAction::Location() const { return ImageLocation(page_, element_); }

ColontitleMoveImageAction::ColontitleMoveImageAction(std::shared_ptr<Colontitle> item, PageElement& element,
                                                     bool forward)
    : RollableAction(1, kMoveImageCode), item_(std::move(item)), element_(&element) {
  from_ = item_->IndexOfImage(element_);
  to_ = forward ? from_ + 1 : from_ - 1;
}

ColontitleMoveImageAction::~ColontitleMoveImageAction() = default;

void ColontitleMoveImageAction::MoveTo(int position) {
  // The position counts the images left after the removal. With A, B, C, moving A forward takes it
  // out and inserts it at 1, giving B, A, C; reverting inserts it at 0 again.
  if (auto taken = item_->RemoveImage(element_)) item_->InsertImage(std::move(taken), position);
}

void ColontitleMoveImageAction::Apply(Document*) { MoveTo(to_); }

void ColontitleMoveImageAction::Revert(Document*) { MoveTo(from_); }

ActionLocation ColontitleMoveImageAction::Location() const { return ImageLocation(page_, element_); }

}  // namespace Core

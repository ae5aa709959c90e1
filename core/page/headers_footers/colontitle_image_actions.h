#pragma once
// Undo steps on a header/footer item's images: moving an image of a page into the item, deleting
// an image of the item, and moving one a place later or earlier in the item's drawing order.

#include <cstddef>
#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class Colontitle;
class PageElement;
class PageElementSequence;

// Takes the element out of a sequence of the page's content (at the index it has when the action
// is built, the sequence's size when absent) and appends it to the item's images; reverting puts
// it back. The sequence belongs to the page's content, which outlives the action (the history is
// cleared before pages are reloaded).
class ColontitleAddImageAction : public RollableAction {
 public:
  ColontitleAddImageAction(int page, PageElementSequence& sequence, PageElement& element,
                           std::shared_ptr<Colontitle> item);
  ~ColontitleAddImageAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  PageElementSequence& sequence_;
  PageElement* element_;
  std::size_t index_;
  std::shared_ptr<Colontitle> item_;
};

// Takes the element out of the item's images (the action holds it) and puts it back at its
// position; page code -2.
class ColontitleDelImageAction : public RollableAction {
 public:
  ColontitleDelImageAction(std::shared_ptr<Colontitle> item, PageElement& element, int position);
  ~ColontitleDelImageAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

 private:
  ActionLocation Location() const;

  std::shared_ptr<Colontitle> item_;
  PageElement* element_;
  int position_;
  std::unique_ptr<PageElement> held_;
};

// One place later (forward) or earlier in the drawing order; a target of -1 or past the end
// appends. Page code -10.
class ColontitleMoveImageAction : public RollableAction {
 public:
  ColontitleMoveImageAction(std::shared_ptr<Colontitle> item, PageElement& element, bool forward);
  ~ColontitleMoveImageAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

 private:
  void MoveTo(int position);
  ActionLocation Location() const;

  std::shared_ptr<Colontitle> item_;
  PageElement* element_;
  int from_;
  int to_;
};

}  // namespace Core

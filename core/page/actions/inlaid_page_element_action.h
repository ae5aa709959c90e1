#pragma once
// Puts an element into a given sequence of a page's content (its top level, or the content of a
// marked-content element) and takes it out again. The index is fixed when the action is built:
// for an insertion the container's size then (the element is appended), for a removal the
// element's place in the container (-1 when it is not there). The action owns the element while
// it is out of the container.
//
// The container belongs to the page's content: the action must not outlive that content (the
// history is cleared before pages are unloaded or reloaded).

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class Page;
class PageElement;
class PageElementSequence;

class InlaidPageElementAction : public RollableAction {
 public:
  // Mode 1: `element` is out of the container and goes in on apply.
  InlaidPageElementAction(int page, PageElementSequence& container, std::unique_ptr<PageElement> element,
                          Page& pageObject);
  // Mode 0: `element` is in the container and comes out on apply.
  InlaidPageElementAction(int page, PageElementSequence& container, PageElement& element, Page& pageObject);
  ~InlaidPageElementAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

  long GetIndex() const { return index_; }
  bool IsOut() const { return static_cast<bool>(out_); }

 protected:
  PageElement& GetElement() const { return *element_; }

 private:
  void Insert(Document* document);
  // Raises std::out_of_range when the element is no longer at the index.
  void Remove(Document* document);

  PageElementSequence& container_;
  PageElement* element_;
  long index_ = -1;
  // Set while the element is out of the container.
  std::unique_ptr<PageElement> out_;
};

}  // namespace Core

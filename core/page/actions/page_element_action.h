#pragma once
// Takes an element out of a page's top-level content and puts it back at the same index. Mode 1
// inserts the element given on apply; mode 0 removes the element at the index on apply. The
// action owns the element while it is out of the page.

#include <cstddef>
#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {

class PageElement;

class PageElementAction : public RollableAction {
 public:
  // Inserts `element` at `index` on apply.
  PageElementAction(int page, std::size_t index, std::unique_ptr<PageElement> element);
  // Removes the element at `index` on apply.
  PageElementAction(int page, std::size_t index);
  ~PageElementAction() override;

  void Apply(Document* document) override;
  void Revert(Document* document) override;

  // The element while it is out of the page; null while it is in.
  const PageElement* GetHeldElement() const { return held_.get(); }

 private:
  void Insert(Document* document);
  // Raises std::out_of_range when the content no longer has an element at the index.
  void Remove(Document* document);

  std::size_t index_;
  std::unique_ptr<PageElement> held_;
};

}  // namespace Core

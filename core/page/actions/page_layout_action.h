#pragma once
// Brings an element to the front of its page's painting order (mode 1) or sends it to the back
// (mode 0, behind everything but the page's background artifacts). Undo takes the element out
// wherever it stands and puts it back into the sequence it came from at its old index.

#include <cstddef>

#include "core/document/history/rollable_action.h"

namespace Core {

class PageElement;
class PageElementSequence;

class PageLayoutAction : public RollableAction {
 public:
  // `container` is the sequence that held the element at `index` (null: the page's top level);
  // `oneLater` is SendToBack's flag. Element and container belong to the page's content.
  PageLayoutAction(int mode, int page, PageElement& element, PageElementSequence* container, std::size_t index,
                   bool oneLater);

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  ActionLocation GetRevertLocation() const override { return Location(); }
  ActionLocation GetApplyLocation() const override { return Location(); }

 private:
  ActionLocation Location() const;

  PageElement& element_;
  PageElementSequence* container_;
  std::size_t index_;
  bool oneLater_;
};

}  // namespace Core

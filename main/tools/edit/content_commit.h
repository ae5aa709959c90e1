#pragma once
// How the page-content transformers record a finished edit: a step for an element of a header or
// footer goes to the document's header/footer manager, any other onto the document's history with
// the page marked modified. The step has been applied already. Also the page lookups they share.

#include <memory>

#include "core/document/history/rollable_action.h"

namespace Core {
class Document;
class Page;
class PageElement;
}  // namespace Core

namespace Tools {

// The loaded page at the index, or null.
Core::Page* LoadedPage(Core::Document* document, int index);

// Whether the element still belongs to the page's content (looked up under its content lock), so
// that an element removed by an undo or a reload is never changed. Header and footer elements,
// which the page does not hold, count when the header/footer manager knows them.
bool PageHoldsElement(Core::Document* document, int index, const Core::PageElement* element);

// `element` identifies the header or footer item the step belongs to, if any.
void CommitContentStep(Core::Document* document, int pageIndex, const void* element,
                       std::unique_ptr<Core::RollableAction> step);

// Runs a step that changes page content without locking it under the page's content lock both
// ways, and refreshes the page afterwards.
class ContentLockedStep : public Core::RollableAction {
 public:
  ContentLockedStep(std::unique_ptr<Core::RollableAction> step, int page);
  void Apply(Core::Document* document) override;
  void Revert(Core::Document* document) override;
  Core::ActionLocation GetRevertLocation() const override { return step_->GetRevertLocation(); }
  Core::ActionLocation GetApplyLocation() const override { return step_->GetApplyLocation(); }

 private:
  std::unique_ptr<Core::RollableAction> step_;
};

}  // namespace Tools

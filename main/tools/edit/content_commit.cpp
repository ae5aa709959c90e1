#include "main/tools/edit/content_commit.h"

#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/page/actions/action_page.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/page/page.h"
#include "main/document/edits/content/content_edits.h"

namespace Tools {

namespace {

bool Holds(const Core::PageElementSequence& sequence, const Core::PageElement* element) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const Core::PageElement* child = sequence.GetChild(i);
    if (child == element) return true;
    if (const auto* inner = dynamic_cast<const Core::PageElementSequence*>(child); inner && Holds(*inner, element))
      return true;
  }
  return false;
}

}  // namespace

Core::Page* LoadedPage(Core::Document* document, int index) {
  if (!document || index < 0 || index >= document->GetPageCount()) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document->GetPage(index));
  return page && page->IsLoaded() ? page : nullptr;
}

bool PageHoldsElement(Core::Document* document, int index, const Core::PageElement* element) {
  if (!element) return false;
  Core::Page* page = LoadedPage(document, index);
  if (!page) return false;
  if (Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document); items && items->FindColontitle(element))
    return true;
  Core::Page::ContentLock lock(*page);
  return Holds(lock.GetContent(), element);
}

void CommitContentStep(Core::Document* document, int pageIndex, const void* element,
                       std::unique_ptr<Core::RollableAction> step) {
  if (!document || !step) return;
  Core::CoreColontitleMng* items = Core::CoreColontitleMng::Of(*document);
  if (!items || !items->ExecuteActionFor(element, step, false)) {
    Documents::Edits::ContentEdits(*document).Record(std::move(step));
    if (Core::IDocumentPage* page = Core::PageOf(document, pageIndex)) page->SetModified(true);
  }
  document->OnModified();
}

ContentLockedStep::ContentLockedStep(std::unique_ptr<Core::RollableAction> step, int page)
    : RollableAction(1, page), step_(std::move(step)) {}

void ContentLockedStep::Apply(Core::Document* document) {
  Core::ChangeContent(document, page_, [&](Core::PageElementSequence&) { step_->Apply(document); });
}

void ContentLockedStep::Revert(Core::Document* document) {
  Core::ChangeContent(document, page_, [&](Core::PageElementSequence&) { step_->Revert(document); });
}

}  // namespace Tools

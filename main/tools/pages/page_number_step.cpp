/*
 * Puts one page's number in or takes it out by trying three ways in a fixed order: moving an
 * element the step holds, swapping the page object's two noted states, and at last loading the
 * page to build or find the number. MoveHeld and PutBack answer false when their way is not open,
 * which lets Apply and Revert fall through to the next. The last way ends with a held action if
 * the page was in use already, or with the page given back and both states noted afresh.
 */
#include "main/tools/pages/page_number_step.h"

#include <stdexcept>
#include <utility>

#include "core/content/elements/bdc_element.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/resources/page_repository.h"
#include "core/document/page_tree/page_tree_leaf.h"
#include "core/page/actions/action_page.h"
#include "core/page/actions/inlaid_page_element_action.h"
#include "core/page/page/page.h"
#include "main/tools/pages/recent_page_resources.h"

namespace Tools {

namespace {

Core::BDCElement* AsNumber(Core::PageElement* element) {
  auto* group = dynamic_cast<Core::BDCElement*>(element);
  return group && group->IsPageNumberingArtifact() ? group : nullptr;
}

}  // namespace

// index_ is read from move_, as `insert` has been moved from by then; this relies on move_ being
// declared before index_. Without an insertion it is -1, which sends FindNumber straight to its
// search from the end.
PageNumberStep::PageNumberStep(int page, std::unique_ptr<Core::InlaidPageElementAction> insert, Builder build,
                               std::shared_ptr<RecentPageResources> recent)
    : RollableAction(1, page),
      move_(std::move(insert)),
      build_(std::move(build)),
      recent_(std::move(recent)),
      index_(move_ ? move_->GetIndex() : -1) {}

PageNumberStep::~PageNumberStep() = default;

std::optional<PageLeafState> PageNumberStep::LoadForStep(Core::Page& page) {
  if (page.GetLoadState() == Core::Page::kNotLoaded && page.GetLeafOrNull()) {
    // Copied before the load and the change that follows, so that it can serve later as the state
    // to return to.
    PageLeafState before(*page.GetLeafOrNull());
    page.Load(false);
    return before;
  }
  page.EnsureLoaded();
  return std::nullopt;
}

// The order matters: the resources are taken while the page still has them, and the content is
// written before Unload drops it.
void PageNumberStep::GiveBack(Core::Page& page, RecentPageResources* recent) {
  if (recent) recent->Keep(page);
  page.SaveContent();
  page.Unload(false);
  page.SetDictionaryModified();
}

// A held removal has mode 0, so taking the number out (`in` false) compares false with false and
// applies it, while putting it in reverts it.
bool PageNumberStep::MoveHeld(Core::Document* document, bool in) {
  if (!move_) return false;
  // An insertion puts the number in when applied, a removal when reverted.
  if ((move_->GetMode() == 1) == in)
    move_->Apply(document);
  else
    move_->Revert(document);
  return true;
}

bool PageNumberStep::PutBack(bool in, Core::Document* document) {
  if (!without_ || !with_) return false;
  Core::Page* page = Core::ActionPage(document, page_);
  Core::PdfPage* leaf = page ? page->GetLeafOrNull() : nullptr;
  if (!leaf) return false;
  const PageLeafState& from = in ? *without_ : *with_;
  const PageLeafState& to = in ? *with_ : *without_;
  {
    // No load may read the page object meanwhile.
    const Core::Page::LoadLockGuard loading(*page);
    // Tested under the load lock, so no load can slip in between the test and the write. Nothing
    // has been changed when this answers false, and the caller can go on to load the page.
    if (page->GetLoadState() == Core::Page::kLoaded || !from.IsOn(*leaf)) return false;
    to.PutOn(*leaf);
    // A load reads the names from the page object; one without resources would keep the others'.
    if (!to.HasResources()) {
      const Core::Page::ContentLock hold(*page);
      page->GetRepository().LoadResources(nullptr);
    }
  }
  page->Invalidate();
  page->SetDictionaryModified();
  return true;
}

void PageNumberStep::NoteGivenBack(Core::Page& page, PageLeafState before, bool in) {
  GiveBack(page, recent_.get());
  // Read only after GiveBack has written the content, or it would equal `before`. For an insertion
  // `before` is the state without the number; for a removal it is the one with it.
  PageLeafState after(page.GetLeaf());
  without_.emplace(std::move(in ? before : after));
  with_.emplace(std::move(in ? after : before));
}

void PageNumberStep::GiveBackInserted(Core::Page& page, PageLeafState without) {
  // The page's content goes with the number in it: the element is no longer the step's to move.
  if (move_ && !move_->IsOut()) move_.reset();
  NoteGivenBack(page, std::move(without), true);
}

void PageNumberStep::Apply(Core::Document* document) {
  if (MoveHeld(document, true) || PutBack(true, document)) return;
  Core::Page* page = Core::ActionPage(document, page_);
  if (!page || !build_) return;
  std::optional<PageLeafState> before = LoadForStep(*page);
  std::unique_ptr<Core::BDCElement> number = build_(*page);
  std::unique_ptr<Core::InlaidPageElementAction> insert;
  {
    // The lock covers only the building of the action and is released at the closing brace, before
    // the action is applied.
    const Core::Page::ContentLock hold(*page);
    insert = std::make_unique<Core::InlaidPageElementAction>(page_, hold.GetContent(), std::move(number), *page);
  }
  insert->Apply(document);
  if (before)
    NoteGivenBack(*page, std::move(*before), true);
  else
    move_ = std::move(insert);
}

void PageNumberStep::Revert(Core::Document* document) {
  if (MoveHeld(document, false) || PutBack(false, document)) return;
  Core::Page* page = Core::ActionPage(document, page_);
  if (!page) return;
  std::optional<PageLeafState> before = LoadForStep(*page);
  std::unique_ptr<Core::InlaidPageElementAction> removal;
  {
    const Core::Page::ContentLock hold(*page);
    Core::BDCElement* number = FindNumber(hold.GetContent(), index_);
    // Thrown before a removal is built, so the number's absence leaves the step's held action and
    // noted states as they were.
    if (!number) throw std::out_of_range("Tools::PageNumberStep: the page holds no page number at its place");
    removal = std::make_unique<Core::InlaidPageElementAction>(page_, hold.GetContent(), *number, *page);
  }
  removal->Apply(document);
  // Given back, the page's content is what the file holds; the number goes with the removal.
  if (before)
    NoteGivenBack(*page, std::move(*before), false);
  else
    move_ = std::move(removal);
}

// Looks at the top level only; a number nested deeper is not found.
Core::BDCElement* PageNumberStep::FindNumber(Core::PageElementSequence& content, long index) {
  if (index >= 0 && static_cast<std::size_t>(index) < content.GetCount()) {
    if (Core::BDCElement* number = AsNumber(content.GetChild(static_cast<std::size_t>(index)))) return number;
  }
  // The content may have been read back in another shape (a header or footer taken out of it).
  for (std::size_t i = content.GetCount(); i-- > 0;) {
    // Runs from the end because the number was appended. The loop tests i before lowering it, so
    // with three children it tries 2, 1 and 0 and stops without wrapping the unsigned index.
    if (Core::BDCElement* number = AsNumber(content.GetChild(i))) return number;
  }
  return nullptr;
}

}  // namespace Tools

#include "core/page/headers_footers/colontitle_extractor.h"

#include <algorithm>

#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/history/multiple_action.h"
#include "core/page/actions/image_action.h"
#include "core/page/actions/reset_caret_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_action_wrapper.h"
#include "core/page/headers_footers/colontitle_image_actions.h"
#include "core/page/headers_footers/colontitle_likeness.h"
#include "core/page/headers_footers/colontitle_text_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/headers_footers/create_colontitle_action.h"
#include "core/page/page/page.h"

namespace Core {

namespace {

// Depth first through sequences and marked content, children before the container itself.
PageElement* FindAlike(PageElement& node, PageElement& selected) {
  const std::int32_t kind = node.GetKind();
  if (kind == EPEK_Sequence || kind == EPEK_BMC || kind == EPEK_BDC) {
    auto& sequence = static_cast<PageElementSequence&>(node);
    for (std::size_t index = 0; index < sequence.GetCount(); ++index) {
      if (PageElement* found = FindAlike(*sequence.GetChild(index), selected)) return found;
    }
  }
  return ImagesAlike(selected, node) ? &node : nullptr;
}

}  // namespace

ColontitleExtractor::~ColontitleExtractor() = default;

void ColontitleExtractor::SetSelection(int selectionIndex, std::vector<PageElement*> selected,
                                       std::vector<std::shared_ptr<ColontitleTextRange>> ranges) {
  selectionIndex_ = selectionIndex;
  selected_ = std::move(selected);
  selectedRanges_ = std::move(ranges);
}

bool ColontitleExtractor::MatchPage(int pageIndex) {
  auto* page = dynamic_cast<Page*>(document_.GetPage(pageIndex));
  if (!page) return false;
  page->EnsureLoaded();
  PageMatch match{page, pageIndex, {}, {}};
  if (!selectedRanges_.empty()) {
    if (!text_) return false;
    page->PrepareTextBlocks();
    if (page->GetTextBlockCount() == 0) return false;
    for (const auto& selected : selectedRanges_) {
      // The selection page gives its own text, never an alike copy of it elsewhere on the page.
      std::shared_ptr<ColontitleTextRange> found =
          pageIndex == selectionIndex_ ? selected : text_->FindRange(document_, *selected, pageIndex);
      if (!found) return false;
      match.ranges.push_back(std::move(found));
    }
    std::sort(match.ranges.begin(), match.ranges.end(),
              [this](const auto& a, const auto& b) { return text_->StartsBefore(*b, *a); });
  }
  Page::ContentLock hold(*page);
  for (PageElement* selected : selected_) {
    PageElement* found = nullptr;
    if (pageIndex == selectionIndex_) {
      // The selection page gives its own elements.
      if (hold.GetContent().Contains(selected)) found = selected;
    } else {
      found = FindAlike(hold.GetContent(), *selected);
    }
    // An element already taken for another selected one is not taken twice.
    if (!found || std::find(match.found.begin(), match.found.end(), found) != match.found.end()) return false;
    match.found.push_back(found);
  }
  matches_.push_back(std::move(match));
  return true;
}

std::int32_t ColontitleExtractor::Match(int selectionIndex, const std::vector<PageElement*>& selected,
                                        const std::vector<std::shared_ptr<ColontitleTextRange>>& ranges) {
  Reset();
  if (selected.empty() && ranges.empty()) return 0;
  SetSelection(selectionIndex, selected, ranges);
  const int count = document_.GetPageCount();
  const int own = selectionIndex % 2;
  for (int index = own; index < count; index += 2) {
    if (!MatchPage(index)) {
      Reset();
      return 0;
    }
  }
  for (int index = 1 - own; index < count; index += 2) {
    if (!MatchPage(index)) return Colontitle::PageKindOf(selectionIndex);
  }
  return AllPages;
}

std::shared_ptr<Colontitle> ColontitleExtractor::Apply(CoreColontitleMng& manager, std::int32_t kind) {
  if (kind == 0 || matches_.empty()) {
    Reset();
    return nullptr;
  }
  manager.ClearSelection();
  Begin(kind, manager);
  std::shared_ptr<Colontitle> item = item_;
  while (ProcessNextPage()) {}
  Finish(manager);
  return item;
}

void ColontitleExtractor::Begin(std::int32_t kind, CoreColontitleMng& manager) {
  // The other parity's pages were matched only to choose the kind.
  if (kind != AllPages) {
    std::erase_if(matches_, [kind](const PageMatch& match) { return Colontitle::PageKindOf(match.pageIndex) != kind; });
  }
  document_.GetCaret().RefreshSelection();
  step_ = std::make_unique<MultipleAction>();
  // The caret is detached before the pages change, and again after (Finish), on the first run as
  // on every redo and undo: a selection shown over content that moved would flag the wrong text.
  AddApplied(std::make_unique<ResetCaretAction>());
  item_ = manager.CreateItem(kind);
  AddApplied(std::make_unique<CreateColontitleAction>(true, manager.GetItems().size(), item_, manager));
  cursor_ = 0;
}

bool ColontitleExtractor::ProcessNextPage() {
  if (!step_ || cursor_ >= matches_.size()) return false;
  const PageMatch& match = matches_[cursor_];
  for (PageElement* element : match.found) {
    std::unique_ptr<RollableAction> action;
    {
      Page::ContentLock hold(*match.page);
      PageElementSequence* parent = hold.GetContent().FindParent(element);
      // Gone since it was matched: nothing to take from this page.
      if (!parent) continue;
      if (match.pageIndex == selectionIndex_) {
        action = std::make_unique<ColontitleAddImageAction>(match.pageIndex, *parent, *element, item_);
      } else {
        action = std::make_unique<ImageAction>(match.pageIndex, *parent, *element, *match.page);
      }
    }
    action->Apply(&document_);
    step_->Add(std::move(action));
  }
  for (const auto& range : match.ranges) {
    // Applied as it is built; the selection page's text goes into the item, the others' goes.
    step_->Add(text_->TakeRange(document_, *range, match.pageIndex == selectionIndex_ ? item_ : nullptr));
  }
  match.page->SetModified(true);
  ++cursor_;
  return cursor_ < matches_.size();
}

void ColontitleExtractor::Finish(CoreColontitleMng& manager) {
  if (step_) {
    if (!selectedRanges_.empty()) AddApplied(std::make_unique<CreateColontitleTextBlocksAction>(item_));
    AddApplied(std::make_unique<ResetCaretAction>());
    // Every part is applied already: the whole conversion is one undo step.
    document_.GetActionHistory().Push(std::make_unique<ColontitleActionWrapper>(std::move(step_), manager, item_));
    manager.InvalidateColontitlePages(item_.get(), false);
  }
  Reset();
}

void ColontitleExtractor::AddApplied(std::unique_ptr<RollableAction> action) {
  action->Apply(&document_);
  step_->Add(std::move(action));
}

void ColontitleExtractor::Reset() {
  item_.reset();
  step_.reset();
  selectionIndex_ = -1;
  matches_.clear();
  cursor_ = 0;
  selected_.clear();
  selectedRanges_.clear();
}

}  // namespace Core

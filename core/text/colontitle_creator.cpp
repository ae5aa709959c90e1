/*
 * Turns images and text ranges of one page into a new header or footer item, as a single entry in
 * the action history. The constructor puts the ranges in order, and Create then makes the item,
 * moves the images and the text to it step by step, and records the wrapped result. The steps
 * share the item, and a failure in one reverts those before it. The two free functions differ only
 * in the kind of pages they ask for.
 */
#include "core/text/colontitle_creator.h"

#include <algorithm>
#include <memory>

#include "core/content/elements/page_element_sequence.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/page/actions/reset_caret_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/colontitle_action_wrapper.h"
#include "core/page/headers_footers/colontitle_image_actions.h"
#include "core/page/headers_footers/colontitle_text_action.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "core/page/headers_footers/create_colontitle_action.h"
#include "core/page/page/page.h"
#include "core/text/applied_steps.h"
#include "core/text/caret.h"
#include "core/text/colontitle_text_finder.h"

namespace Core {

ColontitleCreator::ColontitleCreator(Document& document, int pageIndex, std::int32_t kind,
                                     const std::vector<PageElement*>& images, std::vector<Range>& ranges)
    : document_(document), pageIndex_(pageIndex), kind_(kind), images_(images), ranges_(ranges) {
  // The range that starts last comes first, so taking it cannot shift the start of one still to be
  // taken: starts 2, 9, 5 are handled as 9, 5, 2.
  std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) { return b.first < a.first; });
}

std::optional<int> ColontitleCreator::Create() {
  if (images_.empty() && ranges_.empty()) return std::nullopt;
  CoreColontitleMng* manager = CoreColontitleMng::Of(document_);
  // The index is checked before the page is asked for; a page of another type also gives null and
  // ends in the empty result below.
  auto* page = pageIndex_ >= 0 && pageIndex_ < document_.GetPageCount()
                   ? dynamic_cast<Page*>(document_.GetPage(pageIndex_))
                   : nullptr;
  if (!manager || !page) return std::nullopt;
  auto& caret = dynamic_cast<CCaret&>(document_.GetCaret());

  // Every step is applied as it is made; a failure reverts them all and records nothing.
  AppliedSteps steps(document_);
  std::shared_ptr<Colontitle> item = manager->CreateItem(kind_);
  steps.Add(std::make_unique<ResetCaretAction>());
  // The item count, read before the action runs, is the new item's index: with two items present
  // it is 2, behind both.
  steps.Apply(std::make_unique<CreateColontitleAction>(true, manager->GetItems().size(), item, *manager));
  page->EnsureLoaded();
  for (PageElement* image : images_) {
    std::unique_ptr<RollableAction> move;
    {
      // Held only while the parent is found and the action is built, and released before the
      // action is applied. An image that is no longer in the page's content is skipped.
      Page::ContentLock hold(*page);
      PageElementSequence* parent = hold.GetContent().FindParent(image);
      if (!parent) continue;
      move = std::make_unique<ColontitleAddImageAction>(pageIndex_, *parent, *image, item);
    }
    steps.Apply(std::move(move));
  }
  for (const auto& [start, end] : ranges_) steps.Add(TakeTextRange(document_, caret, start, end, item));
  // Runs once, after all ranges have been taken, and not at all for an item made of images alone.
  if (!ranges_.empty()) steps.Apply(std::make_unique<CreateColontitleTextBlocksAction>(item));
  manager->InvalidateColontitlePages(item.get(), false);
  return document_.GetActionHistory().Push(std::make_unique<ColontitleActionWrapper>(steps.Release(), *manager, item));
}

bool CreateAllPagesHeaderAction(Document& document, int pageIndex, const std::vector<PageElement*>& images,
                                std::vector<ColontitleCreator::Range>& ranges) {
  ColontitleCreator(document, pageIndex, AllPages, images, ranges).Create();
  return true;
}

bool CreateOddEvenPagesHeadderAction(Document& document, int pageIndex, const std::vector<PageElement*>& images,
                                     std::vector<ColontitleCreator::Range>& ranges) {
  ColontitleCreator(document, pageIndex, Colontitle::PageKindOf(pageIndex), images, ranges).Create();
  return true;
}

}  // namespace Core

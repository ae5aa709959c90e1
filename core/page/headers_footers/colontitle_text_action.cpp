/*
 * Transfers a run of a page's text blocks to a header/footer item and can bring it back. Apply
 * copies the phrases for the item, runs a PhraseAction on each original and keeps the removed
 * blocks; Revert clears the item's text, reinserts the blocks and undoes the steps. A second
 * action only rebuilds an item's text blocks.
 */
#include "core/page/headers_footers/colontitle_text_action.h"

#include <algorithm>
#include <utility>

#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"
#include "core/document/document/document.h"
#include "core/page/actions/phrase_action.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/page/page.h"

namespace Core {

ColontitleTextAction::ColontitleTextAction(int pageIndex, std::int32_t first, std::int32_t count,
                                           std::shared_ptr<Colontitle> item)
    : pageIndex_(pageIndex), first_(first), count_(count), item_(std::move(item)) {}

ColontitleTextAction::~ColontitleTextAction() = default;

Page* ColontitleTextAction::PageOf(Document* document) const {
  // A missing document or an index out of range gives null, on which Apply and Revert both change
  // nothing.
  if (!document || pageIndex_ < 0 || pageIndex_ >= document->GetPageCount()) return nullptr;
  return dynamic_cast<Page*>(document->GetPage(pageIndex_));
}

void ColontitleTextAction::Apply(Document* document) {
  Page* page = PageOf(document);
  if (!page || !item_) return;
  // Built before the content lock (building loads the page).
  page->PrepareTextBlocks();
  std::vector<std::unique_ptr<CPhrase>> copies;
  {
    Page::ContentLock hold(*page);
    const std::int32_t blocks = page->GetTextBlockCount();
    const std::int32_t first = std::clamp(first_, 0, blocks);
    // With 5 blocks, a first of 3 and a count of 4, the end 7 is cut to 5 and two blocks are
    // taken. A first of 8 becomes 5 and takes none.
    const std::int32_t last = std::clamp(first_ + count_, first, blocks);
    kept_.clear();
    steps_.clear();
    for (std::int32_t index = first; index < last; ++index) kept_.push_back(page->GetTextBlock(index));
    for (const TextBlock& block : kept_) {
      for (CPhrase* phrase : block.GetPhrases()) {
        TextObject* text = phrase->GetTextObject();
        // Looked up anew for each phrase, as earlier steps may have changed the text object.
        const std::int32_t at = text ? text->IndexOf(phrase) : -1;
        if (at < 0) continue;
        // The copy is made before the step runs on the original.
        copies.push_back(std::make_unique<CPhrase>(*phrase));
        // The steps run under this action's content lock and leave the page's refresh to it:
        // given no page of their own, they neither lock nor refresh it under that lock.
        auto step = std::make_unique<PhraseAction>(*text, static_cast<std::size_t>(at));
        step->Apply(document);
        Add(std::move(step));
      }
    }
    // Removes at the same index each time, because the following blocks slide down into it.
    for (std::int32_t index = first; index < last; ++index) page->RemoveTextBlock(first);
    // The clamped range is stored so that Revert inserts the blocks where they really stood.
    first_ = first;
    count_ = last - first;
  }
  page->SetModified(true);
  page->Invalidate();
  // The item's page has a content lock of its own, never taken under another page's.
  item_->AddPhrases(std::move(copies));
}

void ColontitleTextAction::Revert(Document* document) {
  Page* page = PageOf(document);
  if (!page || !item_) return;
  item_->ClearText();
  item_->ClearTextBlocks();
  {
    Page::ContentLock hold(*page);
    for (std::size_t index = 0; index < kept_.size(); ++index)
      page->InsertTextBlock(first_ + static_cast<std::int32_t>(index), kept_[index]);
    // The steps take no lock themselves, so they are undone while this one is held; they are
    // dropped only afterwards, and a new Apply builds its own.
    MultipleAction::Revert(document);
    steps_.clear();
    kept_.clear();
  }
  page->SetModified(true);
  page->Invalidate();
}

CreateColontitleTextBlocksAction::CreateColontitleTextBlocksAction(std::shared_ptr<Colontitle> item)
    : RollableAction(0, -1), item_(std::move(item)) {}

CreateColontitleTextBlocksAction::~CreateColontitleTextBlocksAction() = default;

void CreateColontitleTextBlocksAction::Apply(Document*) {
  if (item_) item_->RebuildTextBlocks();
}

}  // namespace Core

/*
 * Maps page indices and points to positions in the text, and walks a page's blocks down to their
 * symbols. Text reads by index go through GetTextPage, which notes the page for this thread,
 * possibly unloads the one read before, and builds missing blocks. The content lock is taken only
 * after that, since building blocks may load the page. A word's trailing symbol belongs to no
 * part: its address is the part index equal to the part count, with symbol 0.
 */
#include "core/text/page_container.h"

#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>

#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/text/quick_find_state.h"
#include "core/textmodel/paragraph.h"
#include "core/textmodel/symbol.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"
#include "core/textmodel/word_part.h"

namespace Core {

namespace {

// Starts at 1 so that the 0 in a fresh LastRead matches no container.
std::atomic<std::uint64_t> nextSerial{1};

// The page this thread last read its text through, and through which container.
struct LastRead {
  std::uint64_t container = 0;
  int page = -1;
};
// One slot per thread, shared by all containers: a read through a second container overwrites it,
// and the first one's page is then not unloaded by its next read.
thread_local LastRead lastRead;

float Distance(const Math::Point& a, const Math::Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

PageContainer::PageContainer(const Document& document) : document_(document), serial_(nextSerial++) {}

PageContainer::PageContainer(const Document& document, Page& layoutPage)
    : document_(document), layout_(&layoutPage), serial_(nextSerial++) {}

int PageContainer::GetPageCount() const { return layout_ ? 1 : document_.GetPageCount(); }

Page* PageContainer::GetPage(int index) const {
  if (layout_) return index == 0 ? layout_ : nullptr;
  return dynamic_cast<Page*>(document_.GetPage(index));
}

void PageContainer::NoteRead(int page) const {
  // During a quick find, reading page 3 and then page 4 gives back page 3; reading page 4 again
  // gives back nothing.
  if (lastRead.container == serial_ && lastRead.page != page && lastRead.page >= 0 &&
      QuickFindState::Instance().IsRunning()) {
    // The walk has left that page behind: give its content back unless it holds edits.
    Page* left = GetPage(lastRead.page);
    // The page comes from GetPage because GetTextPage would call back into this method and build
    // the blocks again.
    if (left && left->IsLoaded() && !left->IsModified()) left->Unload(true);
  }
  // Noted even while no find runs, so the first page change after one starts can already unload
  // the page read before it.
  lastRead = {serial_, page};
}

Page* PageContainer::GetTextPage(int index) const {
  Page* page = GetPage(index);
  if (!page) return nullptr;
  // Comes before the blocks are built, so the page left behind is given back before this one is
  // loaded.
  NoteRead(index);
  if (!page->AreTextBlocksBuilt()) page->PrepareTextBlocks();
  return page;
}

int PageContainer::GetTextBlockCount(int index) const {
  Page* page = GetTextPage(index);
  return page ? page->GetTextBlockCount() : 0;
}

// Counting blocks loads each page passed over, so a long run of pages without text is costly. A
// negative start counts as 0.
int PageContainer::NextPageWithText(int from) const {
  const int pages = GetPageCount();
  for (int i = from < 0 ? 0 : from; i < pages; ++i) {
    if (GetTextBlockCount(i) > 0) return i;
  }
  return pages;
}

int PageContainer::PrevPageWithText(int before) const {
  // A bound past the end is clamped: with 12 pages, 50 starts the search at index 11.
  for (int i = (before > GetPageCount() ? GetPageCount() : before) - 1; i >= 0; --i) {
    if (GetTextBlockCount(i) > 0) return i;
  }
  return -1;
}

TextPosition PageContainer::Begin() const {
  // Without any text the page index here is the page count, which gives the same indices as End.
  TextPosition begin(this, {NextPageWithText(0), 0, 0, 0, 0, 0});
  begin.Settle();
  return begin;
}

TextPosition PageContainer::End() const { return TextPosition(this, {GetPageCount(), 0, 0, 0, 0, 0}); }

TextPosition PageContainer::PageBegin(int page) const { return TextPosition(this, {page, 0, 0, 0, 0, 0}); }

TextPosition PageContainer::PageEnd(int page) const {
  if (page < 0 || page >= GetPageCount()) return End();
  return PageBegin(page).PageEnd();
}

TextPosition PageContainer::HitTest(int pageIndex, const Math::Point& point) const {
  Page* page = pageIndex >= 0 && pageIndex < GetPageCount() ? GetTextPage(pageIndex) : nullptr;
  if (!page) return End();
  // The blocks stay while the lock is held (another thread may unload the page).
  Page::ContentLock hold(*page);
  // These are End's indices, returned as they are when no symbol holds the point.
  TextIndices best{GetPageCount(), 0, 0, 0, 0, 0};
  bool taken = false;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int b = 0; b < page->GetTextBlockCount(); ++b) {
    const TextBlock& block = page->GetTextBlock(b);
    // Symbol rectangles are in their block's own space, so the point is converted anew for each
    // block.
    const Math::Point local = block.FromPage(point);
    if (!block.GetBoundingRect().Contains(local)) continue;
    // The block's last symbol: the separator of the last word of its last paragraph with words.
    TextIndices last{-1, 0, 0, 0, 0, 0};
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      const Paragraph& paragraph = block.GetParagraph(p);
      for (std::size_t w = 0; w < paragraph.GetWordCount(); ++w) {
        const Word& word = paragraph.GetWord(w);
        const auto parts = static_cast<int>(word.GetPartCount());
        for (int part = 0; part < parts; ++part) {
          const WordPart& wordPart = word.GetPart(static_cast<std::size_t>(part));
          for (std::size_t s = 0; s < wordPart.GetSymbolCount(); ++s) {
            const Math::Rectangle rect = wordPart.GetSymbol(s).GetRect();
            if (!rect.Contains(local)) continue;
            const float distance = Distance(local, rect.GetCenter());
            if (!taken || distance < bestDistance) {
              taken = true;
              bestDistance = distance;
              best = {pageIndex, b, static_cast<int>(p), static_cast<int>(w), part, static_cast<int>(s)};
            }
          }
        }
        // Addresses the separator: for a word of 2 parts that is part 2, symbol 0.
        last = {pageIndex, b, static_cast<int>(p), static_cast<int>(w), parts, 0};
        // Later paragraphs without words do not count, so the block's last word may stand before
        // empty paragraphs. Its separator is skipped here and tried after the loops.
        const bool isLast = w + 1 == paragraph.GetWordCount() && [&] {
          for (std::size_t q = p + 1; q < block.GetParagraphCount(); ++q) {
            if (block.GetParagraph(q).GetWordCount() > 0) return false;
          }
          return true;
        }();
        if (isLast) continue;
        const Math::Rectangle rect = word.GetTrailingSymbol().GetSymbol().GetRect();
        if (!rect.Contains(local)) continue;
        const float distance = Distance(local, rect.GetCenter());
        if (!taken || distance < bestDistance) {
          taken = true;
          bestDistance = distance;
          best = last;
        }
      }
    }
    // The block's last symbol counts only while nothing else is taken.
    if (!taken && last.page >= 0) {
      // `last.page` is still -1 for a block without words. A separator taken here can still lose
      // to a symbol of a later block whose centre is nearer.
      const Word& word =
          block.GetParagraph(static_cast<std::size_t>(last.paragraph)).GetWord(static_cast<std::size_t>(last.word));
      const Math::Rectangle rect = word.GetTrailingSymbol().GetSymbol().GetRect();
      if (rect.Contains(local)) {
        taken = true;
        bestDistance = Distance(local, rect.GetCenter());
        best = last;
      }
    }
  }
  return TextPosition(this, best);
}

TextPosition PageContainer::NearestInWord(int pageIndex, const CPhrase* phrase, const Math::Point& point) const {
  if (pageIndex < 0 || pageIndex >= GetPageCount() || !phrase) return End();
  TextPosition at = PageBegin(pageIndex);
  at.Settle();
  // The lock taken in the body is released at the end of each pass, before NextWord moves on,
  // possibly to another page.
  for (; !at.IsEnd() && at.GetPageIndex() == pageIndex; at.NextWord()) {
    Page* page = at.GetPage();
    if (!page) continue;
    // Read under the lock only while the blocks are built: building them would load the page.
    Page::ContentLock hold(*page);
    if (!page->AreTextBlocksBuilt()) return End();
    const Word* word = at.GetWord();
    if (!word || !word->ContainsPhrase(phrase)) continue;
    const TextBlock& block = *at.GetTextBlock();
    const Math::Point local = block.FromPage(point);
    TextIndices best = at.GetIndices();
    best.part = best.symbol = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    // One slot more than the parts, for the trailing symbol, so that a point near the word's end
    // can land behind its last letter.
    const auto slots = static_cast<int>(word->GetPartCount()) + 1;
    for (int part = 0; part < slots; ++part) {
      const bool gap = part == slots - 1;
      const std::size_t symbols = gap ? 1 : word->GetPart(static_cast<std::size_t>(part)).GetSymbolCount();
      for (std::size_t s = 0; s < symbols; ++s) {
        const Symbol& symbol =
            gap ? word->GetTrailingSymbol().GetSymbol() : word->GetPart(static_cast<std::size_t>(part)).GetSymbol(s);
        const Math::Rectangle rect = symbol.GetRect();
        // With left edges at 0 and 10 and the trailing symbol's at 20, all at the point's height,
        // a point at 17 picks the trailing symbol: 3 away against 7.
        const float distance = Distance(local, Math::Point(rect.left, (rect.top + rect.bottom) / 2));
        if (distance < bestDistance) {
          bestDistance = distance;
          best.part = part;
          best.symbol = static_cast<int>(s);
        }
      }
    }
    return TextPosition(this, best);
  }
  return End();
}

void PageContainer::ForEachSymbol(int pageIndex,
                                  const std::function<void(const TextIndices&, const Symbol&)>& visit) const {
  Page* page = pageIndex >= 0 && pageIndex < GetPageCount() ? GetTextPage(pageIndex) : nullptr;
  if (!page) return;
  // Another thread may have unloaded the page since its blocks were built: then it has none.
  Page::ContentLock hold(*page);
  // One object is updated throughout and passed by reference, so a visitor that wants to keep the
  // indices must copy them.
  TextIndices at{pageIndex, 0, 0, 0, 0, 0};
  for (at.block = 0; at.block < page->GetTextBlockCount(); ++at.block) {
    const TextBlock& block = page->GetTextBlock(at.block);
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      const Paragraph& paragraph = block.GetParagraph(p);
      at.paragraph = static_cast<int>(p);
      for (std::size_t w = 0; w < paragraph.GetWordCount(); ++w) {
        const Word& word = paragraph.GetWord(w);
        at.word = static_cast<int>(w);
        const auto parts = static_cast<int>(word.GetPartCount());
        for (at.part = 0; at.part < parts; ++at.part) {
          const WordPart& part = word.GetPart(static_cast<std::size_t>(at.part));
          for (std::size_t s = 0; s < part.GetSymbolCount(); ++s) {
            at.symbol = static_cast<int>(s);
            visit(at, part.GetSymbol(s));
          }
        }
        // The loop has left `at.part` equal to the part count, which is the separator's address;
        // only the symbol needs resetting.
        at.symbol = 0;
        visit(at, word.GetTrailingSymbol().GetSymbol());
      }
    }
  }
}

}  // namespace Core

// What the view and the annotation tools ask about the selection: its text, its characters,
// the attributes the toolbar shows, the text blocks it touches on a page and the page-space
// quadrilaterals of its symbols.

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/page/page/page.h"
#include "core/text/actions/text_target.h"
#include "core/text/caret.h"
#include "core/text/column_reading_order.h"
#include "core/text/locked_read.h"
#include "core/textmodel/phrase_font_attributes.h"
#include "core/textmodel/text_block.h"
#include "core/textmodel/word.h"

namespace Core {

namespace {

// A character as the selection's text shows it: a symbol without a code point is a space.
// A character's letters; a space for one without.
std::wstring ShownText(const std::u32string& letters) {
  if (letters.empty()) return L" ";
  return std::wstring(letters.begin(), letters.end());
}

// The box of a rectangle's page-space image.
Math::Rectangle PageBound(const TextBlock& block, const Math::Rectangle& rect) {
  return block.ToPage(Math::Tetragon(rect)).GetBound();
}

void Include(Math::Rectangle& bound, const Math::Rectangle& more) {
  bound.left = std::min(bound.left, more.left);
  bound.bottom = std::min(bound.bottom, more.bottom);
  bound.right = std::max(bound.right, more.right);
  bound.top = std::max(bound.top, more.top);
}

}  // namespace

void CCaret::GetSelectionFontAttributes(FontAttributes& attributes) {
  std::lock_guard lock(quickFindLock_);
  if (!GetBoundContainer()) return;
  ReadUnderLock(GetPosition(), [&] {
    if (const CPhrase* phrase = GetPosition().GetPhrase()) attributes = GetPhraseFontAttributes(*phrase);
  });
  auto [start, end] = GetSelectionRange();
  if (!end.IsEnd() && !end.IsPartStart()) {
    end.NextPart();
    if (!end.IsEnd()) {
      TextIndices indices = end.GetIndices();
      indices.symbol = 0;
      end.SetIndices(indices);
    }
  }
  std::int32_t style = attributes.style;
  for (TextPosition at = start; !at.EqualsIgnoringChar(end) && at < end && !at.IsEnd(); at.NextPart()) {
    ReadUnderLock(at, [&] {
      if (const CPhrase* phrase = at.GetPhrase()) style = std::max(style, GetPhraseFontAttributes(*phrase).style);
    });
  }
  if (attributes.family.name.empty()) attributes.style = style;
}

void CCaret::GetSelectedCharacters(std::wstring& text) {
  std::lock_guard lock(quickFindLock_);
  text.clear();
  if (!GetBoundContainer()) return;
  const auto [start, end] = GetSelectionRange();
  ForEachSymbol(start, end, [&](const TextPosition& at) {
    ReadUnderLock(at, [&] {
      const Word* word = at.GetWord();
      const Symbol* symbol = at.GetSymbol();
      if (!word || !symbol || at.GetPartIndex() == static_cast<std::int32_t>(word->GetPartCount())) return;
      text += ShownText(symbol->GetText());
    });
  });
}

void CCaret::GetSelectedText(std::wstring& text) {
  std::lock_guard lock(quickFindLock_);
  text.clear();
  if (!GetBoundContainer()) return;
  const auto [start, end] = GetSelectionRange();
  // Each block's text apart, so that a page's blocks go in column order.
  struct Piece {
    int page = -1;
    int block = -1;
    Math::Rectangle box;
    std::wstring text;
  };
  std::vector<Piece> pieces;
  ForEachSymbol(start, end, [&](const TextPosition& at) {
    if (pieces.empty() || pieces.back().page != at.GetPageIndex() || pieces.back().block != at.GetBlockIndex()) {
      Piece piece{at.GetPageIndex(), at.GetBlockIndex(), {}, {}};
      RunAtPosition(at, [&](Page& page) {
        piece.box = BlockAt(page, at).GetOutline().GetBound();
        piece.box.Normalize();
      });
      pieces.push_back(std::move(piece));
    }
    if (at.IsParagraphEnd()) {
      pieces.back().text += L"\r\n";
      return;
    }
    std::u32string letters;
    if (ReadText(at, letters)) pieces.back().text += ShownText(letters);
  });
  for (std::size_t first = 0; first < pieces.size();) {
    std::size_t last = first;
    while (last < pieces.size() && pieces[last].page == pieces[first].page) ++last;
    std::vector<Math::Rectangle> boxes;
    for (std::size_t i = first; i < last; ++i) boxes.push_back(pieces[i].box);
    for (const std::size_t i : ColumnReadingOrder(boxes)) {
      // A block taken out of its place still ends its paragraph before the next one.
      if (!text.empty() && !text.ends_with(L"\r\n")) text += L"\r\n";
      text += pieces[first + i].text;
    }
    first = last;
  }
}

void CCaret::GetSelectedBlocksOnPage(int page, std::vector<int>& blocks) {
  std::lock_guard lock(quickFindLock_);
  blocks.clear();
  if (!GetBoundContainer()) return;
  const auto [start, end] = GetSelectionRange();
  if (!start.IsSet() || start.IsEnd()) return;
  // Page and block together: block k of one page is another block than block k of the next.
  std::pair<int, int> last{start.GetPageIndex(), start.GetBlockIndex()};
  if (start.GetPageIndex() == page) blocks.push_back(start.GetBlockIndex());
  TextPosition at = start;
  if (at.GetPageIndex() < page) at = std::max(start, start.GetContainer()->PageBegin(page).Normalized());
  for (; at < end && !at.IsEnd() && at.GetPageIndex() <= page; at.NextSymbol()) {
    const std::pair<int, int> here{at.GetPageIndex(), at.GetBlockIndex()};
    if (here == last) continue;
    last = here;
    if (here.first == page) blocks.push_back(here.second);
  }
}

void CCaret::GetSelectionQuads(int page, Math::Rectangle& bound, std::vector<Math::Tetragon>& quads, int kind) {
  std::lock_guard lock(quickFindLock_);
  quads.clear();
  if (!GetBoundContainer()) return;
  const auto range = GetSelectionRange();
  RangeQuads(range.first, range.second, page, bound, quads, kind);
}

void CCaret::GetRangeQuads(const TextPosition& from, const TextPosition& to, int page, Math::Rectangle& bound,
                           std::vector<Math::Tetragon>& quads, int kind) {
  std::lock_guard lock(quickFindLock_);
  RangeQuads(from, to, page, bound, quads, kind);
}

void CCaret::RangeQuads(const TextPosition& from, const TextPosition& to, int page, Math::Rectangle& bound,
                        std::vector<Math::Tetragon>& quads, int kind) const {
  const PageContainer* container = from.GetContainer();
  if (!container || !to.IsSet()) return;
  // Named copies: the lambdas below capture them (clang 14 cannot capture a binding).
  TextPosition start = std::min(from, to);
  TextPosition end = std::max(from, to);
  // The part of the selection on this page; nothing when it does not reach the page.
  if (start.IsEnd() || start.GetPageIndex() > page) return;
  if (start.GetPageIndex() < page) start = container->PageBegin(page).Normalized();
  if (start.IsEnd() || start.GetPageIndex() != page) return;
  if (end.IsEnd() || end.GetPageIndex() > page) end = container->PageEnd(page);
  if (end.GetPageIndex() < page) return;

  // The stretch of one phrase's characters being gathered, in the block frame.
  const CPhrase* runPhrase = nullptr;
  std::int32_t runLast = 0;
  Math::Rectangle run;
  const TextBlock* runBlock = nullptr;
  float runAscent = 0;
  const auto flush = [&] {
    if (!runPhrase || !runBlock) return;
    Math::Rectangle rect = run;
    const float height = rect.top - rect.bottom;
    if (kind == 1) {
      // A band about the baseline.
      const float baseline = rect.top - runAscent;
      rect.top = baseline + 0.04f * height;
      rect.bottom = baseline - 0.04f * height;
    } else if (kind == 2) {
      // A band through the middle.
      rect.top -= 0.46f * height;
      rect.bottom += 0.46f * height;
    }
    quads.push_back(runBlock->ToPage(Math::Tetragon(rect)));
    runPhrase = nullptr;
  };
  // The whole walk stays on this page and holds its lock, which keeps the blocks and phrases
  // of the stretch being gathered.
  ReadUnderLock(start, [&] {
    // The box starts at the selection's first symbol on the page, also when nothing is selected.
    const Symbol* first = start.GetSymbol();
    const TextBlock* firstBlock = start.GetTextBlock();
    if (!first || !firstBlock || !first->phrase) return;
    bound = PageBound(*firstBlock, first->GetRect());
    ForEachSymbol(start, end, [&](const TextPosition& at) {
      ReadUnderLock(at, [&] {
        const Symbol* symbol = at.GetSymbol();
        const TextBlock* block = at.GetTextBlock();
        if (!symbol || !block || !symbol->phrase) return;
        const Math::Rectangle rect = symbol->GetRect();
        Include(bound, PageBound(*block, rect));
        if (runPhrase == symbol->phrase && runBlock == block && symbol->index == runLast + 1) {
          Include(run, rect);
        } else {
          flush();
          runPhrase = symbol->phrase;
          runBlock = block;
          run = rect;
          runAscent = symbol->phrase->GetAscent();
        }
        runLast = symbol->index;
      });
    });
    flush();
  });
}

}  // namespace Core

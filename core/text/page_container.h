#pragma once
// The document's page list as the page text sees it: a view over Document::GetPageCount and
// Document::GetPage, never a list of its own, so that inserted, deleted and moved pages are seen
// at once. Positions in the text (TextPosition) are made here and read their pages through it.
//
// Reading a page's text loads the page and builds its text blocks. While a quick find runs
// (QuickFindState), each thread that reads through a container unloads the page it read before
// when it goes on to another one, unless that page is modified, so that a walk over the whole
// document keeps only the page it is on loaded.
//
// A layout container covers one page outside the list instead (a header or footer's own page), as
// page 0, so that the text steps of that page reach it and not the document's first page.

#include <cstdint>
#include <functional>

#include "common/math/point.h"
#include "core/text/text_position.h"

namespace Core {

class CPhrase;
class Document;
class Page;
struct Symbol;

class PageContainer {
 public:
  explicit PageContainer(const Document& document);
  PageContainer(const Document& document, Page& layoutPage);
  PageContainer(const PageContainer&) = delete;
  PageContainer& operator=(const PageContainer&) = delete;

  const Document& GetDocument() const { return document_; }
  bool IsLayout() const { return layout_ != nullptr; }
  int GetPageCount() const;
  // The page at the index as the document holds it, nothing loaded; null outside the list and
  // for a page that is no Core::Page (a document made without the page services).
  Page* GetPage(int index) const;
  // The same page loaded, with its text blocks built.
  Page* GetTextPage(int index) const;
  // 0 for an index without a page.
  int GetTextBlockCount(int index) const;
  // The first index from `from` on whose page has a text block; the page count when none has.
  int NextPageWithText(int from) const;
  // The last index below `before` whose page has a text block; -1 when none has.
  int PrevPageWithText(int before) const;

  // --- Positions ---
  // The first symbol of the document; End when it has no text block.
  TextPosition Begin() const;
  // {page count, 0, 0, 0, 0, 0}: after the last symbol, and "none".
  TextPosition End() const;
  TextPosition PageBegin(int page) const;
  // The last symbol of the page's last block (End for a page without text).
  TextPosition PageEnd(int page) const;
  // The symbol under a point in page space: of the blocks whose rectangle holds the point, the
  // symbol whose rectangle holds it with the nearest centre (the earlier one on a tie); a
  // block's last symbol only while nothing else is taken. End when there is none.
  TextPosition HitTest(int page, const Math::Point& point) const;
  // In the first word of the page that shows the phrase, the symbol whose left edge at half its
  // height is nearest to the point; End when no word of the page shows it.
  TextPosition NearestInWord(int page, const CPhrase* phrase, const Math::Point& point) const;
  // Calls `visit` with each symbol of the page and its indices, in text order, all under one hold
  // of the page's content lock: a walk over a page's text without a look-up per symbol. The visit
  // reads no other page and keeps no pointer it is given.
  void ForEachSymbol(int page, const std::function<void(const TextIndices&, const Symbol&)>& visit) const;

 private:
  // Before a page is read on this thread (see above).
  void NoteRead(int page) const;

  const Document& document_;
  Page* const layout_ = nullptr;
  // Tells this container from one made later at the same address.
  const std::uint64_t serial_;
};

}  // namespace Core

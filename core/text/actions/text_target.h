#pragma once
// How the text-editing steps reach what they change. A step stores text positions, never
// pointers into the model, and resolves them at every run: the page by its index in the document
// (no page, no work), then the block, paragraph, word and word part by the position's indices,
// each checked, so that a position past the model raises std::out_of_range before anything is
// changed. The work runs under the page's content lock; the page is refreshed after the lock is
// released (the render lock comes before the content lock).

#include <cstddef>
#include <cstdint>
#include <stdexcept>

namespace Core {

class Document;
class CPhrase;
class Page;
class PageContainer;
class Paragraph;
class TextBlock;
class TextPosition;
class Word;
class WordPart;

// The document's page at the index, loaded with its text blocks built; null when the index is
// outside the page list.
Page* TextPage(Document* document, int index);

// Raises std::out_of_range unless 0 <= index < count (or <= count with `end` allowed).
std::size_t CheckedIndex(std::int32_t index, std::size_t count, bool end, const char* what);

TextBlock& BlockAt(Page& page, std::int32_t index);
TextBlock& BlockAt(Page& page, const TextPosition& at);
Paragraph& ParagraphAt(Page& page, const TextPosition& at);
Word& WordAt(Page& page, const TextPosition& at);
// A real part: the separator slot raises too.
WordPart& PartAt(Page& page, const TextPosition& at);
// The phrase of the part at the position, or in the word's separator slot the separator's.
CPhrase& PhraseAt(Page& page, const TextPosition& at);

// Runs `work` (Page&) under the content lock of the step's page; nothing without the page. With
// `refresh`, the page is marked modified and its renderings dropped afterwards.
template <class Work>
void RunOnTextPage(Document* document, int index, bool refresh, Work work);
// The same for a page reached through a page container (the block steps address their block so).
template <class Work>
void RunOnContainerPage(const PageContainer& container, int index, bool refresh, Work work);
// A step's page: through the container of the step's position when that covers a header or
// footer's own page, else the document's page at the index as RunOnTextPage finds it.
template <class Work>
void RunOnStepPage(Document* document, const TextPosition& at, int index, bool refresh, Work work);
// Runs `work` (Page&) under the content lock of the position's page, read through the position's
// container (a step reading its text when it is made); std::out_of_range without the page.
template <class Work>
void RunAtPosition(const TextPosition& at, Work work);

}  // namespace Core

#include "core/document/pages/page_refresh.h"
#include "core/page/page/page.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"

namespace Core {

template <class Work>
void RunOnTextPage(Document* document, int index, bool refresh, Work work) {
  Page* page = TextPage(document, index);
  if (!page) return;
  {
    Page::ContentLock lock(*page);
    work(*page);
  }
  if (refresh) RefreshPage(*page);
}

template <class Work>
void RunOnContainerPage(const PageContainer& container, int index, bool refresh, Work work) {
  // Loaded and built before the content lock is taken, as above.
  Page* page = container.GetTextPage(index);
  if (!page) return;
  {
    Page::ContentLock lock(*page);
    work(*page);
  }
  if (refresh) RefreshPage(*page);
}

template <class Work>
void RunOnStepPage(Document* document, const TextPosition& at, int index, bool refresh, Work work) {
  if (at.GetContainer() && at.GetContainer()->IsLayout())
    RunOnContainerPage(*at.GetContainer(), index, refresh, work);
  else
    RunOnTextPage(document, index, refresh, work);
}

template <class Work>
void RunAtPosition(const TextPosition& at, Work work) {
  Page* page = at.GetContainer() ? at.GetContainer()->GetTextPage(at.ClampedPage()) : nullptr;
  if (!page) throw std::out_of_range("text step: no page at the position");
  Page::ContentLock lock(*page);
  work(*page);
}

}  // namespace Core

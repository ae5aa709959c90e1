#include "main/document/text/text_paginator.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>

#include "core/document/document/document.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "core/text/caret.h"
#include "core/text/text_position.h"
#include "core/textmodel/font_attributes.h"
#include "core/textmodel/text_block.h"
#include "main/document/edits/content/content_edits.h"
#include "main/document/text/caret_binding.h"

namespace Documents {

namespace {

// The caret makes a paragraph of each carriage return and skips line feeds: a file's line ends of
// any kind become carriage returns.
std::wstring ParagraphEnds(std::wstring text) {
  std::wstring ends;
  ends.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') continue;
    ends += text[i] == L'\n' ? L'\r' : text[i];
  }
  return ends;
}

Core::Page* PageWithBlocks(Core::Document& document, int index) {
  if (index < 0 || index >= document.GetPageCount()) return nullptr;
  auto* page = dynamic_cast<Core::Page*>(document.GetPage(index));
  if (!page) return nullptr;
  page->EnsureLoaded();
  page->PrepareTextBlocks();
  return page->AreTextBlocksBuilt() ? page : nullptr;
}

}  // namespace

TextPaginator::TextPaginator(Core::Document& document, Core::Document& blank, std::wstring text,
                             AbsentFontNotice absentFont, Progress progress)
    : document_(document),
      blank_(blank),
      text_(ParagraphEnds(std::move(text))),
      absentFont_(std::move(absentFont)),
      progress_(std::move(progress)) {}

std::wstring TextPaginator::NameCharacters(const std::u32string& characters) {
  std::wstring named;
  for (const char32_t c : characters) {
    wchar_t code[16];
    std::swprintf(code, std::size(code), L"U+%04X", static_cast<unsigned>(c));
    if (!named.empty()) named += L", ";
    named += std::wstring(code) + L" (" + static_cast<wchar_t>(c) + L")";
  }
  return named;
}

bool TextPaginator::Run() {
  if (text_.empty()) return true;
  caret_ = dynamic_cast<Core::CCaret*>(&document_.GetCaret());
  Core::Page* first = PageWithBlocks(document_, 0);
  if (!caret_ || !first) return false;
  const Math::Point size = first->GetSize();
  pageWidth_ = size.x;
  pageHeight_ = size.y;
  {
    CaretBinding binding(*caret_);
    // Poured text takes any installed face for what its family lacks; the caret types for the
    // user again afterwards.
    struct Fallback {
      Core::CCaret& caret;
      bool was;
      ~Fallback() { caret.SetAnyFaceFallback(was); }
    } fallback{*caret_, caret_->HasAnyFaceFallback()};
    caret_->SetAnyFaceFallback(true);
    for (int index = 0; next_ < text_.size() || !carried_.empty(); ++index) {
      if (!AddPage(index) || !FillPage(index)) return false;
      CutOverflow(index);
      // Nothing of the run is undone, and its steps hold every symbol typed: a page's go once
      // the page is filled, so that memory stays with what is on the pages.
      Documents::Edits::ContentEdits(document_).Forget();
      const std::size_t placed = next_ - std::min(next_, carried_.size());
      if (progress_ && !progress_(100.0f * static_cast<float>(placed) / static_cast<float>(text_.size()))) {
        stopped_ = true;
        return false;
      }
    }
    caret_->RefreshSelection();
  }
  Documents::Edits::ContentEdits(document_).Forget();
  document_.OnModified();
  return true;
}

bool TextPaginator::AddPage(int index) {
  if (index == 0) return true;
  Core::InsertPageContext context(-1);
  return document_.InsertPages(blank_, index - 1, {0}, context) && PageWithBlocks(document_, index);
}

bool TextPaginator::FillPage(int index) {
  Core::Page* page = PageWithBlocks(document_, index);
  if (!page) return false;
  Core::FontAttributes properties;
  properties.size = kFontSize;
  properties.SetColor(kBlack);
  caret_->ApplyTextProperties(properties);
  const int blocks = page->GetTextBlockCount();
  caret_->CreateTextBlock(caret_->GetPageContainer(), index, Math::Point(kMargin, pageHeight_ - kTopMargin));
  if (page->GetTextBlockCount() != blocks + 1) return false;
  const Core::TextPosition at = caret_->GetPosition();
  if (Core::TextBlock* block = at.GetTextBlock()) {
    block->SetWidth(block->FromPage(Math::Point(pageWidth_, pageHeight_)).x - 2 * kMargin);
  }
  pageLeftOut_.clear();
  // What the last page could not hold, then slices of the rest until the block passes the foot:
  // the block never holds much more than a page, whatever the length of the text.
  InsertLeavingOut(std::exchange(carried_, {}));
  while (next_ < text_.size() && !PastFoot(*page)) InsertLeavingOut(NextSlice());
  if (!pageLeftOut_.empty() && absentFont_) absentFont_(pageLeftOut_);
  page->SetModified(true);
  return true;
}

bool TextPaginator::PastFoot(Core::Page& page) const {
  Math::Rectangle crop = page.GetCropBox();
  const float floor = std::min(crop.top, crop.bottom);
  Math::Point top, bottom;
  return caret_->GetCaretLine(top, bottom) && bottom.y - kTopMargin <= floor;
}

std::wstring TextPaginator::NextSlice() {
  std::size_t end = std::min(text_.size(), next_ + kSlice);
  if (end < text_.size()) {
    const std::size_t paragraph = text_.rfind(L'\r', end - 1);
    if (paragraph != std::wstring::npos && paragraph >= next_ + kSlice / 2) end = paragraph + 1;
  }
  std::wstring slice = text_.substr(next_, end - next_);
  next_ = end;
  return slice;
}

std::wstring TextPaginator::Showable(const std::wstring& text) const {
  if (absent_.empty()) return text;
  std::wstring kept;
  kept.reserve(text.size());
  for (const wchar_t c : text)
    if (!absent_.count(c)) kept += c;
  return kept;
}

void TextPaginator::InsertLeavingOut(const std::wstring& text) {
  const std::wstring showable = Showable(text);
  if (showable.empty() || InsertShowable(showable)) return;
  // Line by line, so that a character no face shows costs its own line's tries.
  std::size_t from = 0;
  while (from < showable.size()) {
    std::size_t end = showable.find(L'\r', from);
    end = end == std::wstring::npos ? showable.size() : end + 1;
    InsertLine(showable.substr(from, end - from));
    from = end;
  }
}

void TextPaginator::InsertLine(std::wstring line) {
  for (;;) {
    line = Showable(line);
    if (line.empty() || InsertShowable(line)) return;
    std::size_t failed = 0;
    while (failed < line.size() && InsertShowable(std::wstring(1, line[failed]))) ++failed;
    if (failed == line.size()) return;
    absent_.insert(line[failed]);
    leftOut_ += static_cast<char32_t>(line[failed]);
    pageLeftOut_ += static_cast<char32_t>(line[failed]);
    line.erase(0, failed + 1);
  }
}

bool TextPaginator::InsertShowable(const std::wstring& text) {
  try {
    caret_->InsertText(text);
    return true;
  } catch (const Core::AbsentProperSystemFontException&) {
    // The caret has taken the whole insertion back.
    return false;
  }
}

void TextPaginator::CutOverflow(int index) {
  Core::Page* page = PageWithBlocks(document_, index);
  if (!page) {
    next_ = text_.size();
    carried_.clear();
    return;
  }
  Math::Rectangle crop = page->GetCropBox();
  const float floor = std::min(crop.top, crop.bottom);
  caret_->ClearExtendSelection();
  caret_->MoveBlockStart();
  // The first line stays whatever its place, so that every page takes some text; the walk ends at
  // the block's last line.
  bool overflows = false;
  for (;;) {
    const Core::TextPosition at = caret_->GetPosition();
    const Core::TextPosition next = at.LineDown();
    if (next.IsEnd() || !next.SameBlock(at) || next.SameLine(at) || !(at < next)) break;
    caret_->MoveTo(next);
    Math::Point top, bottom;
    if (caret_->GetCaretLine(top, bottom) && bottom.y - kTopMargin <= floor) {
      overflows = true;
      break;
    }
  }
  std::wstring carried;
  if (overflows) {
    caret_->SetExtendSelection();
    caret_->MoveBlockEnd();
    caret_->ClearExtendSelection();
    caret_->GetSelectedText(carried);
    caret_->DeleteForward();
  }
  carried_ = ParagraphEnds(std::move(carried));
}

}  // namespace Documents

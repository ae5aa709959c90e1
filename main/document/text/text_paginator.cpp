#include "main/document/text/text_paginator.h"

#include <algorithm>
#include <utility>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/objects/base/core_exception.h"
#include "core/page/page/page.h"
#include "core/page/render/insert_page_context.h"
#include "core/text/caret.h"
#include "core/text/text_position.h"
#include "core/textmodel/font_attributes.h"
#include "core/textmodel/text_block.h"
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
                             AbsentFontNotice absentFont)
    : document_(document),
      blank_(blank),
      remaining_(ParagraphEnds(std::move(text))),
      absentFont_(std::move(absentFont)) {}

bool TextPaginator::Run() {
  if (remaining_.empty()) return true;
  caret_ = dynamic_cast<Core::CCaret*>(&document_.GetCaret());
  Core::Page* first = PageWithBlocks(document_, 0);
  if (!caret_ || !first) return false;
  const Math::Point size = first->GetSize();
  pageWidth_ = size.x;
  pageHeight_ = size.y;
  {
    CaretBinding binding(*caret_);
    for (int index = 0; !remaining_.empty(); ++index) {
      if (!AddPage(index) || !FillPage(index)) return false;
      CutOverflow(index);
    }
    caret_->RefreshSelection();
  }
  document_.GetActionHistory().Clear();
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
  if (!InsertShowable(remaining_)) {
    // What no font shows is left out, line by line, so the rest of the text stays.
    std::size_t from = 0;
    while (from < remaining_.size()) {
      std::size_t end = remaining_.find(L'\r', from);
      end = end == std::wstring::npos ? remaining_.size() : end + 1;
      const std::wstring line = remaining_.substr(from, end - from);
      if (!InsertShowable(line))
        for (const wchar_t c : line) InsertShowable(std::wstring(1, c));
      from = end;
    }
    if (absentFont_) absentFont_();
  }
  page->SetModified(true);
  return true;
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
    remaining_.clear();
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
  remaining_ = ParagraphEnds(std::move(carried));
}

}  // namespace Documents

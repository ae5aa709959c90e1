// The caret's copy of selected text: the plain text it walks itself, and the RTF and table
// layout from the copy writers the pages are made with.

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/page/page/page.h"
#include "core/page/page/page_support.h"
#include "core/text/caret.h"
#include "core/text/locked_read.h"

namespace Core {

namespace {

// The copy writers of the pages the ranges lie on; null without them.
std::shared_ptr<const ISelectionCopy> CopyWriters(const std::vector<CCaret::Range>& ranges) {
  for (const auto& [from, to] : ranges) {
    const TextPosition& at = to < from ? to : from;
    if (!at.IsSet() || at.IsEnd()) continue;
    if (const Page* page = at.GetPage()) return page->GetSupport().copySelection;
  }
  return nullptr;
}

Symbol SymbolAt(const TextPosition& at) {
  Symbol symbol;
  ReadUnderLock(at, [&] {
    if (const Symbol* found = at.GetSymbol()) symbol = *found;
  });
  return symbol;
}

CPhrase* PhraseAt(const TextPosition& at) {
  CPhrase* phrase = nullptr;
  ReadUnderLock(at, [&] { phrase = at.GetPhrase(); });
  return phrase;
}

}  // namespace

void CCaret::CopySelection(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf) {
  std::lock_guard lock(quickFindLock_);
  std::wstring plain;
  std::vector<CopiedRun> runs;
  Symbol start;
  Symbol end;
  for (std::size_t j = 0; j < ranges.size(); ++j) {
    auto [from, to] = ranges[j];
    if (to < from) std::swap(from, to);
    if (!from.IsSet() || !to.IsSet()) continue;
    if (j == 0) start = SymbolAt(from);
    if (j + 1 == ranges.size()) end = SymbolAt(to.Retreated(1));
    runs.push_back({PhraseAt(from), from.IsParagraphEnd()});
    ForEachSymbol(from, to, [&](const TextPosition& at) {
      const bool paragraphEnd = at.IsParagraphEnd();
      std::u32string letters;
      if (paragraphEnd) {
        plain += L"\r\n";
      } else if (ReadText(at, letters)) {
        // A ligature gives its every letter.
        if (letters.empty()) plain += L' ';
        for (char32_t c : letters) plain += static_cast<wchar_t>(c);
      }
      CPhrase* phrase = PhraseAt(at);
      // Every paragraph end is a break of the RTF too, also within one phrase.
      if (phrase && (phrase != runs.back().phrase || (paragraphEnd && !runs.back().paragraphEnd)))
        runs.push_back({phrase, paragraphEnd});
    });
    if (j + 1 < ranges.size()) {
      plain += L"\r\n";
      // A break of its own: the range's last run keeps its text.
      runs.push_back({runs.back().phrase, true});
    }
  }
  std::erase_if(runs, [](const CopiedRun& run) { return run.phrase == nullptr; });
  std::string written;
  if (const auto writers = CopyWriters(ranges)) written = writers->WriteRTF(runs, start, end);
  text = std::move(plain);
  rtf = std::move(written);
}

void CCaret::CopySelectionAsTable(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf) {
  std::lock_guard lock(quickFindLock_);
  const auto writers = CopyWriters(ranges);
  if (!writers) {
    text.clear();
    rtf.clear();
    return;
  }
  writers->CopyAsTable(ranges, text, rtf);
}

}  // namespace Core

// The caret's two searches: quick-find passes, which walk from the caret through the matches
// and wrap around the document once, and find all, which walks the whole text on the caret's
// own thread and lists every match with a little context.

#include <mutex>
#include <utility>
#include <vector>

#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "core/text/caret.h"
#include "core/text/locked_read.h"
#include "core/text/text_search.h"

namespace Core {

namespace {

// The characters from `from` up to `to`, "\", "{" and "}" escaped with a backslash; a character
// without a code point is a space.
std::wstring ContextText(TextPosition from, const TextPosition& to) {
  std::wstring text;
  for (; from < to && !from.IsEnd(); from.NextSymbol()) {
    std::u32string letters;
    if (!ReadText(from, letters)) continue;
    if (letters.empty()) letters.push_back(U' ');
    for (char32_t c : letters) {
      if (c == U'\\' || c == U'{' || c == U'}') text += L'\\';
      text += static_cast<wchar_t>(c);
    }
  }
  return text;
}

// The match that starts at `p` with a little context (null when none does); `begin` is the
// text's first symbol.
std::shared_ptr<SearchResult> MatchAt(const TextPosition& p, const TextPosition& begin, const TextSearch& search) {
  TextPosition matchEnd;
  if (!search.MatchesAt(p, &matchEnd)) return nullptr;
  auto result = std::make_shared<SearchResult>();
  result->start = p;
  result->end = matchEnd;
  // From the start of the match's word (of the word before when the match starts one) to the
  // start of the second word after the match.
  const TextPosition from = p == begin ? p : p.WordStart();
  TextPosition to = result->end;
  if (!to.IsEnd()) {
    to = to.NextWordStart();
    if (!to.IsEnd()) {
      to.NextSymbol();
      if (!to.IsEnd()) to = to.NextWordStart();
    }
  }
  result->before = ContextText(from, p);
  result->match = ContextText(p, result->end);
  result->after = ContextText(result->end, to);
  return result;
}

// Gives back the content of the pages a walk has left behind, unless they were loaded before it
// started (someone else uses them) or hold edits.
class PagesBehind {
 public:
  explicit PagesBehind(const PageContainer& pages) : pages_(pages) {
    for (int i = 0; i < pages.GetPageCount(); ++i) {
      const Page* page = pages.GetPage(i);
      loadedBefore_.push_back(page && page->IsLoaded());
    }
  }
  // Every page before `page` is behind the walk.
  void Release(int page) {
    for (; next_ < page && next_ < static_cast<int>(loadedBefore_.size()); ++next_) {
      if (loadedBefore_[static_cast<std::size_t>(next_)]) continue;
      Page* left = pages_.GetPage(next_);
      if (left && left->IsLoaded() && !left->IsModified()) left->Unload(true);
    }
  }

 private:
  const PageContainer& pages_;
  std::vector<bool> loadedBefore_;
  int next_ = 0;
};

}  // namespace

void CCaret::QuickFind(std::shared_ptr<QuickFindContext> context) {
  if (!context) return;
  {
    std::lock_guard lock(quickFindLock_);
    if (context->info.backward) {
      QuickFindBackward(*context);
    } else {
      QuickFindForward(*context);
    }
  }
  context.reset();
}

boost::signals2::connection CCaret::ConnectFindNotification(const std::function<void(bool)>& slot) {
  return findNotification_.connect(slot);
}

void CCaret::EndPassAt(const TextPosition& at, bool backward) {
  // Nothing is left selected: the anchor would otherwise stay at the last match and leave an
  // unmarked selection for the next edit to delete.
  if (backward) {
    reverseSearchCursor_ = reversePosition_ = at;
    SetReverseAnchor(at);
    RestoreFromReverse();
  } else {
    searchCursor_ = position_ = at;
    SetAnchor(at);
  }
  findNotification_(false);
}

void CCaret::QuickFindForward(const QuickFindContext& context) {
  const bool justBound = BindPageContainer();
  const std::wstring& text = context.info.text;
  TextSearch search(text, false);
  search.SetStop(&quickFindCancel_);
  const TextPosition end = pages_.End();
  TextPosition r;
  TextPosition matchEnd;
  bool found = false;
  if (!context.restart && text == quickFindText_) {
    if (searchCursor_ < searchOrigin_) {
      // Wrapped: only the text before the origin is left.
      found = search.Search(searchCursor_, searchOrigin_, r, &matchEnd);
    } else {
      SetSelectionHighlight(false);
      if (searchCursor_ == searchOrigin_) {
        // Full circle: every further pass reports nothing at once.
        EndPassAt(searchOrigin_, false);
        return;
      }
      searchCursor_ = anchor_ = position_;
      found =
          search.Search(searchCursor_, end, r, &matchEnd) || search.Search(pages_.Begin(), searchOrigin_, r, &matchEnd);
    }
  } else {
    if (!quickFindText_.empty()) SetSelectionHighlight(false);
    BindPageContainer();
    const TextPosition begin = pages_.Begin();
    if (begin == end) {
      findNotification_(false);
      return;
    }
    BeginSearch(justBound, context.continuing);
    found = search.Search(searchCursor_, end, r, &matchEnd) || search.Search(begin, searchCursor_, r, &matchEnd);
  }
  if (!found) {
    EndPassAt(searchOrigin_, false);
    return;
  }
  quickFindText_ = text;
  SetSelectionHighlight(false);
  SetAnchor(r);
  position_ = matchEnd;
  // Overlapping matches come after the wrap, from one symbol after this match's start.
  const TextPosition next = r.Advanced(1);
  searchCursor_ = next.IsEnd() ? pages_.Begin() : next;
  SetSelectionHighlight(true);
  findNotification_(true);
}

void CCaret::QuickFindBackward(const QuickFindContext& context) {
  const bool justBound = BindPageContainer();
  const std::wstring& text = context.info.text;
  TextSearch search(text, false);
  search.SetStop(&quickFindCancel_);
  const TextPosition end = pages_.End();
  TextPosition r;
  TextPosition matchStart;
  bool found = false;
  if (!context.restart && text == quickFindText_) {
    if (reverseSearchOrigin_ < reverseSearchCursor_) {
      found = search.SearchBack(reverseSearchCursor_, reverseSearchOrigin_, r, &matchStart);
    } else {
      SetSelectionHighlight(false);
      if (reverseSearchCursor_ == reverseSearchOrigin_) {
        EndPassAt(reverseSearchOrigin_, true);
        return;
      }
      reverseSearchCursor_ = reverseAnchor_ = reversePosition_;
      found = search.SearchBack(reverseSearchCursor_, pages_.Begin(), r, &matchStart) ||
              search.SearchBack(end, reverseSearchOrigin_, r, &matchStart);
    }
  } else {
    if (!quickFindText_.empty()) SetSelectionHighlight(false);
    BindPageContainer();
    const TextPosition begin = pages_.Begin();
    if (begin == end) {
      findNotification_(false);
      return;
    }
    BeginSearch(justBound, context.continuing);
    found = search.SearchBack(reverseSearchCursor_, begin, r, &matchStart) ||
            search.SearchBack(end, reverseSearchCursor_, r, &matchStart);
  }
  if (!found) {
    EndPassAt(reverseSearchOrigin_, true);
    return;
  }
  quickFindText_ = text;
  SetSelectionHighlight(false);
  SetReverseAnchor(r);
  reversePosition_ = matchStart;
  const TextPosition previous = r.Retreated(1);
  reverseSearchCursor_ = previous == pages_.Begin() ? end : previous;
  SetSelectionHighlight(true);
  RestoreFromReverse();
  findNotification_(true);
}

bool CCaret::StartFindAll(std::wstring text, bool matchCase, ISearchAll* listener) {
  if (!listener || findAllListener_.load()) return false;
  // A walk that has just ended (its listener cleared) is joined before the thread is reused.
  Stop();
  {
    std::lock_guard lock(findAllResultsLock_);
    findAllResults_.clear();
  }
  findAllText_ = std::move(text);
  matchCase_ = matchCase;
  findAllListener_.store(listener);
  if (!Start()) {
    findAllListener_.store(nullptr);
    return false;
  }
  return true;
}

std::uint32_t CCaret::FindAll() {
  ISearchAll* listener = findAllListener_.load();
  if (!listener) return 0;
  listener->Started();
  const TextSearch search(findAllText_, matchCase_);
  PagesBehind behind(pages_);
  const TextPosition begin = pages_.Begin();
  const int pageCount = pages_.GetPageCount();
  int reported = 0;
  // Each page is read once for the symbols where a match may start; only those are tried.
  std::vector<TextIndices> starts;
  for (int page = begin.IsEnd() ? pageCount : begin.GetPageIndex(); page < pageCount && !StopRequested();
       page = pages_.NextPageWithText(page + 1)) {
    starts.clear();
    // A page whose blocks hold no symbol is passed over unreported, as a walk of the text passes it.
    if (!search.AppendStarts(pages_, page, starts)) continue;
    if (page != reported) {
      listener->PageReached(page);
      reported = page;
    }
    behind.Release(page);
    for (const TextIndices& start : starts) {
      if (StopRequested()) break;
      std::shared_ptr<SearchResult> result = MatchAt(TextPosition(&pages_, start), begin, search);
      if (!result) continue;
      {
        std::lock_guard lock(findAllResultsLock_);
        findAllResults_.push_back(result);
      }
      listener->ResultFound(std::move(result));
    }
  }
  behind.Release(pageCount);
  listener->Finished();
  findAllListener_.store(nullptr);
  return 0;
}

std::vector<std::shared_ptr<SearchResult>> CCaret::GetFindAllResults() const {
  std::lock_guard lock(findAllResultsLock_);
  return findAllResults_;
}

void CCaret::SelectSearchResult(const std::shared_ptr<SearchResult>& result) {
  if (!result) return;
  std::lock_guard lock(quickFindLock_);
  SetSelectionHighlight(false);
  if (GetBoundContainer() != &pages_) SetBoundContainer(&pages_);
  SetAnchor(result->start);
  position_ = searchCursor_ = searchOrigin_ = result->end;
  SetSelectionHighlight(true);
}

void CCaret::ResetSearchState() {
  {
    std::lock_guard lock(findAllResultsLock_);
    for (const auto& result : findAllResults_) result->valid.store(false);
    findAllResults_.clear();
  }
  std::lock_guard lock(quickFindLock_);
  searchCursor_ = searchOrigin_ = position_;
}

}  // namespace Core

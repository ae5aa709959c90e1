#pragma once
// One match of a find all, with a little text around it, and the listener that a find all
// reports to. The caret's result list and the listener share the results; the caret marks them
// invalid when the text may have changed since (CCaret::ResetSearchState).

#include <atomic>
#include <memory>
#include <string>

#include "core/text/text_position.h"

namespace Core {

struct SearchResult {
  // The texts escape "\", "{" and "}" with a backslash.
  std::wstring before;
  std::wstring match;
  std::wstring after;
  // The first symbol of the match, and the position after its last symbol.
  TextPosition start;
  TextPosition end;
  // Read by the GUI while the caret may clear it.
  std::atomic<bool> valid{true};

  bool IsValid() const { return valid.load(); }
};

// Called on the caret's find-all thread: Started once; PageReached on entering each page other
// than the last one reported (page 0 never); ResultFound for each match, after the caret has
// listed it; Finished once, also after a stop request. Implementations post to the GUI thread
// rather than touch windows here.
class ISearchAll {
 public:
  virtual void Started() = 0;
  virtual void PageReached(int page) = 0;
  virtual void ResultFound(std::shared_ptr<SearchResult> result) = 0;
  virtual void Finished() = 0;

 protected:
  ~ISearchAll() = default;
};

}  // namespace Core

#pragma once
// One quick-find command as the document view hands it to its search thread: what to find and
// which way, whether the search goes on from the caret and whether it starts over. The view makes
// one per command and shares it with the thread (CCaret::QuickFind).

#include <string>

namespace Core {

struct QuickFindInfo {
  std::wstring text;
  // True: towards the start of the document.
  bool backward = false;
};

struct QuickFindContext {
  QuickFindInfo info;
  // The view shows its caret or a text selection: a new search starts at the caret instead of
  // at the start (backward: the end) of the current page.
  bool continuing = false;
  // A new search even for the same text (after a search that found nothing, or a click into the
  // text).
  bool restart = false;
};

}  // namespace Core

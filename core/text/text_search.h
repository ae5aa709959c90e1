#pragma once
// The comparison of the caret's two searches: a text against the symbols of the page text,
// separators included (a space in the text matches a separator that is a space). Without match
// case both sides are case-folded by Unicode's rules (so "Ärger" matches "ärger"); with it the
// code points must be equal. An empty text matches nowhere.

#include <atomic>
#include <string>

#include "core/text/text_position.h"

namespace Core {

class TextSearch {
 public:
  TextSearch(const std::wstring& text, bool matchCase);

  std::size_t GetLength() const { return text_.size(); }
  // While `stop` (null: never) is set the searches end at once, finding nothing.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  bool IsEmpty() const { return text_.empty(); }

  // The symbols from `at` on spell the text; a match may not run past the end of the text.
  bool MatchesAt(const TextPosition& at) const;
  // The symbols before `end` spell the text; a match may not start before the first symbol.
  bool MatchesBefore(const TextPosition& end) const;

  // The first position from `from` up to, not including, `to` where the text starts; false when
  // there is none. The match itself may run past `to`.
  bool Search(const TextPosition& from, const TextPosition& to, TextPosition& found) const;
  // Walking back from `from` down to, not including, `to`: the nearest position after which the
  // text ends (the end of the match); false when there is none.
  bool SearchBack(const TextPosition& from, const TextPosition& to, TextPosition& found) const;

 private:
  bool Same(char32_t symbol, char32_t wanted) const;

  // Folded already without match case.
  std::u32string text_;
  bool matchCase_;
  const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace Core

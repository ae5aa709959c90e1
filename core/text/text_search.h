#pragma once
// The comparison of the caret's two searches: a text against the letters of the page text's
// symbols, separators included (a space in the text matches a separator that is a space). A
// symbol gives all the letters of its character, so a ligature glyph of "fi" is two letters: a
// match may begin or end inside it, and then takes the whole symbol. A character without a
// Unicode value matches nothing. Without match case both sides are case-folded by Unicode's rules
// (so "Ärger" matches "ärger"); with it the code points must be equal. An empty text matches
// nowhere.

#include <atomic>
#include <string>
#include <vector>

#include "core/text/text_position.h"

namespace Core {

class PageContainer;
struct Symbol;

class TextSearch {
 public:
  TextSearch(const std::wstring& text, bool matchCase);

  // While `stop` (null: never) is set the searches end at once, finding nothing.
  void SetStop(const std::atomic<bool>* stop) { stop_ = stop; }
  bool IsEmpty() const { return text_.empty(); }

  // The symbols from `at` on spell the text, from one of the letters of the symbol at `at`; a
  // match may not run past the end of the text. `end` (unless null) is the position after the
  // match's last symbol.
  bool MatchesAt(const TextPosition& at, TextPosition* end = nullptr) const;
  // The symbols before `end` spell the text, ending at one of the letters of the symbol before
  // `end`; a match may not start before the first symbol. `start` (unless null) is the match's
  // first symbol.
  bool MatchesBefore(const TextPosition& end, TextPosition* start = nullptr) const;

  // The first position from `from` up to, not including, `to` where the text starts; false when
  // there is none. The match itself may run past `to`; `end` as MatchesAt's.
  bool Search(const TextPosition& from, const TextPosition& to, TextPosition& found, TextPosition* end = nullptr) const;
  // Walking back from `from` down to, not including, `to`: the nearest position after which the
  // text ends (the end of the match); false when there is none. `start` as MatchesBefore's.
  bool SearchBack(const TextPosition& from, const TextPosition& to, TextPosition& found,
                  TextPosition* start = nullptr) const;

  // Appends, in text order, the symbols of the page whose letters hold the text's first letter:
  // the only places on it where MatchesAt can answer true. One read of the page for all of them;
  // false when the page has no symbol at all.
  bool AppendStarts(const PageContainer& pages, int page, std::vector<TextIndices>& starts) const;

 private:
  // The symbol's letters, folded without match case; one that matches nothing for a character
  // without text. False where there is no symbol.
  bool Letters(const TextPosition& at, std::u32string& letters) const;
  void SymbolLetters(const Symbol& symbol, std::u32string& letters) const;
  // Whether a match may start in the symbol: its letters hold the text's first.
  bool MayStartAt(const Symbol& symbol, std::u32string& letters) const;
  // A symbol's text as its letters: ligatures spelt out, folded without match case.
  void SpellOut(std::u32string& letters) const;
  // The text is spelt from letter `offset` of `letters` (those of the symbol at `at`) on.
  bool SpellsFrom(const TextPosition& at, std::u32string letters, std::size_t offset, TextPosition* end) const;
  // The text is spelt backwards from before letter `stop` of `letters` (those of the symbol at
  // `at`).
  bool SpellsBack(const TextPosition& at, std::u32string letters, std::size_t stop, TextPosition* start) const;

  // Folded already without match case.
  std::u32string text_;
  bool matchCase_;
  const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace Core

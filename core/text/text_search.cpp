#include "core/text/text_search.h"

#include "core/content/text/phrase.h"
#include "core/text/locked_read.h"
#include "core/text/page_container.h"
#include "core/textmodel/symbol.h"
#include "platform/unicode_library.h"

namespace Core {

namespace {

char32_t Fold(char32_t c) {
  return static_cast<char32_t>(Platform::Unicode().u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// Stands for a character without text: no text holds it.
constexpr char32_t kNoLetter = 0xFFFFFFFF;

// The Latin ligature characters (U+FB00 to U+FB06) as their letters: a font's text may give the
// ligature's own code point for its glyph, and a search for "first" must find "\uFB01rst", as
// readers of the page's text spell it out.
void SpellOutLigatures(std::u32string& text) {
  static constexpr const char32_t* kLetters[] = {U"ff", U"fi", U"fl", U"ffi", U"ffl", U"st", U"st"};
  if (text.find_first_of(U"\uFB00\uFB01\uFB02\uFB03\uFB04\uFB05\uFB06") == std::u32string::npos) return;
  std::u32string out;
  out.reserve(text.size() + 4);
  for (char32_t c : text) {
    if (c >= 0xFB00 && c <= 0xFB06)
      out += kLetters[c - 0xFB00];
    else
      out.push_back(c);
  }
  text = std::move(out);
}

bool IsHyphen(char32_t c) { return c == U'-' || c == U'\u00AD' || c == U'\u2010'; }

// A hyphen that a word ends with at the end of a line, the line's last word: the word goes on at
// the start of the next line ("hyphen-" then "ation"), so a search reads over the hyphen and the
// line's end, as readers of the page's text do. The next line must be in the hyphen's block: a
// block's last line is not continued by the next block.
bool IsLineEndHyphen(const TextPosition& at) {
  char32_t c = 0;
  if (!ReadCharacter(at, c) || !IsHyphen(c) || at.IsAtWordGap() || at.IsWordStart()) return false;
  TextPosition gap = at;
  gap.NextSymbol();
  if (!gap.IsAtWordGap() || gap.IsEnd() || !(gap == at.LineEnd())) return false;
  TextPosition next = gap;
  next.NextSymbol();
  return !next.IsEnd() && !(next == gap) && next.SameBlock(at);
}

}  // namespace

TextSearch::TextSearch(const std::wstring& text, bool matchCase) : matchCase_(matchCase) {
  text_.reserve(text.size());
  for (wchar_t c : text) text_.push_back(matchCase ? static_cast<char32_t>(c) : Fold(static_cast<char32_t>(c)));
  SpellOutLigatures(text_);
}

bool TextSearch::Letters(const TextPosition& at, std::u32string& letters) const {
  if (!ReadText(at, letters)) return false;
  SpellOut(letters);
  return true;
}

void TextSearch::SymbolLetters(const Symbol& symbol, std::u32string& letters) const {
  letters = symbol.GetText();
  SpellOut(letters);
}

bool TextSearch::MayStartAt(const Symbol& symbol, std::u32string& letters) const {
  // Most symbols are one letter that spells itself: read without making their text.
  const TextChars& chars = symbol.phrase->GetChars();
  if (!chars.AnyFurtherCodePoints()) {
    const char32_t c = chars.UnicodeAt(static_cast<std::size_t>(symbol.index));
    if (c != 0 && (c < 0xFB00 || c > 0xFB06)) return (matchCase_ ? c : Fold(c)) == text_[0];
  }
  SymbolLetters(symbol, letters);
  return letters.find(text_[0]) != std::u32string::npos;
}

void TextSearch::SpellOut(std::u32string& letters) const {
  if (letters.empty()) letters.push_back(kNoLetter);
  SpellOutLigatures(letters);
  if (!matchCase_) {
    for (char32_t& c : letters) {
      if (c != kNoLetter) c = Fold(c);
    }
  }
}

bool TextSearch::SpellsFrom(const TextPosition& at, std::u32string letters, std::size_t offset,
                            TextPosition* end) const {
  TextPosition walk = at;
  std::size_t i = 0;
  for (std::size_t k = offset;; k = 0) {
    for (; k < letters.size() && i < text_.size(); ++k, ++i) {
      if (letters[k] != text_[i]) return false;
    }
    if (i == text_.size()) {
      if (end) *end = walk.Advanced(1);
      return true;
    }
    walk.NextSymbol();
    if (!Letters(walk, letters)) return false;
    // The text goes on where the line's broken word does (unless it spells the hyphen itself).
    if (letters.size() == 1 && IsHyphen(letters[0]) && text_[i] != letters[0] && IsLineEndHyphen(walk)) {
      walk.NextSymbol();
      walk.NextSymbol();
      if (!Letters(walk, letters)) return false;
    }
  }
}

bool TextSearch::SpellsBack(const TextPosition& at, std::u32string letters, std::size_t stop,
                            TextPosition* start) const {
  TextPosition walk = at;
  std::size_t i = text_.size();
  for (std::size_t k = stop;; k = letters.size()) {
    for (; k > 0 && i > 0; --k, --i) {
      if (letters[k - 1] != text_[i - 1]) return false;
    }
    if (i == 0) {
      if (start) *start = walk;
      return true;
    }
    const TextPosition was = walk;
    walk.PrevSymbol();
    // Back from the first symbol the position stays put.
    if (walk == was || !Letters(walk, letters)) return false;
    // Back over a line's end into the broken word before it (unless the text spells the gap).
    if (walk.IsAtWordGap() && !(letters.size() == 1 && letters[0] == text_[i - 1])) {
      TextPosition hyphen = walk;
      hyphen.PrevSymbol();
      if (!(hyphen == walk) && IsLineEndHyphen(hyphen)) {
        hyphen.PrevSymbol();
        if (!Letters(hyphen, letters)) return false;
        walk = hyphen;
      }
    }
  }
}

bool TextSearch::MatchesAt(const TextPosition& at, TextPosition* end) const {
  if (text_.empty()) return false;
  std::u32string letters;
  if (!Letters(at, letters)) return false;
  for (std::size_t offset = 0; offset < letters.size(); ++offset) {
    // Most symbols differ from the text's first letter: they are passed without a walk.
    if (letters[offset] == text_[0] && SpellsFrom(at, letters, offset, end)) return true;
  }
  return false;
}

bool TextSearch::MatchesBefore(const TextPosition& end, TextPosition* start) const {
  if (text_.empty()) return false;
  TextPosition last = end;
  last.PrevSymbol();
  if (last == end) return false;
  std::u32string letters;
  if (!Letters(last, letters)) return false;
  for (std::size_t stop = letters.size(); stop > 0; --stop) {
    if (SpellsBack(last, letters, stop, start)) return true;
  }
  return false;
}

bool TextSearch::Search(const TextPosition& from, const TextPosition& to, TextPosition& found,
                        TextPosition* end) const {
  if (text_.empty() || !from.IsSet()) return false;
  for (TextPosition at = from.Normalized(); !at.IsEnd() && at < to; at.NextSymbol()) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
    if (MatchesAt(at, end)) {
      found = at;
      return true;
    }
  }
  return false;
}

bool TextSearch::SearchBack(const TextPosition& from, const TextPosition& to, TextPosition& found,
                            TextPosition* start) const {
  if (text_.empty() || !from.IsSet()) return false;
  for (TextPosition at = from.IsEnd() ? from : from.Normalized(); at > to;) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
    if (MatchesBefore(at, start)) {
      found = at;
      return true;
    }
    const TextPosition was = at;
    at.PrevSymbol();
    if (at == was) break;
  }
  return false;
}

bool TextSearch::AppendStarts(const PageContainer& pages, int page, std::vector<TextIndices>& starts) const {
  bool any = false;
  std::u32string letters;
  pages.ForEachSymbol(page, [&](const TextIndices& at, const Symbol& symbol) {
    any = true;
    if (text_.empty()) return;
    if (MayStartAt(symbol, letters)) starts.push_back(at);
  });
  return any;
}

}  // namespace Core

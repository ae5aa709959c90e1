#include "core/text/text_search.h"

#include <unicode/uchar.h>

#include "core/text/locked_read.h"

namespace Core {

namespace {

char32_t Fold(char32_t c) { return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT)); }

}  // namespace

TextSearch::TextSearch(const std::wstring& text, bool matchCase) : matchCase_(matchCase) {
  text_.reserve(text.size());
  for (wchar_t c : text) text_.push_back(matchCase ? static_cast<char32_t>(c) : Fold(static_cast<char32_t>(c)));
}

bool TextSearch::Same(char32_t symbol, char32_t wanted) const { return (matchCase_ ? symbol : Fold(symbol)) == wanted; }

bool TextSearch::MatchesAt(const TextPosition& at) const {
  if (text_.empty()) return false;
  TextPosition walk = at;
  for (std::size_t i = 0; i < text_.size(); ++i) {
    char32_t c = 0;
    if (!ReadCharacter(walk, c) || !Same(c, text_[i])) return false;
    if (i + 1 < text_.size()) walk.NextSymbol();
  }
  return true;
}

bool TextSearch::MatchesBefore(const TextPosition& end) const {
  if (text_.empty()) return false;
  TextPosition walk = end;
  for (std::size_t i = text_.size(); i-- > 0;) {
    const TextPosition was = walk;
    walk.PrevSymbol();
    // Back from the first symbol the position stays put.
    if (walk == was) return false;
    char32_t c = 0;
    if (!ReadCharacter(walk, c) || !Same(c, text_[i])) return false;
  }
  return true;
}

bool TextSearch::Search(const TextPosition& from, const TextPosition& to, TextPosition& found) const {
  if (text_.empty() || !from.IsSet()) return false;
  for (TextPosition at = from.Normalized(); !at.IsEnd() && at < to; at.NextSymbol()) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
    if (MatchesAt(at)) {
      found = at;
      return true;
    }
  }
  return false;
}

bool TextSearch::SearchBack(const TextPosition& from, const TextPosition& to, TextPosition& found) const {
  if (text_.empty() || !from.IsSet()) return false;
  for (TextPosition at = from.IsEnd() ? from : from.Normalized(); at > to;) {
    if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
    if (MatchesBefore(at)) {
      found = at;
      return true;
    }
    const TextPosition was = at;
    at.PrevSymbol();
    if (at == was) break;
  }
  return false;
}

}  // namespace Core

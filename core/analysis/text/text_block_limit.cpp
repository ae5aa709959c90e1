#include "core/analysis/text/text_block_limit.h"

#include <algorithm>

#include "core/analysis/text/line_builder.h"
#include "core/content/text/phrase.h"

namespace Core {

namespace {

struct Budget {
  bool open = false;
  std::size_t limit = 0;
  std::size_t left = 0;
  // Characters of lines cut at the ceiling and of lines after it.
  std::size_t leftOut = 0;
  bool spent = false;
};

thread_local Budget budget;

bool IsSpaceLetter(char32_t unicode) { return unicode == U' '; }

// As SplitAtSpaces and SplitSpacedCharacters cut: every character apart where the spacing sets
// them apart, else each space alone and the runs between. Calls `cut` with each cut's index in
// turn while it answers true.
template <typename Cut>
void ForEachCut(const CPhrase& phrase, Cut cut) {
  const TextChars& chars = phrase.GetChars();
  if (chars.size() < 2 || !phrase.GetTextObject()) return;
  if (SpacesCharactersApart(phrase)) {
    for (std::size_t i = 1; i < chars.size(); ++i) {
      if (!cut(i)) return;
    }
    return;
  }
  bool spaceBefore = IsSpaceLetter(chars.UnicodeAt(0));
  for (std::size_t i = 1; i < chars.size(); ++i) {
    const bool space = IsSpaceLetter(chars.UnicodeAt(i));
    if ((space || spaceBefore) && !cut(i)) return;
    spaceBefore = space;
  }
}

}  // namespace

TextBlockLimit::Scope::Scope(std::size_t maxRuns) : outermost_(!budget.open) {
  if (outermost_) budget = Budget{true, maxRuns, maxRuns, 0, false};
}

TextBlockLimit::Scope::~Scope() {
  if (outermost_) budget = Budget{};
}

void TextBlockLimit::Scope::Finish() const {
  if (outermost_ && budget.spent) throw TextBlockLimitReached(Reached());
}

std::string TextBlockLimit::Scope::Reached() const {
  if (!budget.spent) return {};
  return "the text blocks of the page reach their limit of " + std::to_string(budget.limit) + " words and spaces; " +
         std::to_string(budget.leftOut) + " characters are left out";
}

std::size_t TextBlockLimit::RunsOf(const CPhrase& phrase) {
  std::size_t runs = 1;
  ForEachCut(phrase, [&](std::size_t) {
    ++runs;
    return true;
  });
  return runs;
}

void TextBlockLimit::FitLine(std::vector<CPhrase*>& phrases) {
  if (!budget.open) return;
  // A run holds a character at least: a line of no more characters than are left fits as it is.
  std::size_t most = 0;
  for (const CPhrase* phrase : phrases) most += std::max<std::size_t>(phrase->GetChars().size(), 1);
  if (most <= budget.left && !budget.spent) return;
  std::size_t left = budget.spent ? 0 : budget.left;
  std::size_t kept = 0;
  for (; kept < phrases.size(); ++kept) {
    const std::size_t runs = RunsOf(*phrases[kept]);
    if (runs > left) break;
    left -= runs;
  }
  if (kept == phrases.size()) return;
  std::size_t leftOut = 0;
  std::size_t end = kept;
  if (left > 0) {
    // The first `left` runs of the phrase stay in the line; the phrase is cut where the next
    // begins. It has a text object: a phrase without one is a single run.
    CPhrase& reaching = *phrases[kept];
    std::size_t at = 0;
    std::size_t cuts = 0;
    ForEachCut(reaching, [&](std::size_t index) {
      at = index;
      return ++cuts < left;
    });
    leftOut += reaching.GetChars().size() - at;
    reaching.SplitAt(at);
    ++end;
  } else {
    leftOut += phrases[kept]->GetChars().size();
  }
  for (std::size_t i = kept + 1; i < phrases.size(); ++i) leftOut += phrases[i]->GetChars().size();
  phrases.resize(end);
  budget.leftOut += leftOut;
  budget.spent = true;
}

void TextBlockLimit::Charge(std::size_t runs) {
  if (!budget.open) return;
  budget.left -= std::min(runs, budget.left);
}

bool TextBlockLimit::Spent() { return budget.open && budget.spent; }

void TextBlockLimit::LeaveOut(const LineGroups& groups) {
  if (!budget.open || !budget.spent) return;
  for (const LineGroup& group : groups) {
    for (const CPhrase* phrase : group.phrases) budget.leftOut += phrase->GetChars().size();
  }
}

}  // namespace Core

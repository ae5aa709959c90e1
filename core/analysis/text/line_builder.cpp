#include "core/analysis/text/line_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"

namespace Core {

namespace {

bool IsSpaceChar(char32_t unicode) { return unicode == U' '; }

bool BeginsWithSpace(const CPhrase& phrase) {
  const auto& chars = phrase.GetChars();
  return !chars.empty() && IsSpaceChar(chars[0].unicode);
}

bool EndsWithSpaceChar(const CPhrase& phrase) {
  const auto& chars = phrase.GetChars();
  return !chars.empty() && IsSpaceChar(chars[chars.size() - 1].unicode);
}

// A word space along the line; for a font without one, its widest character.
float SpaceAdvance(const CPhrase& phrase) {
  const float space = phrase.GetSpaceSize().x;
  return space != 0 ? space : phrase.GetMaxCharWidth();
}

float Distance(float dx, float dy) { return std::hypot(dx, dy); }

// The nearest candidate on the left that the line's left end may chain to; -1 for none.
int FindLeftNeighbour(const LineRecord& line, const std::vector<LineGroup>& candidates,
                      const std::vector<bool>& taken) {
  int best = -1;
  float bestDistance = 0;
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    if (taken[k]) continue;
    const Math::Rectangle& b = candidates[k].bounds;
    if (b.right - 3.0f > line.rect.left) break;
    const CPhrase& first = *candidates[k].phrases.front();
    const float w = SpaceAdvance(first);
    const float reach = 2 * w + (EndsWithSpaceChar(first) ? 0.0f : w);
    if (!(b.right > line.rect.left - reach && b.right < line.rect.left + w)) continue;
    const float distance = Distance(b.right - line.rect.left, first.GetOrigin().y - line.baseline);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(k);
      bestDistance = distance;
    }
  }
  return best;
}

// The nearest candidate on the right. Candidates that start more than 3 units before the line's
// right end lie behind it (another column on the same baseline, or a group overlapping the line)
// and are passed over.
int FindRightNeighbour(const LineRecord& line, const std::vector<LineGroup>& candidates,
                       const std::vector<bool>& taken) {
  const float from = line.rect.right - 3.0f;
  const auto begin = std::lower_bound(candidates.begin(), candidates.end(), from,
                                      [](const LineGroup& g, float value) { return g.bounds.left < value; });
  int best = -1;
  float bestDistance = 0;
  for (auto it = begin; it != candidates.end(); ++it) {
    const auto k = static_cast<std::size_t>(it - candidates.begin());
    if (taken[k]) continue;
    const Math::Rectangle& b = it->bounds;
    if (line.rect.right > PlacementBox(*it->phrases.front()).right) continue;
    if (line.rect.right - 3.0f > b.left) continue;
    const CPhrase& last = *it->phrases.back();
    const float w = SpaceAdvance(last);
    if (line.rect.right - w >= b.left) continue;
    if (b.left > line.rect.right + 2 * w + (EndsWithSpaceChar(last) ? 0.0f : w)) break;
    const float distance = Distance(b.left - line.rect.right, last.GetOrigin().y - line.baseline);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(k);
      bestDistance = distance;
    }
  }
  return best;
}

// A space of P's states after P's advance; it is not put into the page content, and belongs
// before `next`, the line's phrase after P, when that is in P's text object (looking P up in a
// text object of thousands of phrases for every word would make long lines quadratic).
TrailingSymbol MadeSpace(CPhrase& after, CPhrase* next, float baseline) {
  std::shared_ptr<CPhrase> space = after.CloneEmpty();
  space->InsertChar(0, TextChar(space->GetTextState(), space->GetTextState().font.GetFont(), U' '));
  space->UpdateWidths();
  Math::Point origin = after.GetOrigin();
  origin.x += after.GetAdvance().x;
  space->SetOrigin(origin);
  CPhrase* anchor = next && next->GetTextObject() == after.GetTextObject() ? next : nullptr;
  return TrailingSymbol(origin.y - baseline, std::move(space), anchor);
}

float SeparatorRight(const TrailingSymbol& trailing) {
  const Math::Rectangle r = trailing.GetPhrase()->GetCharRect(0);
  return std::max(r.left, r.right);
}

}  // namespace

LineRecord TakeLine(LineGroups& groups, std::size_t start) {
  LineRecord line;
  {
    LineGroup first = std::move(groups[start]);
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(start));
    line.rect = first.bounds;
    line.baseline = first.phrases.front()->GetOrigin().y;
    line.phrases = std::move(first.phrases);
  }

  // The groups on the baseline, up to the first that lies wholly below it.
  std::vector<LineGroup> kept;
  std::vector<LineGroup> candidates;
  std::size_t stop = 0;
  for (; stop < groups.size(); ++stop) {
    LineGroup& group = groups[stop];
    const float h = group.bounds.top - group.bounds.bottom;
    if (group.minOriginY < line.baseline - 0.2f * h) break;
    if (group.maxOriginY > line.baseline + 0.2f * h) {
      kept.push_back(std::move(group));
    } else {
      candidates.push_back(std::move(group));
    }
  }
  groups.erase(groups.begin(), groups.begin() + static_cast<std::ptrdiff_t>(stop));
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const LineGroup& a, const LineGroup& b) { return a.bounds.left < b.bounds.left; });

  std::vector<bool> taken(candidates.size(), false);
  for (int k; (k = FindLeftNeighbour(line, candidates, taken)) >= 0;) {
    LineGroup& group = candidates[static_cast<std::size_t>(k)];
    line.rect = CoverRect(line.rect, group.bounds);
    line.baseline = group.phrases.front()->GetOrigin().y;
    line.phrases.insert(line.phrases.begin(), group.phrases.begin(), group.phrases.end());
    taken[static_cast<std::size_t>(k)] = true;
  }
  for (int k; (k = FindRightNeighbour(line, candidates, taken)) >= 0;) {
    LineGroup& group = candidates[static_cast<std::size_t>(k)];
    line.rect = CoverRect(line.rect, group.bounds);
    line.phrases.insert(line.phrases.end(), group.phrases.begin(), group.phrases.end());
    taken[static_cast<std::size_t>(k)] = true;
  }

  line.words = BuildWords(line.baseline, line.phrases);
  line.right = line.rect.left;
  for (std::size_t i = 0; i < line.words.size(); ++i) {
    const Word& word = line.words[i];
    line.right += i + 1 < line.words.size() ? word.GetWidth() : word.GetPartsWidth();
  }

  // What the walk passed over goes back in front, in group order; the rest is in order already.
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    if (!taken[k]) kept.push_back(std::move(candidates[k]));
  }
  std::stable_sort(kept.begin(), kept.end(), GroupOrderLess);
  groups.insert(groups.begin(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
  return line;
}

int FindLineBelow(const Math::Rectangle& r, const LineGroups& groups) {
  const float height = r.top - r.bottom;
  if (!(height > 0)) return -1;
  const float e = 0.2f * height;
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Math::Rectangle& b = groups[i].bounds;
    if (r.bottom - e > b.top) break;
    if (b.top > r.bottom + e) continue;
    if (std::abs(((b.top - b.bottom) - height) / height) > 0.1f) continue;
    if (!(r.top > b.top && b.right > r.left && r.right > b.left)) continue;
    const float distance = std::abs(r.bottom - b.top);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

LineRecord TakeLineBelow(const Math::Rectangle& line, LineGroups& groups) {
  const int index = FindLineBelow(line, groups);
  return index < 0 ? LineRecord() : TakeLine(groups, static_cast<std::size_t>(index));
}

void SplitAtSpaces(std::vector<CPhrase*>& phrases) {
  std::vector<CPhrase*> out;
  out.reserve(phrases.size());
  for (CPhrase* phrase : phrases) {
    CPhrase* rest = phrase;
    while (rest) {
      CPhrase* current = rest;
      rest = nullptr;
      out.push_back(current);
      const auto& chars = current->GetChars();
      if (chars.size() < 2 || !current->GetTextObject()) continue;
      if (IsSpaceChar(chars[0].unicode)) {
        rest = current->SplitAt(1);
        continue;
      }
      std::size_t space = 1;
      while (space < chars.size() && !IsSpaceChar(chars[space].unicode)) ++space;
      if (space == chars.size()) continue;
      CPhrase* tail = current->SplitAt(space);
      out.push_back(tail);
      if (tail->GetChars().size() >= 2) rest = tail->SplitAt(1);
    }
  }
  phrases = std::move(out);
}

std::vector<Word> BuildWords(float baseline, std::vector<CPhrase*>& phrases) {
  SplitAtSpaces(phrases);
  const auto rise = [baseline](const CPhrase& phrase) { return phrase.GetOrigin().y - baseline; };
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < phrases.size()) {
    CPhrase* first = phrases[i++];
    if (BeginsWithSpace(*first)) {
      words.emplace_back(TrailingSymbol(first, rise(*first)));
    } else {
      std::vector<WordPart> parts;
      parts.emplace_back(rise(*first), first);
      std::optional<TrailingSymbol> trailing;
      while (i < phrases.size()) {
        const CPhrase& last = *parts.back().GetPhrase();
        CPhrase* next = phrases[i];
        const float gap = next->GetOrigin().x - (last.GetOrigin().x + last.GetAdvance().x);
        if (gap > 0.25f * SpaceAdvance(*next)) break;
        parts.back().SetSpacing(gap);
        ++i;
        if (next->GetChars().size() >= 2 || !BeginsWithSpace(*next)) {
          parts.emplace_back(rise(*next), next);
          continue;
        }
        trailing.emplace(next, rise(*next));
        break;
      }
      if (!trailing) {
        CPhrase* next = i < phrases.size() ? phrases[i] : nullptr;
        trailing.emplace(MadeSpace(*parts.back().GetPhrase(), next, baseline));
      }
      Word word(*trailing);
      for (auto& part : parts) word.InsertPart(word.GetPartCount(), std::move(part));
      words.push_back(std::move(word));
    }
    if (words.size() >= 2) {
      TrailingSymbol& previous = words[words.size() - 2].GetTrailingSymbol();
      previous.SetExtraWidth(words.back().GetBoundingRect().left - SeparatorRight(previous));
    }
  }
  return words;
}

bool PhraseReadingOrderLess(const CPhrase& a, const CPhrase& b) {
  const Math::Rectangle ra = PlacementBox(a);
  const Math::Rectangle rb = PlacementBox(b);
  const float h = 0.15f * std::max(ra.top - ra.bottom, rb.top - rb.bottom);
  const bool oneLine = rb.bottom + h > ra.bottom && ra.bottom > rb.bottom - h;
  if (!oneLine) return ra.bottom > rb.bottom;
  return ra.left < rb.left;
}

}  // namespace Core

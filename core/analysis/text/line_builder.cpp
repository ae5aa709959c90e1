#include "core/analysis/text/line_builder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "core/analysis/text/text_block_limit.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_char.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/base/text_state.h"

namespace Core {

namespace {

// The share of a word space from which a character spacing sets letters apart as words.
constexpr float kWordSpaceShare = 0.99f;

bool IsSpaceChar(char32_t unicode) { return unicode == U' '; }

bool BeginsWithSpace(const CPhrase& phrase) {
  const auto& chars = phrase.GetChars();
  return !chars.empty() && IsSpaceChar(chars.UnicodeAt(0));
}

bool EndsWithSpaceChar(const CPhrase& phrase) {
  const auto& chars = phrase.GetChars();
  return !chars.empty() && IsSpaceChar(chars.UnicodeAt(chars.size() - 1));
}

// The space the chaining of line pieces reckons with. A font without a space glyph falls back to
// its widest character, which may be an em or more: three of those reach across a column gutter,
// so the fallback is held to a third of the line's height, a wide word space.
float ChainSpace(const CPhrase& phrase) {
  const Math::Point space = phrase.GetSpaceSize();
  if (space.x != 0) return space.x;
  const float widest = phrase.GetMaxCharWidth();
  // Without a space glyph the size is the font's height in text space.
  Math::Point height(0, space.y);
  phrase.GetPlacementMatrix().TransformSize(height);
  const float lineHeight = std::abs(height.y);
  return lineHeight > 0 ? std::min(widest, lineHeight / 3) : widest;
}

// A word space along the line, without the word spacing; for a font without one, its widest
// character held to a third of the line's height. A composite font that cannot encode a space (the CJK subsets that TeX
// engines space by glyph positions alone) measures its missing glyph's width for one, an em,
// which would run its words together: it has no space either.
float SpaceAdvance(const CPhrase& phrase) {
  const auto& font = phrase.GetTextState().font.GetFont();
  if (font && font->IsSubtype("Type0") && !font->CanEncodeUnicode(U' ')) {
    const float widest = phrase.GetMaxCharWidth();
    Math::Point height(0, phrase.GetTextState().font.GetAscent() - phrase.GetTextState().font.GetDescent());
    phrase.GetPlacementMatrix().TransformSize(height);
    const float lineHeight = std::abs(height.y);
    return lineHeight > 0 ? std::min(widest, lineHeight / 3) : widest;
  }
  const float space = phrase.GetSpaceSize().x;
  if (space == 0) return phrase.GetMaxCharWidth();
  // Word spacing widens only the space characters, which the line splits off as phrases of their
  // own: a gap between runs is a word's end by the face's own space (ghostscript leaves the word
  // spacing that stretched a running head in force for the text after it, hundreds of units).
  const TextState& state = phrase.GetTextState();
  if (font && state.wordSpacing > 0) {
    Math::Point natural(
        (font->GetSpaceWidth() * state.font.GetSize() + state.charSpacing) * state.horizontalScaling / 100.0f, 0);
    phrase.GetPlacementMatrix().TransformSize(natural);
    if (std::abs(natural.x) > 0) return std::abs(natural.x);
  }
  return space;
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
    const float w = ChainSpace(first);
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
    const float w = ChainSpace(last);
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

// Where a phrase of the line sits, measured once: every phrase is compared with both of its
// neighbours and its word measured again for the line's right end, and each measure goes through
// the phrase's placement matrix and its font's metrics.
struct PhrasePlace {
  float x = 0;
  float y = 0;
  float advance = 0;
  // How far the last glyph reaches past the pen, the gap to the next run being measured from the
  // glyph: a negative character spacing moves the pen back after every glyph, the last one
  // included, and a producer that kerns that way starts the next run where the glyph ends; a
  // spacing that sets characters apart leaves the glyph short of the pen by as much. Letter
  // spacing within a word space is measured from the pen, where such a producer goes on.
  float overhang = 0;
};

bool IsHorizontal(const TextState& state) {
  const auto& font = state.font.GetFont();
  return !(font && font->IsVertical());
}

float Overhang(const CPhrase& phrase) {
  const TextState& state = phrase.GetTextState();
  if (phrase.GetChars().empty() || !IsHorizontal(state)) return 0;
  if (state.charSpacing >= 0 && !SpacesCharactersApart(phrase)) return 0;
  // TransformSize gives a length; the spacing's sign says which way the glyph lies.
  Math::Point step(state.charSpacing * state.horizontalScaling / 100.0f, 0);
  phrase.GetPlacementMatrix().TransformSize(step);
  const float length = std::abs(step.x);
  return state.charSpacing < 0 ? length : -length;
}

PhrasePlace PlaceOf(const CPhrase& phrase) {
  const Math::Point origin = phrase.GetOrigin();
  return PhrasePlace{origin.x, origin.y, phrase.GetAdvance().x, Overhang(phrase)};
}

// The space character of a text state. Encoding a space through the font is the dearest step of
// making a space, and the phrases of a line mostly share one state: the last one made is kept and
// copied while the font and every state the character's measures read are the same.
class SpaceChars {
 public:
  const TextChar& Of(const TextState& state) {
    const FontResource* font = state.font.GetFont().get();
    const float size = state.font.GetSize();
    if (!made_ || font != font_ || size != size_ || state.charSpacing != charSpacing_ ||
        state.wordSpacing != wordSpacing_ || state.horizontalScaling != horizontalScaling_) {
      space_ = TextChar(state, state.font.GetFont(), U' ');
      made_ = true;
      font_ = font;
      size_ = size;
      charSpacing_ = state.charSpacing;
      wordSpacing_ = state.wordSpacing;
      horizontalScaling_ = state.horizontalScaling;
    }
    return space_;
  }

 private:
  bool made_ = false;
  const FontResource* font_ = nullptr;
  float size_ = 0;
  float charSpacing_ = 0;
  float wordSpacing_ = 0;
  float horizontalScaling_ = 0;
  TextChar space_;
};

// A space of P's states after P's advance; it is not put into the page content, and belongs
// before `next`, the line's phrase after P, when that is in P's text object (looking P up in a
// text object of thousands of phrases for every word would make long lines quadratic).
TrailingSymbol MadeSpace(CPhrase& after, const PhrasePlace& place, CPhrase* next, float baseline, SpaceChars& spaces) {
  std::shared_ptr<CPhrase> space = after.CloneEmpty();
  space->InsertChar(0, spaces.Of(space->GetTextState()));
  space->UpdateWidths();
  const Math::Point origin(place.x + place.advance, place.y);
  space->SetOrigin(origin);
  CPhrase* anchor = next && next->GetTextObject() == after.GetTextObject() ? next : nullptr;
  return TrailingSymbol(origin.y - baseline, std::move(space), anchor);
}

float SeparatorRight(const TrailingSymbol& trailing) {
  const Math::Rectangle r = trailing.GetPhrase()->GetCharRect(0);
  return std::max(r.left, r.right);
}

// The words of a line with what the line's right end is summed from: per word the width of its
// parts and the advance of its separator, added up as Word::GetPartsWidth and Word::GetWidth do.
struct LineWords {
  std::vector<Word> words;
  std::vector<float> partsWidths;
  std::vector<float> separatorAdvances;
};

LineWords BuildLineWords(float baseline, std::vector<CPhrase*>& phrases) {
  TextBlockLimit::FitLine(phrases);
  SplitAtSpaces(phrases);
  SplitSpacedCharacters(phrases);
  TextBlockLimit::Charge(phrases.size());
  std::vector<PhrasePlace> places;
  places.reserve(phrases.size());
  for (const CPhrase* phrase : phrases) places.push_back(PlaceOf(*phrase));

  LineWords line;
  // Room for a word and its space in every two runs, as text mostly has them; a line of other
  // runs grows from there.
  const std::size_t words = phrases.size() / 2 + 1;
  line.words.reserve(words);
  line.partsWidths.reserve(words);
  line.separatorAdvances.reserve(words);
  std::vector<WordPart> parts;
  SpaceChars spaces;
  std::size_t i = 0;
  while (i < phrases.size()) {
    const std::size_t firstIndex = i;
    CPhrase* first = phrases[i++];
    // The left of the word's bounding rectangle, the left of a lone phrase's placement rectangle
    // being its origin; a word of several parts joins their rectangles.
    float left = places[firstIndex].x;
    if (BeginsWithSpace(*first)) {
      line.words.emplace_back(TrailingSymbol(first, places[firstIndex].y - baseline));
      line.partsWidths.push_back(0.0f);
      line.separatorAdvances.push_back(places[firstIndex].advance);
    } else {
      parts.clear();
      parts.emplace_back(places[firstIndex].y - baseline, first);
      std::size_t lastIndex = firstIndex;
      float partsWidth = 0;
      std::optional<TrailingSymbol> trailing;
      float separatorAdvance = 0;
      while (i < phrases.size()) {
        const PhrasePlace& last = places[lastIndex];
        CPhrase* next = phrases[i];
        // The part keeps its gap from the pen, which lays the word out again; whether a word ends
        // here is read from the gap as drawn (PhrasePlace::overhang).
        const float gap = places[i].x - (last.x + last.advance);
        if (gap - last.overhang > 0.25f * SpaceAdvance(*next)) break;
        parts.back().SetSpacing(gap);
        partsWidth += last.advance + gap;
        lastIndex = i++;
        if (next->GetChars().size() >= 2 || !BeginsWithSpace(*next)) {
          parts.emplace_back(places[lastIndex].y - baseline, next);
          continue;
        }
        trailing.emplace(next, places[lastIndex].y - baseline);
        separatorAdvance = places[lastIndex].advance;
        break;
      }
      if (!trailing) {
        CPhrase* next = i < phrases.size() ? phrases[i] : nullptr;
        partsWidth += places[lastIndex].advance + parts.back().GetSpacing();
        trailing.emplace(MadeSpace(*parts.back().GetPhrase(), places[lastIndex], next, baseline, spaces));
        separatorAdvance = trailing->GetPhrase()->GetAdvance().x;
      }
      Word word(std::move(*trailing));
      for (auto& part : parts) word.InsertPart(word.GetPartCount(), std::move(part));
      if (word.GetPartCount() > 1) left = word.GetBoundingRect().left;
      line.words.push_back(std::move(word));
      line.partsWidths.push_back(partsWidth);
      line.separatorAdvances.push_back(separatorAdvance);
    }
    const std::size_t count = line.words.size();
    if (count >= 2) {
      TrailingSymbol& previous = line.words[count - 2].GetTrailingSymbol();
      previous.SetExtraWidth(left - SeparatorRight(previous));
    }
  }
  return line;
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

  LineWords words = BuildLineWords(line.baseline, line.phrases);
  line.words = std::move(words.words);
  // Summed as the words' own widths are: a part's advance plus its spacing, then the separator's
  // advance plus its extra width.
  line.right = line.rect.left;
  for (std::size_t i = 0; i < line.words.size(); ++i) {
    const float parts = words.partsWidths[i];
    if (i + 1 < line.words.size()) {
      line.right += parts + (words.separatorAdvances[i] + line.words[i].GetTrailingSymbol().GetExtraWidth());
    } else {
      line.right += parts;
    }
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
  // Within a fifth of the line's height below it; a line that lines up with it as the lines of a
  // paragraph do (its left edge, its right edge or its middle, or an indented first line above it)
  // within a little over half the line's height, which is the face's ascent less its descent
  // (about 0.93 em for Helvetica): a paragraph set with a leading of up to 1.4 em stays together.
  const float near = 0.2f * height;
  const float far = 0.6f * height;
  // Only a line a few words long runs on as a paragraph: short pieces (the parts of a formula)
  // stack as they always did.
  const bool paragraphLine = r.right - r.left >= 3 * height;
  const auto linesUp = [&](const Math::Rectangle& b) {
    if (!paragraphLine) return false;
    const float slack = 0.5f * height;
    return std::abs(b.left - r.left) <= slack || std::abs(b.right - r.right) <= slack ||
           std::abs((b.left + b.right) - (r.left + r.right)) <= 2 * slack ||
           (b.left < r.left && r.left - b.left <= 4 * height);
  };
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Math::Rectangle& b = groups[i].bounds;
    if (r.bottom - far > b.top) break;
    const float e = linesUp(b) ? far : near;
    if (r.bottom - e > b.top) continue;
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

bool SpacesCharactersApart(const CPhrase& phrase) {
  const TextState& state = phrase.GetTextState();
  const auto& font = state.font.GetFont();
  if (!font || !IsHorizontal(state) || !(state.charSpacing > 0)) return false;
  // A producer that writes each space between two letters as the spacing of the pair (ghostscript
  // does) sets it to the word space itself, give or take the rounding of its decimals.
  const float space = font->GetSpaceWidth() * state.font.GetSize();
  return space > 0 && state.charSpacing >= kWordSpaceShare * space;
}

void SplitSpacedCharacters(std::vector<CPhrase*>& phrases, std::vector<CPhrase*>* tails) {
  const bool any = std::any_of(phrases.begin(), phrases.end(), [](const CPhrase* phrase) {
    return phrase->GetChars().size() >= 2 && phrase->GetTextObject() && SpacesCharactersApart(*phrase);
  });
  if (!any) return;
  std::vector<CPhrase*> out;
  out.reserve(phrases.size());
  for (CPhrase* phrase : phrases) {
    out.push_back(phrase);
    const std::size_t count = phrase->GetChars().size();
    if (count < 2 || !phrase->GetTextObject() || !SpacesCharactersApart(*phrase)) continue;
    std::vector<std::size_t> cuts(count - 1);
    std::iota(cuts.begin(), cuts.end(), std::size_t{1});
    for (CPhrase* rest : phrase->SplitAtEach(cuts)) {
      out.push_back(rest);
      if (tails) tails->push_back(rest);
    }
  }
  phrases = std::move(out);
}

void SplitAtSpaces(std::vector<CPhrase*>& phrases) {
  std::vector<CPhrase*> out;
  out.reserve(phrases.size());
  std::vector<std::size_t> cuts;
  for (CPhrase* phrase : phrases) {
    out.push_back(phrase);
    const auto& chars = phrase->GetChars();
    if (chars.size() < 2 || !phrase->GetTextObject()) continue;
    // Each space alone, and the runs between them: all cuts made at once, as a cut at a time
    // copies the rest of a long string again for every word.
    cuts.clear();
    bool spaceBefore = IsSpaceChar(chars.UnicodeAt(0));
    for (std::size_t i = 1; i < chars.size(); ++i) {
      const bool space = IsSpaceChar(chars.UnicodeAt(i));
      if (space || spaceBefore) cuts.push_back(i);
      spaceBefore = space;
    }
    if (cuts.empty()) continue;
    const std::vector<CPhrase*> pieces = phrase->SplitAtEach(cuts);
    out.insert(out.end(), pieces.begin(), pieces.end());
  }
  phrases = std::move(out);
}

std::vector<Word> BuildWords(float baseline, std::vector<CPhrase*>& phrases) {
  return BuildLineWords(baseline, phrases).words;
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

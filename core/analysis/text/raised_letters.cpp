#include "core/analysis/text/raised_letters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/content/text/phrase.h"

namespace Core {

namespace {

// A group no wider than this many times its height is a letter or two.
constexpr float kLetterAspect = 1.5f;
// A letter group draws no more characters than this (spaces aside): the boxes of a Type 3 font
// may reach far below its baseline, so that a whole line looks no wider than it is tall.
constexpr std::size_t kMostLetters = 2;
// A letter reaches above or below the line it joins by no more than this part of the line's
// height (a superscript set higher is a block of its own, as formulas' pieces are).
constexpr float kReach = 0.3f;
// A letter no taller than this many times the line it joins.
constexpr float kTallerLetter = 1.1f;
// A letter beside the line's box within this part of its height (for the span test).
constexpr float kTouch = 0.1f;
// A neighbour reaches into the letter's box by at least this part of the line's height: the
// letter is kerned into it (a mark set after a word only touches it).
constexpr float kOverlap = 0.02f;
// Origins within this part of a line's height of each other are on one baseline (the line
// builder's band).
constexpr float kBaselineBand = 0.2f;
// A letter whose origin lies this part of the line's height or more off the line's baseline was
// moved there by a move of its own.
constexpr float kOwnMove = 0.05f;
// A letter moved by more than this part of its own box's height is a mark set above or below the
// line.
constexpr float kLetterMove = 0.5f;

float RaisedBoxHeight(const Math::Rectangle& r) { return r.top - r.bottom; }

bool IsLetter(const LineGroup& group) {
  const float height = RaisedBoxHeight(group.bounds);
  if (!group.finite || !(height > 0) || group.bounds.right - group.bounds.left > kLetterAspect * height) return false;
  std::size_t letters = 0;
  for (const CPhrase* phrase : group.phrases) {
    const TextChars& chars = phrase->GetChars();
    for (std::size_t c = 0; c < chars.size(); ++c) {
      if (chars.UnicodeAt(c) != U' ' && ++letters > kMostLetters) return false;
    }
  }
  return letters > 0;
}

// Whether `letter` sits off `host`'s baseline, about within its height and over its span.
bool SitsOffBaseline(const LineGroup& letter, const LineGroup& host) {
  if (!host.finite) return false;
  const float h = RaisedBoxHeight(host.bounds);
  const float lh = RaisedBoxHeight(letter.bounds);
  if (!(h > 0) || lh > kTallerLetter * h) return false;
  // A group whose own origins spread over more than the band is not one line.
  if (host.maxOriginY - host.minOriginY > kBaselineBand * h) return false;
  // A letter raised by less than the line builder's band still overlaps its neighbours by more
  // than the line's chaining passes over, so any move of its own counts.
  const bool onBaseline =
      letter.minOriginY >= host.minOriginY - kOwnMove * h && letter.maxOriginY <= host.maxOriginY + kOwnMove * h;
  if (onBaseline) return false;
  // The TeX logo moves its smaller letters by at most about two fifths of their own box's height;
  // a footnote's mark or an exponent is set higher, by two thirds of its height or more, and stays
  // apart.
  if (letter.minOriginY < host.minOriginY - kLetterMove * lh || letter.maxOriginY > host.maxOriginY + kLetterMove * lh)
    return false;
  if (letter.bounds.top > host.bounds.top + kReach * h || letter.bounds.bottom < host.bounds.bottom - kReach * h)
    return false;
  const float touch = kTouch * h;
  return letter.bounds.left <= host.bounds.right + touch && letter.bounds.right >= host.bounds.left - touch;
}

// The neighbours a letter is kerned into: a phrase ending inside it that starts before it, and
// one starting inside it that ends after it.
struct KernedInto {
  int leftGroup = -1;
  int rightGroup = -1;
  float leftY = 0;
  float rightY = 0;
};

void FindNeighbours(const LineGroup& letter, const LineGroup& host, int index, KernedInto& found) {
  const float overlap = kOverlap * RaisedBoxHeight(host.bounds);
  for (const CPhrase* phrase : host.phrases) {
    const Math::Rectangle box = PlacementBox(*phrase);
    if (box.left < letter.bounds.left && box.right >= letter.bounds.left + overlap && box.right < letter.bounds.right &&
        found.leftGroup < 0) {
      found.leftGroup = index;
      found.leftY = phrase->GetOrigin().y;
    }
    if (box.right > letter.bounds.right && box.left <= letter.bounds.right - overlap && box.left > letter.bounds.left &&
        found.rightGroup < 0) {
      found.rightGroup = index;
      found.rightY = phrase->GetOrigin().y;
    }
  }
}

}  // namespace

void JoinRaisedLetters(LineGroups& groups) {
  std::vector<bool> joined(groups.size(), false);
  bool any = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const LineGroup& letter = groups[i];
    if (joined[i] || !IsLetter(letter)) continue;
    const float lh = RaisedBoxHeight(letter.bounds);
    // Group order is by top, falling: a host above the letter's bottom and not far above its top.
    std::size_t from = i;
    while (from > 0 && groups[from - 1].bounds.top <= letter.bounds.top + 2 * lh) --from;
    KernedInto found;
    float lineHeight = 0;
    for (std::size_t k = from; k < groups.size() && groups[k].bounds.top >= letter.bounds.bottom; ++k) {
      if (k == i || joined[k] || !SitsOffBaseline(letter, groups[k])) continue;
      FindNeighbours(letter, groups[k], static_cast<int>(k), found);
      lineHeight = std::max(lineHeight, RaisedBoxHeight(groups[k].bounds));
    }
    // Kerned into the line on both sides, on one baseline; a mark after a word (a footnote's
    // number, an exponent) or before one stays a group of its own.
    if (found.leftGroup < 0 || found.rightGroup < 0) continue;
    if (std::abs(found.leftY - found.rightY) > kBaselineBand * lineHeight) continue;
    LineGroup& host = groups[static_cast<std::size_t>(found.leftGroup)];
    for (CPhrase* phrase : letter.phrases) {
      const float x = phrase->GetOrigin().x;
      const auto at = std::find_if(host.phrases.begin(), host.phrases.end(),
                                   [&](const CPhrase* other) { return other->GetOrigin().x > x; });
      host.phrases.insert(at, phrase);
    }
    host.bounds = CoverRect(host.bounds, letter.bounds);
    joined[i] = true;
    any = true;
  }
  if (!any) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (joined[i]) continue;
    if (kept != i) groups[kept] = std::move(groups[i]);
    ++kept;
  }
  groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(kept), groups.end());
  SortGroups(groups);
}

}  // namespace Core

#include "core/analysis/text/raised_letters.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/content/text/phrase.h"

namespace Core {

namespace {

// A group no wider than this many times its height is a letter or two.
constexpr float kLetterAspect = 1.5f;
// A letter reaches above or below the group it joins by no more than this part of the group's
// height (a superscript set higher is a block of its own, as formulas' pieces are).
constexpr float kReach = 0.3f;
// A letter no taller than this many times the group it joins.
constexpr float kTallerLetter = 1.1f;
// Boxes this part of the group's height apart touch.
constexpr float kTouch = 0.1f;
// Origins within this part of a group's height of its baseline are on it (the line builder's
// band).
constexpr float kBaselineBand = 0.2f;

float Height(const Math::Rectangle& r) { return r.top - r.bottom; }

bool IsLetter(const LineGroup& group) {
  const float height = Height(group.bounds);
  return group.finite && height > 0 && group.bounds.right - group.bounds.left <= kLetterAspect * height;
}

// Whether `letter` sits off `host`'s baseline, beside it and about within its height.
bool JoinsBeside(const LineGroup& letter, const LineGroup& host) {
  if (!host.finite) return false;
  const float h = Height(host.bounds);
  const float lh = Height(letter.bounds);
  if (!(h > 0) || lh > kTallerLetter * h) return false;
  const bool onBaseline = letter.minOriginY >= host.minOriginY - kBaselineBand * h &&
                          letter.maxOriginY <= host.maxOriginY + kBaselineBand * h;
  if (onBaseline) return false;
  if (letter.bounds.top > host.bounds.top + kReach * h || letter.bounds.bottom < host.bounds.bottom - kReach * h)
    return false;
  const float touch = kTouch * h;
  return letter.bounds.left <= host.bounds.right + touch && letter.bounds.right >= host.bounds.left - touch;
}

}  // namespace

void JoinRaisedLetters(LineGroups& groups) {
  std::vector<bool> joined(groups.size(), false);
  bool any = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const LineGroup& letter = groups[i];
    if (joined[i] || !IsLetter(letter)) continue;
    const float lh = Height(letter.bounds);
    // Group order is by top, falling: a host above the letter's bottom and not far above its top.
    std::size_t from = i;
    while (from > 0 && groups[from - 1].bounds.top <= letter.bounds.top + 2 * lh) --from;
    int best = -1;
    bool bestLeft = false;
    for (std::size_t k = from; k < groups.size() && groups[k].bounds.top >= letter.bounds.bottom; ++k) {
      if (k == i || joined[k] || !JoinsBeside(letter, groups[k])) continue;
      const bool left = groups[k].bounds.left < letter.bounds.left;
      if (best < 0 || (left && !bestLeft)) {
        best = static_cast<int>(k);
        bestLeft = left;
      }
    }
    if (best < 0) continue;
    LineGroup& host = groups[static_cast<std::size_t>(best)];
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

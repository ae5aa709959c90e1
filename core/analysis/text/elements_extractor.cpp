#include "core/analysis/text/elements_extractor.h"

#include <algorithm>
#include <cmath>

#include "core/analysis/text/phrase_measures.h"
#include "core/content/text/phrase.h"
#include "core/content/text/text_object.h"

namespace Core {

namespace {

// To a multiple of 0.1: divided in single precision, halves away from zero.
float RoundToTenth(float value) { return std::round(value / 0.1f) * 0.1f; }

}  // namespace

PhraseGroupKey ElementsExtractor::KeyOf(const PhraseMeasures& measures) {
  return PhraseGroupKey{measures.mirrored, RoundToTenth(measures.angle), RoundToTenth(measures.shear)};
}

std::shared_ptr<PhrasesStoreWrapper> ElementsExtractor::CreateGroup(int ordinal) {
  return std::make_shared<PhrasesStoreWrapper>(ordinal);
}

bool ElementsExtractor::CanJoin(const PhrasesStoreWrapper& group, const CPhrase& phrase,
                                const PhraseMeasures& measures) {
  if (group.IsEmpty()) return true;
  // Compared in the placement frame, where the line runs along x whatever its angle.
  const Math::Rectangle& rp = measures.lineRect;
  const Math::Rectangle& bounds = group.GetLineBounds();
  const float hg = bounds.GetHeight();
  const float tol = 0.1f * std::min(rp.GetHeight(), hg);
  // On the first phrase's baseline.
  const float yp = measures.origin.y;
  const float y0 = group.GetFirstOriginY();
  if (y0 - tol > yp || yp > y0 + tol) return false;
  // Within the group's height, a fifth of it to spare.
  const float g = 0.2f * hg;
  if (!(rp.bottom > bounds.bottom - g && bounds.top + g > rp.top)) return false;
  // From one space left of the group's end to less than two spaces right of it (one when the
  // phrase ends with a space), and not ending left of it.
  const float w = measures.spaceAdvance != 0 ? measures.spaceAdvance : measures.widestAdvance;
  const float r = bounds.right;
  return rp.left < r + w + (EndsWithSpace(phrase) ? 0.0f : w) && r <= rp.right && rp.left > r - w;
}

void ElementsExtractor::Close(const std::shared_ptr<PhrasesStoreWrapper>& group, const PhraseGroupKey& key,
                              PhraseGroupMap& map) {
  if (inkRects_) group->ComputeTextRect();
  map[key].push_back(group);
  OnGroupClosed(group);
}

void ElementsExtractor::GroupTextObject(const TextObject& textObject, PhraseGroupMap& map, int ordinal) {
  std::shared_ptr<PhrasesStoreWrapper> group = CreateGroup(ordinal);
  // Every group of one text object lies under the same placement.
  const Math::Matrix toPage = group->GetPhraseToPage();
  PhraseGroupKey lastKey;
  for (const auto& owned : textObject.GetPhrases()) {
    CPhrase& phrase = *owned;
    if (phrase.GetChars().empty() || SkipPhrase(phrase)) continue;
    const PhraseMeasures measures = MeasurePhrase(phrase, toPage);
    // A phrase no number describes would make the keys unordered.
    if (!measures.finite) continue;
    const PhraseGroupKey key = KeyOf(measures);
    if (!group->IsEmpty() && !(key.Matches(lastKey) && CanJoin(*group, phrase, measures))) {
      Close(group, lastKey, map);
      group = CreateGroup(ordinal);
      group->AddMeasured(phrase, measures);
    } else {
      group->AddMeasured(phrase, measures);
      if (group->EndsWithWideSpace()) {
        Close(group, lastKey, map);
        group = CreateGroup(ordinal);
      }
    }
    lastKey = key;
  }
  if (!group->IsEmpty()) Close(group, lastKey, map);
}

}  // namespace Core

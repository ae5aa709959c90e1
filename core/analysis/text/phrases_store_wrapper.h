#pragma once
// A phrase group: phrases of one text object that sit on one baseline, close enough along it and
// turned alike, with their joined text, the union of their boxes and, once the group is closed,
// the rectangle of their ink. The phrases are borrowed from the page content, which must outlive
// the group.

#include <string>
#include <vector>

#include "common/math/matrix.h"
#include "core/analysis/text/element_wrapper.h"

namespace Core {

class CPhrase;
struct PhraseMeasures;

class PhrasesStoreWrapper : public ElementWrapper {
 public:
  explicit PhrasesStoreWrapper(int ordinal) : ElementWrapper(ordinal) {}

  // Blank groups overlap nothing, in either direction.
  bool OverlapsPhrases(const PhrasesStoreWrapper& other) const override;
  bool OverlapsVectorImage(const VectorImageWrapper& other) const override;
  bool OverlapsElement(const PageElementWrapper& other) const override;
  bool Overlaps(const ElementWrapper& other) const override;
  // The ink rectangle (empty until the group is closed).
  Math::Rectangle GetRect() const override { return textRect_; }
  void StoreRect(std::map<int, Math::Rectangle>&, const std::set<const PageElement*>&) const override {}

  // Appends the phrase: its box joins the bounds (the first box is taken as it is; a union
  // without width or height collapses to zeros), its text the text.
  virtual void AddPhrase(CPhrase& phrase);
  // As AddPhrase, with the phrase measured under GetPhraseToPage already.
  void AddMeasured(CPhrase& phrase, const PhraseMeasures& measures);
  // The matrix from the phrases' element space to the page: the identity here.
  virtual Math::Matrix GetPhraseToPage() const { return Math::Matrix(); }

  bool IsEmpty() const { return phrases_.empty(); }
  // The text holds only spaces, or nothing.
  bool IsBlank() const;
  // At least two phrases, the last one a lone space more than half as wide as the one before it.
  bool EndsWithWideSpace() const;
  // The ink rectangle: the glyph bounds of the phrases, lone spaces before the first word left
  // out, the first word narrowed by a tenth of its width on each side and the whole by a tenth of
  // its height at the top and the bottom.
  void ComputeTextRect();

  const std::vector<CPhrase*>& GetPhrases() const { return phrases_; }
  CPhrase* GetFirstPhrase() const { return phrases_.empty() ? nullptr : phrases_.front(); }
  CPhrase* GetLastPhrase() const { return phrases_.empty() ? nullptr : phrases_.back(); }
  // The phrases' texts joined, read from the phrases as they are now (the text-block builders
  // split them at spaces later): the group keeps no copy of a text its phrases hold already.
  std::wstring GetText() const;
  const Math::Rectangle& GetBounds() const { return bounds_; }
  // The union of the phrases' extents in their placement frame, where the line runs along x
  // (PhraseMeasures::lineRect): what a phrase is compared with when it asks to join.
  const Math::Rectangle& GetLineBounds() const { return lineBounds_; }
  // Origin y of phrases in their unturned placement frame: the first, the greatest, the least.
  float GetFirstOriginY() const { return originYs_.empty() ? 0.0f : originYs_.front(); }
  float GetMaxOriginY() const;
  float GetMinOriginY() const;

 private:
  std::vector<CPhrase*> phrases_;
  std::vector<float> phraseWidths_;
  std::vector<float> originYs_;
  // The text is only spaces, or nothing.
  bool blank_ = true;
  Math::Rectangle bounds_;
  Math::Rectangle lineBounds_;
  Math::Rectangle textRect_;
};

}  // namespace Core

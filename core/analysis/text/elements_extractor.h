#pragma once
// The base of the page-content extractors. It owns the grouping of a text object's phrases into
// phrase groups: runs of phrases on one baseline, close enough along it and turned alike. Derived
// extractors are also page-element visitors; they call GroupTextObject on each text object they
// meet and decide what happens to each closed group.

#include <memory>

#include "core/analysis/text/phrase_group_map.h"

namespace Core {

class CPhrase;
class TextObject;
struct PhraseMeasures;

class ElementsExtractor {
 public:
  virtual ~ElementsExtractor() = default;

  // Whether the phrase (measured under the group's placement) may join the open group.
  virtual bool CanJoin(const PhrasesStoreWrapper& group, const CPhrase& phrase, const PhraseMeasures& measures);
  virtual void OnGroupClosed(const std::shared_ptr<PhrasesStoreWrapper>& group) = 0;
  // A new empty group.
  virtual std::shared_ptr<PhrasesStoreWrapper> CreateGroup(int ordinal);
  // Phrases left out of every group.
  virtual bool SkipPhrase(const CPhrase&) { return false; }

  // Groups the phrases of the text object in content order and files each closed group in the
  // map under its key.
  void GroupTextObject(const TextObject& textObject, PhraseGroupMap& map, int ordinal);

  // The key of a phrase: mirrored flag, angle and shear rounded to multiples of 0.1.
  static PhraseGroupKey KeyOf(const PhraseMeasures& measures);

  // Groups closed from now on leave their ink rectangle empty. Only the overlap tests read it,
  // and it measures the glyph outlines of every phrase: a caller that never asks whether groups
  // overlap (the text-block builder) saves most of the grouping's time.
  void SkipInkRects() { inkRects_ = false; }

 protected:
  ElementsExtractor() = default;
  ElementsExtractor(const ElementsExtractor&) = default;
  ElementsExtractor& operator=(const ElementsExtractor&) = default;

 private:
  void Close(const std::shared_ptr<PhrasesStoreWrapper>& group, const PhraseGroupKey& key, PhraseGroupMap& map);

  bool inkRects_ = true;
};

}  // namespace Core

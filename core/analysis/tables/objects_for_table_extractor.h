#pragma once
// Turns what a page shows into the wrappers table detection compares, in one walk over a page's
// element sequence: phrase groups of the words and single spaces of each text object, page elements
// taken whole, and vector images reduced to ruling lines. The walk edits what it walks: phrases are
// split at spaces, stroked drawings that mix ruling lines with other pieces are replaced by their
// runs, and free-standing rectangles move out of filled drawings into elements of their own.

#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/analysis/text/element_wrapper.h"
#include "core/analysis/text/elements_extractor.h"
#include "core/analysis/text/phrase_group_map.h"
#include "core/content/elements/editable_page_element_visitor.h"

namespace Core {

class PageElement;
struct VectorImagePiece;

class ObjectsForTableExtractor final : public ElementsExtractor, public EditablePageElementVisitor {
 public:
  // `groupMaps` gets one map per text run (the text objects met since the last image or drawing);
  // `createdElements` the line parts of filled drawings, which no sequence holds. The caller keeps
  // the sequence and the created elements alive while it uses the wrappers.
  ObjectsForTableExtractor(std::vector<PhraseGroupMap>& groupMaps,
                           std::vector<std::shared_ptr<ElementWrapper>>& wrappers,
                           std::vector<std::unique_ptr<PageElement>>& createdElements, int& vectorWrapperCount);

  void VisitShadingImage(ShadingImage& element) override;
  void VisitRasterImage(RasterImage& element) override;
  void VisitInlineImage(InlineImage& element) override;
  void VisitVectorImage(VectorImage& image) override;
  void VisitTextObject(TextObject& textObject) override;
  void VisitSequence(PageElementSequence& sequence) override;

  bool CanJoin(const PhrasesStoreWrapper& group, const CPhrase& phrase, const PhraseMeasures& measures) override;
  void OnGroupClosed(const std::shared_ptr<PhrasesStoreWrapper>& group) override;
  bool SkipPhrase(const CPhrase& phrase) override;

 private:
  void StartTextRun();
  void WrapWhole(PageElement& element);
  void WrapPieces(std::vector<VectorImagePiece>& pieces);

  std::vector<PhraseGroupMap>& groupMaps_;
  std::vector<std::shared_ptr<ElementWrapper>>& wrappers_;
  std::vector<std::unique_ptr<PageElement>>& createdElements_;
  int& vectorWrapperCount_;
  PageElementSequence* currentSequence_ = nullptr;
  std::size_t* currentIndex_ = nullptr;
  int nextOrdinal_ = 0;
  // Characters split from a run that sets them apart (SplitSpacedCharacters): never joined.
  std::unordered_set<const CPhrase*> spacedApart_;
};

}  // namespace Core

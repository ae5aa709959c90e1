#pragma once
// Files the phrase groups of every text object of a page into a map: in the page content and in
// every marked-content sequence, in content order, depth first, all with ordinal 0. The map is
// the caller's and must not outlive the content walked, whose phrases it points to. The caller
// holds the page's content lock for the walk and for the use of the map.

#include "core/analysis/text/elements_extractor.h"
#include "core/content/elements/page_element_visitor.h"

namespace Core {

class PageElementSequence;

class TextElementExtractor : public ElementsExtractor, public PageElementVisitor {
 public:
  explicit TextElementExtractor(PhraseGroupMap* target) : target_(target) {}

  // The map keeps every group; nothing else happens to it.
  void OnGroupClosed(const std::shared_ptr<PhrasesStoreWrapper>&) override {}
  void VisitTextObject(const TextObject& textObject) override;

  // The entry point: visits the children of the sequence in order.
  void Extract(const PageElementSequence& sequence) { VisitSequence(sequence); }

 protected:
  PhraseGroupMap* target_;
};

}  // namespace Core

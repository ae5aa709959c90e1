#pragma once
// The page text as the header/footer extractor sees it: selected ranges of the document's text
// found, alike character by character, on other pages, and found ranges taken out of their page
// as whole text blocks, through the document's caret.

#include <memory>

#include "core/page/headers_footers/colontitle_text_services.h"
#include "core/text/text_position.h"

namespace Core {

class CCaret;
class MultipleAction;

// A range of the document's text, start before end.
class ColontitleTextPositions : public ColontitleTextRange {
 public:
  ColontitleTextPositions(const TextPosition& start, const TextPosition& end) : start_(start), end_(end) {}
  const TextPosition& GetStart() const { return start_; }
  const TextPosition& GetEnd() const { return end_; }

 private:
  TextPosition start_;
  TextPosition end_;
};

class ColontitleTextFinder : public ColontitleTextServices {
 public:
  std::shared_ptr<ColontitleTextRange> FindRange(Document& document, const ColontitleTextRange& selected,
                                                 int pageIndex) override;
  bool StartsBefore(const ColontitleTextRange& first, const ColontitleTextRange& second) const override;
  std::unique_ptr<RollableAction> TakeRange(Document& document, const ColontitleTextRange& range,
                                            const std::shared_ptr<Colontitle>& item) override;
  void RebuildTextBlocks(Colontitle& item) override;
};

// Cuts the blocks at the ends of [start, end) so that it covers whole blocks of start's page
// (`end` follows the cuts), then moves them into the item, or without one removes them. Applied;
// a failure reverts what was applied.
std::unique_ptr<MultipleAction> TakeTextRange(Document& document, CCaret& caret, TextPosition start, TextPosition end,
                                              const std::shared_ptr<Colontitle>& item);

}  // namespace Core

#pragma once
// Makes the lines of the plain-text output from text blocks: the phrases of each block line
// joined as they are (spaces only where the phrases hold them), the line's box mapped from the
// block's frame onto the page and through the converter's page transform. It also gathers the
// page's metrics, the average character width and phrase height, until ClearMetrics.
//
// One extractor serves a whole conversion, on its worker thread; the caller holds the page's
// content lock while it extracts.

#include <memory>
#include <set>

#include "common/math/matrix.h"
#include "main/convert/preprocessing/text/text_block_parts.h"
#include "main/convert/text/text_line.h"

namespace Core {
class CPhrase;
class TextBlock;
}  // namespace Core

namespace Converter::TxtConverter {

class TextExtractor {
 public:
  std::shared_ptr<ExtractedObject> Extract(const Preprocessing::TextBlockPart& part, const Math::Matrix& transform);

  // Averages of what was met since ClearMetrics, in single precision; 0 when nothing was.
  float GetAverageHeight() const;
  float GetAverageCharWidth() const;
  void ClearMetrics();

  // A line's box in the block's frame onto the page, then through `transform`; a turned block's
  // line keeps its height in the frame, centred on its box.
  static Math::Rectangle MapLineRect(const Math::Rectangle& rect, const Core::TextBlock& block,
                                     const Math::Matrix& transform);

 private:
  void AddMetrics(const Core::CPhrase& phrase);

  std::multiset<float> heights_;
  std::multiset<float> charWidths_;
};

}  // namespace Converter::TxtConverter

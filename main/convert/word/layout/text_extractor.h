#pragma once
// The text step of the Word page: each part of a text block becomes a text object that may flow,
// or turned word art. Blocks that run with the page's own axes are measured with the boxes of the
// fonts the written document will use; those boxes are page-space bounds, so a block turned on the
// page (text that reads upright on a turned page) is measured in its own frame instead.

#include <memory>

#include "common/math/matrix.h"
#include "main/convert/font_repository.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/preprocessing/text/text_block_parts.h"
#include "main/convert/text_box_calculator.h"
#include "main/convert/word/layout/text_object_builder.h"

namespace Converter::WordConverter {

class TextExtractor {
 public:
  // Without a repository the phrases' boxes are taken as they are.
  explicit TextExtractor(std::shared_ptr<const FontRepository> fonts);

  // Null for a part without phrases.
  std::shared_ptr<ExtractedObject> ExtractText(const Preprocessing::TextBlockPart& part, const Math::Matrix& transform,
                                               int rotation, const Preprocessing::LinkRecords& links);
  std::shared_ptr<ExtractedObject> ExtractText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                               const Core::PhraseIterator& end, const Math::Matrix& transform,
                                               int rotation, const Preprocessing::LinkRecords& links);

  // A table cell's text: upright or quarter-turned text only, null otherwise.
  std::shared_ptr<TextObject> MakeCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                           const Core::PhraseIterator& end, const Math::Matrix& transform, int rotation,
                                           const Preprocessing::LinkRecords& links);

  TextBoxCalculator& GetBoxCalculator() { return boxes_; }

 private:
  TextBoxCalculator boxes_;
  TextObjectBuilder builder_;
  TextObjectBuilder turnedBuilder_;
};

}  // namespace Converter::WordConverter

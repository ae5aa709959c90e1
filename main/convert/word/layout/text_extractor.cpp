/*
 * Routes a range of phrases to one of two text object builders, chosen by the block's angle on the
 * page, and hands back what that builder makes.
 */
#include "main/convert/word/layout/text_extractor.h"

#include <cmath>

#include "core/textmodel/text_block.h"

namespace Converter::WordConverter {

// builder_ keeps a pointer to boxes_, so boxes_ has to stay declared before it and live as long.
TextExtractor::TextExtractor(std::shared_ptr<const FontRepository> fonts)
    : boxes_(std::move(fonts)), builder_(&boxes_) {}

std::shared_ptr<ExtractedObject> TextExtractor::ExtractText(const Preprocessing::TextBlockPart& part,
                                                            const Math::Matrix& transform, int rotation,
                                                            const Preprocessing::LinkRecords& links) {
  if (part.textBlock == nullptr) return nullptr;
  return ExtractText(*part.textBlock, part.begin, part.end, transform, rotation, links);
}

std::shared_ptr<ExtractedObject> TextExtractor::ExtractText(const Core::TextBlock& block,
                                                            const Core::PhraseIterator& begin,
                                                            const Core::PhraseIterator& end,
                                                            const Math::Matrix& transform, int rotation,
                                                            const Preprocessing::LinkRecords& links) {
  // fmod keeps the sign and can stop just short of a full turn, hence the second test: 719.95
  // becomes 359.95, which is 0.05 from 360 and counts as unturned. A block at 90 or 180 goes to
  // turnedBuilder_.
  const double angle = std::fmod(block.GetAngle(), 360.0);
  const bool alongAxes = std::fabs(angle) < 0.1 || std::fabs(std::fabs(angle) - 360.0) < 0.1;
  return (alongAxes ? builder_ : turnedBuilder_).BuildTextObject({block, begin, end}, transform, rotation, links);
}

std::shared_ptr<TextObject> TextExtractor::MakeCellText(const Core::TextBlock& block, const Core::PhraseIterator& begin,
                                                        const Core::PhraseIterator& end, const Math::Matrix& transform,
                                                        int rotation, const Preprocessing::LinkRecords& links) {
  // The cast gives null both for a range without phrases and for a RotatedTextObject.
  return std::dynamic_pointer_cast<TextObject>(ExtractText(block, begin, end, transform, rotation, links));
}

}  // namespace Converter::WordConverter

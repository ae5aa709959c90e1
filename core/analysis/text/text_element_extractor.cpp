/*
 * Passes each text object the walk meets to GroupTextObject, together with the caller's map.
 */
#include "core/analysis/text/text_element_extractor.h"

namespace Core {

void TextElementExtractor::VisitTextObject(const TextObject& textObject) { GroupTextObject(textObject, *target_, 0); }

}  // namespace Core

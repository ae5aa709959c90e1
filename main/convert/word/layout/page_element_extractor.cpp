#include "main/convert/word/layout/page_element_extractor.h"

namespace Converter::WordConverter {

void PageElementExtractor::FinishPage() {
  ProcessGroups(pictureGroups_, 10, [this](const Preprocessing::ElementMap& group) { HandlePictureGroup(group); });
  ProcessGroups(vectorGroups_, 100, [this](const Preprocessing::ElementMap& group) { HandleVectorGroup(group); });
}

}  // namespace Converter::WordConverter

#pragma once
// One page's floating objects into the main stream: the page's block of VML shapes, behind the
// text, in front of it, then header and footer objects, each list in paint order. The block
// stands in a run of its own paragraph, where WordprocessingML holds pictures.

#include <memory>
#include <vector>

#include "main/convert/word/extracted_object.h"

namespace Converter::WordConverter {

struct GlobalContext;

using PageObjects = std::vector<std::shared_ptr<ExtractedObject>>;

void WritePageObjects(GlobalContext& context, const PageObjects& behindText, const PageObjects& inFront,
                      const PageObjects& headerFooter);

}  // namespace Converter::WordConverter

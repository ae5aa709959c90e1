#pragma once
// One page's floating objects into the main stream, behind the text, in front of it, then header
// and footer objects, each list in paint order, in a paragraph of their own. Each object's VML
// block stands in a run of its own: readers such as pandoc take one picture per run.

#include <memory>
#include <vector>

#include "main/convert/word/objects/extracted_object.h"

namespace Converter::WordConverter {

struct GlobalContext;

using PageObjects = std::vector<std::shared_ptr<ExtractedObject>>;

void WritePageObjects(GlobalContext& context, const PageObjects& behindText, const PageObjects& inFront,
                      const PageObjects& headerFooter);

}  // namespace Converter::WordConverter

#pragma once
// A page's drawn elements sorted by the kind a converter writes them as, each keyed by its paint
// index (the order the page paints it in, counting only the elements kept), so that readers meet
// them in paint order. The elements are borrowed from the page and valid while it stays loaded.

#include <map>
#include <memory>

#include "common/math/rectangle.h"

namespace Core {
class CPhrase;
class GraphicsObject;
}  // namespace Core

namespace Converter {
struct PageTable;
}

namespace Converter::Preprocessing {

using ElementMap = std::map<int, const Core::GraphicsObject*>;

// Overlapping graphics written as one picture.
struct ElementGroup {
  ElementMap elements;
  Math::Rectangle bounds;
  int firstIndex = 0;
};

struct ExtractedElements {
  std::map<const Core::CPhrase*, int> phrases;
  std::map<int, ElementGroup> complexGroups;
  // Image XObjects and inline images.
  ElementMap rasterImages;
  ElementMap vectorImages;
  std::map<int, std::shared_ptr<PageTable>> tables;
  ElementMap shadings;
};

}  // namespace Converter::Preprocessing

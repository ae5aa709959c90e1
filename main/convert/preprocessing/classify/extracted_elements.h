#pragma once
// A page's drawn elements sorted by the kind a converter writes them as, each keyed by its paint
// index (the order the page paints it in, counting only the elements kept), so that readers meet
// them in paint order. The elements are borrowed from the page and valid while it stays loaded.

#include <cstddef>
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

// The kinds of object a converter makes of a page's elements. Their order here is the precedence
// under one paint index: where objects of several kinds are made under one index, the earliest
// kind keeps it (a text part before the table found at its index, a table before the picture
// whose drawing was its key, a picture before a vector graphic). A new kind takes its place in
// this order, its elements a member of ExtractedElements that the page element extractor fills,
// and its step in the page object builder's table (extractor.h), which a converter registers.
enum class ElementKind { Text, Table, RasterImage, ComplexGroup, VectorImage, Shading };
// Counted up to the last kind.
inline constexpr std::size_t kElementKindCount = static_cast<std::size_t>(ElementKind::Shading) + 1;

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

// The elements of a kind that makes one object of each element.
template <ElementKind kind>
const ElementMap& SingleElementsOf(const ExtractedElements& result) {
  if constexpr (kind == ElementKind::RasterImage) {
    return result.rasterImages;
  } else if constexpr (kind == ElementKind::VectorImage) {
    return result.vectorImages;
  } else {
    static_assert(kind == ElementKind::Shading, "each kind of single elements has its map");
    return result.shadings;
  }
}

}  // namespace Converter::Preprocessing

#pragma once
// The extractors a converter runs on a page: the page element extractor sorts the page, then one
// step per kind makes the converter's objects (text parts, pictures, vector graphics, complex
// groups, tables, shadings). The objects come out keyed by paint index, the order a converter
// writes them in. A step that is not set, or that yields nothing, adds nothing.

#include <functional>
#include <map>
#include <memory>

#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/page_element_extractor.h"
#include "main/convert/preprocessing/text/text_block_parts.h"

namespace Converter::Preprocessing {

template <class Object>
struct ExtractorSet {
  using Made = std::shared_ptr<Object>;
  using ElementStep = std::function<Made(const Core::GraphicsObject&)>;

  // Output units per point.
  float scale = 1;
  std::shared_ptr<PageElementExtractor> elements;
  std::function<Made(const TextBlockPart&)> text;
  ElementStep raster;
  ElementStep vector;
  std::function<Made(const ElementGroup&)> complex;
  std::function<Made(const PageTable&)> table;
  ElementStep shading;

  std::multimap<int, Made> ExtractObjects(PageData& data) const {
    std::multimap<int, Made> objects;
    if (!elements) return objects;
    elements->ExtractPage(data);
    const ExtractedElements& result = elements->GetResult();
    const auto add = [&](int index, Made made) {
      if (made) objects.emplace(index, std::move(made));
    };
    if (text) {
      for (const TextBlockEntry& entry : data.textBlocks) {
        for (const TextBlockPart& part : SplitTextBlockByPaintOrder(result.phrases, entry)) {
          add(part.paintIndex, text(part));
        }
      }
    }
    const auto each = [&](const ElementMap& map, const ElementStep& step) {
      if (!step) return;
      for (const auto& [index, element] : map) add(index, step(*element));
    };
    each(result.rasterImages, raster);
    each(result.vectorImages, vector);
    each(result.shadings, shading);
    if (complex) {
      for (const auto& [index, group] : result.complexGroups) add(index, complex(group));
    }
    if (table) {
      for (const auto& [index, found] : result.tables) add(index, table(*found));
    }
    return objects;
  }
};

}  // namespace Converter::Preprocessing

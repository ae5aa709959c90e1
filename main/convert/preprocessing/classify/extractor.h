#pragma once
// The page object builder of the structured converters: the page element extractor sorts a page,
// one step per kind makes the converter's objects, and the objects come out in paint order, one
// per paint index (the first made under an index stays: text, then tables, raster images, complex
// groups, vector graphics and shadings). A step that is not set, or yields nothing, adds nothing.

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "core/analysis/tables/page_tables.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/preprocessing/classify/page_element_extractor.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/preprocessing/text/text_block_parts.h"

namespace Converter::Preprocessing {

template <class Object>
class Extractor {
 public:
  using Made = std::shared_ptr<Object>;
  using TextStep = std::function<Made(const TextBlockPart&, const Math::Matrix&, int rotation, const LinkRecords&)>;
  using ElementStep = std::function<Made(const Core::GraphicsObject&, const Math::Matrix&)>;
  using GroupStep = std::function<Made(const ElementGroup&, const Math::Matrix&)>;
  using TableStep = std::function<Made(Core::Item&, const Math::Matrix&, int rotation, const LinkRecords&)>;

  struct Steps {
    TextStep text;
    ElementStep raster;
    ElementStep vector;
    GroupStep complex;
    TableStep table;
    ElementStep shading;
  };

  Extractor(float unitScale, std::shared_ptr<PageElementExtractor> elements, Steps steps)
      : unitScale_(unitScale), elements_(std::move(elements)), steps_(std::move(steps)) {}

  float GetUnitScale() const { return unitScale_; }

  Math::Matrix BuildPageTransform(int rotation, const Math::Rectangle& cropBox, bool mirror, float zoom) const {
    return Preprocessing::BuildPageTransform(unitScale_, rotation, cropBox, mirror, zoom);
  }

  // `tables` are what the page's table detection found, keyed by paint index; `links` the page's
  // link records (CollectLinkAnnotations), none when null.
  std::vector<Made> ExtractPageObjects(PageData& data, const std::vector<Core::PageTableResult>& tables,
                                       const Math::Matrix& transform, int rotation,
                                       const LinkRecords& links = nullptr) const {
    if (!elements_) return {};
    elements_->ExtractPage(data);
    return BuildObjects(elements_->GetResult(), data.textBlocks, tables, transform, rotation, links);
  }

  std::vector<Made> BuildObjects(const ExtractedElements& result, const std::vector<TextBlockEntry>& textBlocks,
                                 const std::vector<Core::PageTableResult>& tables, const Math::Matrix& transform,
                                 int rotation, LinkRecords links = nullptr) const {
    std::map<int, Made> objects;
    const auto add = [&](int index, Made made) {
      if (made) objects.emplace(index, std::move(made));
    };
    if (!links) links = std::make_shared<std::vector<std::shared_ptr<LinkRecord>>>();
    if (steps_.text) {
      for (const TextBlockEntry& entry : textBlocks) {
        for (const TextBlockPart& part : SplitTextBlockByPaintOrder(result.phrases, entry)) {
          add(part.paintIndex, steps_.text(part, transform, rotation, links));
        }
      }
    }
    if (steps_.table) {
      for (const Core::PageTableResult& found : tables) {
        if (found.item) add(PaintIndexOf(result, found), steps_.table(*found.item, transform, rotation, links));
      }
    }
    const auto each = [&](const ElementMap& map, const ElementStep& step) {
      if (!step) return;
      for (const auto& [index, element] : map) add(index, step(*element, transform));
    };
    each(result.rasterImages, steps_.raster);
    if (steps_.complex) {
      for (const auto& [index, group] : result.complexGroups) add(index, steps_.complex(group, transform));
    }
    each(result.vectorImages, steps_.vector);
    each(result.shadings, steps_.shading);
    std::vector<Made> list;
    list.reserve(objects.size());
    for (auto& [index, made] : objects) list.push_back(std::move(made));
    return list;
  }

 private:
  // Where a found table stands in the paint order: the paint index of its key drawing, as the
  // page's extraction met it; the detection's own key (another count) only for a table the
  // extraction did not meet. With the detection's key a table could take a text part's index
  // and be dropped.
  static int PaintIndexOf(const ExtractedElements& result, const Core::PageTableResult& found) {
    for (const auto& [index, table] : result.tables)
      if (table && table->item == found.item) return index;
    return found.key;
  }

  float unitScale_;
  std::shared_ptr<PageElementExtractor> elements_;
  Steps steps_;
};

}  // namespace Converter::Preprocessing

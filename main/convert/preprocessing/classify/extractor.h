#pragma once
// The page object builder of the structured converters: the page element extractor sorts a page,
// the step a converter registers for each kind it writes makes its objects, and the objects come
// out in paint order, one per paint index (the first kind of ElementKind's order made under an
// index keeps it). A kind without a step, or a step that yields nothing, adds nothing.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "core/analysis/tables/page_tables.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/preprocessing/classify/extracted_elements.h"
#include "main/convert/preprocessing/classify/page_element_extractor.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/preprocessing/text/text_block_parts.h"

namespace Converter::Preprocessing {

template <class Object>
class Extractor {
 public:
  using Made = std::shared_ptr<Object>;
  using TextStep = std::function<Made(const TextBlockPart&, const Math::Matrix&, int rotation, const LinkRecords&)>;
  using TableStep = std::function<Made(Core::Item&, const Math::Matrix&, int rotation, const LinkRecords&)>;
  using ElementStep = std::function<Made(const Core::GraphicsObject&, const Math::Matrix&)>;
  using GroupStep = std::function<Made(const ElementGroup&, const Math::Matrix&)>;

  // The step of each kind, in ElementKind's order.
  using StepTable = std::tuple<TextStep, TableStep, ElementStep, GroupStep, ElementStep, ElementStep>;
  static_assert(std::tuple_size_v<StepTable> == kElementKindCount, "a step for each element kind");
  template <ElementKind kind>
  using StepOf = std::tuple_element_t<static_cast<std::size_t>(kind), StepTable>;

  // The kinds a converter writes, each with the step that makes its object.
  class Steps {
   public:
    template <ElementKind kind>
    void Register(StepOf<kind> step) {
      std::get<static_cast<std::size_t>(kind)>(table_) = std::move(step);
    }
    template <ElementKind kind>
    const StepOf<kind>& Get() const {
      return std::get<static_cast<std::size_t>(kind)>(table_);
    }

   private:
    StepTable table_;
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
    if (!links) links = std::make_shared<std::vector<std::shared_ptr<LinkRecord>>>();
    const Page page{result, textBlocks, tables, transform, rotation, links};
    std::map<int, Made> objects;
    // The kinds in ElementKind's order: an index already taken keeps its object.
    [&]<std::size_t... kinds>(std::index_sequence<kinds...>) {
      (Make<static_cast<ElementKind>(kinds)>(page, objects), ...);
    }
    (std::make_index_sequence<kElementKindCount>{});
    std::vector<Made> list;
    list.reserve(objects.size());
    for (auto& [index, made] : objects) list.push_back(std::move(made));
    return list;
  }

 private:
  // What one page's objects are made of.
  struct Page {
    const ExtractedElements& result;
    const std::vector<TextBlockEntry>& textBlocks;
    const std::vector<Core::PageTableResult>& tables;
    const Math::Matrix& transform;
    int rotation;
    const LinkRecords& links;
  };

  // The objects of one kind, each under its paint index unless that is taken.
  template <ElementKind kind>
  void Make(const Page& page, std::map<int, Made>& objects) const {
    const StepOf<kind>& step = steps_.template Get<kind>();
    if (!step) return;
    const auto add = [&](int index, Made made) {
      if (made) objects.emplace(index, std::move(made));
    };
    const ExtractedElements& result = page.result;
    if constexpr (kind == ElementKind::Text) {
      for (const TextBlockEntry& entry : page.textBlocks) {
        for (const TextBlockPart& part : SplitTextBlockByPaintOrder(result.phrases, entry)) {
          add(part.paintIndex, step(part, page.transform, page.rotation, page.links));
        }
      }
    } else if constexpr (kind == ElementKind::Table) {
      for (const Core::PageTableResult& found : page.tables) {
        if (found.item) add(PaintIndexOf(result, found), step(*found.item, page.transform, page.rotation, page.links));
      }
    } else if constexpr (kind == ElementKind::ComplexGroup) {
      for (const auto& [index, group] : result.complexGroups) add(index, step(group, page.transform));
    } else {
      for (const auto& [index, element] : SingleElementsOf<kind>(result)) add(index, step(*element, page.transform));
    }
  }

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

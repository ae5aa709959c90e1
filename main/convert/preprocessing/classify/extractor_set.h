#pragma once
// The extractors a converter runs on a page: the page element extractor sorts the page, then the
// step a converter registers for each kind it writes makes its objects (text parts, tables,
// pictures, complex groups, vector graphics, shadings). The objects come out keyed by paint
// index, the order a converter writes them in, every one kept; under one index they follow
// ElementKind's order. A kind without a step, or a step that yields nothing, adds nothing.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/extracted_elements.h"
#include "main/convert/preprocessing/classify/page_element_extractor.h"
#include "main/convert/preprocessing/text/text_block_parts.h"

namespace Converter::Preprocessing {

template <class Object>
struct ExtractorSet {
  using Made = std::shared_ptr<Object>;
  using TextStep = std::function<Made(const TextBlockPart&)>;
  using TableStep = std::function<Made(const PageTable&)>;
  using ElementStep = std::function<Made(const Core::GraphicsObject&)>;
  using GroupStep = std::function<Made(const ElementGroup&)>;

  // The step of each kind, in ElementKind's order.
  using StepTable = std::tuple<TextStep, TableStep, ElementStep, GroupStep, ElementStep, ElementStep>;
  static_assert(std::tuple_size_v<StepTable> == kElementKindCount, "a step for each element kind");
  template <ElementKind kind>
  using StepOf = std::tuple_element_t<static_cast<std::size_t>(kind), StepTable>;

  // Output units per point.
  float scale = 1;
  std::shared_ptr<PageElementExtractor> elements;

  template <ElementKind kind>
  void Register(StepOf<kind> step) {
    std::get<static_cast<std::size_t>(kind)>(steps_) = std::move(step);
  }

  std::multimap<int, Made> ExtractObjects(PageData& data) const {
    std::multimap<int, Made> objects;
    if (!elements) return objects;
    elements->ExtractPage(data);
    [&]<std::size_t... kinds>(std::index_sequence<kinds...>) {
      (Make<static_cast<ElementKind>(kinds)>(elements->GetResult(), data, objects), ...);
    }
    (std::make_index_sequence<kElementKindCount>{});
    return objects;
  }

 private:
  template <ElementKind kind>
  void Make(const ExtractedElements& result, const PageData& data, std::multimap<int, Made>& objects) const {
    const StepOf<kind>& step = std::get<static_cast<std::size_t>(kind)>(steps_);
    if (!step) return;
    const auto add = [&](int index, Made made) {
      if (made) objects.emplace(index, std::move(made));
    };
    if constexpr (kind == ElementKind::Text) {
      for (const TextBlockEntry& entry : data.textBlocks) {
        for (const TextBlockPart& part : SplitTextBlockByPaintOrder(result.phrases, entry))
          add(part.paintIndex, step(part));
      }
    } else if constexpr (kind == ElementKind::Table) {
      for (const auto& [index, found] : result.tables) add(index, step(*found));
    } else if constexpr (kind == ElementKind::ComplexGroup) {
      for (const auto& [index, group] : result.complexGroups) add(index, step(group));
    } else {
      for (const auto& [index, element] : SingleElementsOf<kind>(result)) add(index, step(*element));
    }
  }

  StepTable steps_;
};

}  // namespace Converter::Preprocessing

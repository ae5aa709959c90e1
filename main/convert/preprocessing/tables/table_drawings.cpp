#include "main/convert/preprocessing/tables/table_drawings.h"

#include <utility>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/page_element_list.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/page/page/page.h"

namespace Converter::Preprocessing {

std::vector<const Core::PageElement*> PageDrawings(Core::Page& page) {
  std::vector<const Core::PageElement*> drawings;
  Core::Page::ContentLock hold(page);
  std::vector<std::pair<const Core::PageElementSequence*, std::size_t>> stack{{&hold.GetContent(), 0}};
  while (!stack.empty()) {
    auto& [sequence, index] = stack.back();
    if (index == sequence->GetCount()) {
      stack.pop_back();
      continue;
    }
    const Core::PageElement* child = sequence->GetChild(index++);
    const auto kind = child->GetKind();
    if (kind == Core::EPEK_Sequence || kind == Core::EPEK_BMC || kind == Core::EPEK_BDC) {
      if (const auto* nested = dynamic_cast<const Core::PageElementSequence*>(child)) stack.push_back({nested, 0});
    } else if (kind == Core::EPEK_VectorImage) {
      drawings.push_back(child);
    }
  }
  return drawings;
}

std::vector<Core::ElementId> DrawingCopies(const Core::PageElementList& list) {
  std::vector<Core::ElementId> copies;
  const Core::PageElementSequence& listed = list.GetContent();
  for (std::size_t i = 0; i < listed.GetCount(); ++i) {
    const Core::PageElement* element = listed.GetChild(i);
    if (element->GetKind() == Core::EPEK_VectorImage) copies.push_back(Core::ElementIdOf(element));
  }
  return copies;
}

std::vector<std::shared_ptr<PageTable>> TableDrawings(const std::vector<Core::PageTableResult>& tables,
                                                      const std::vector<const Core::PageElement*>& drawings,
                                                      const std::vector<Core::ElementId>& copies) {
  std::vector<std::shared_ptr<PageTable>> found;
  if (drawings.size() != copies.size()) return found;
  for (const Core::PageTableResult& table : tables) {
    if (!table.item) continue;
    Core::ElementIds ids;
    table.item->CollectElementIds(ids, true);
    auto entry = std::make_shared<PageTable>();
    entry->item = table.item;
    for (std::size_t i = 0; i < copies.size(); ++i) {
      if (ids.count(copies[i]) == 0) continue;
      entry->elements.insert(drawings[i]);
      if (!entry->key) entry->key = drawings[i];
    }
    if (entry->key) found.push_back(std::move(entry));
  }
  return found;
}

}  // namespace Converter::Preprocessing

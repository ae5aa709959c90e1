#pragma once
// The page's own drawings behind the tables its analysis found. A converter writes a found table
// as a grid with the borders and fills of its cells, so the drawings it was found in are not
// written again as pictures.

#include <memory>
#include <vector>

#include "core/analysis/tables/element_id.h"
#include "core/analysis/tables/page_tables.h"
#include "main/convert/page_data.h"

namespace Core {
class Page;
class PageElement;
class PageElementList;
}  // namespace Core

namespace Converter::Preprocessing {

// The page's drawings in content order, as the table search's element list copies them.
std::vector<const Core::PageElement*> PageDrawings(Core::Page& page);

// The identities of the drawings in the table search's element list, in order: taken before the
// search splits or moves any of them, they are the `copies` that TableDrawings pairs.
std::vector<Core::ElementId> DrawingCopies(const Core::PageElementList& list);

// One record per table found, with the drawings it was found in; the first of them stands for it.
// `copies` are the search list's copies of `drawings`, in the same order; nothing when they differ.
std::vector<std::shared_ptr<PageTable>> TableDrawings(const std::vector<Core::PageTableResult>& tables,
                                                      const std::vector<const Core::PageElement*>& drawings,
                                                      const std::vector<Core::ElementId>& copies);

}  // namespace Converter::Preprocessing

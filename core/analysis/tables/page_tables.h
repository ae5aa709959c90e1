#pragma once
// Table detection on one page for a converter: the page's elements gathered into a flat list, its
// drawings searched for tables, and the page's text shared out between the cells of the tables
// found and the page's free text, as the converter's cell-text analyser allows. Text that ends in
// no cell is free text.
//
// A converter calls, in this order: CollectPageElements; makes its analyser and sets its angle to
// the page's rotation; AnalysePageTables; converts the page unless cancelled; ReleasePageElements
// (or lets the context go, which releases the same).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/base_cell_text_param_analyser.h"
#include "core/analysis/tables/item.h"
#include "core/analysis/tables/page_element_list.h"
#include "core/textmodel/text_block.h"

namespace Core {

class Page;

// A percentage of the step's work.
using PageTablesProgress = std::function<void(float)>;

// A table found, or an item nested in a cell of one, with its key: the ordinal of the wrapped
// drawing the item is anchored to (0 when none is).
struct PageTableResult {
  std::shared_ptr<Item> item;
  int key = 0;
};

struct PageTableContext {
  explicit PageTableContext(Page& page) : page(&page) {}

  Page* page;
  PageElementList elements;
  // The blocks that belong to no cell, in the order they were moved there.
  std::vector<TextBlock> freeText;
  std::vector<PageTableResult> tables;
  // Why the blocks made (free text and cell text) stop short of the page's text: the ceiling of
  // what one page's blocks may hold was reached (text_block_limit.h). Empty for most pages.
  std::string textLimit;
};

// Detection stops short of the table search on pages with more drawings or objects than these
// (maps, charts): the text is then all free text.
constexpr int kMaxTableDrawings = 1999;
constexpr std::size_t kMaxTableObjects = 3499;

// Fills the list with the page's elements, depth first under the page's content lock: sequences
// and marked content are entered, phrases skipped, drawings copied, other elements referred to.
void CollectPageElements(Page& page, PageElementList& list);

// The pipeline over the context's list, under the page's content lock. `created` receives the
// elements the walk makes that no sequence holds (the caller keeps them as long as it uses the
// tables). Every block it builds shares one page's budget; at its ceiling the blocks made stay and
// `textLimit` says so. Throws std::bad_alloc when memory runs out; the context and `created` then
// own everything made so far.
void AnalysePageTables(PageTableContext& context, std::vector<std::unique_ptr<PageElement>>& created,
                       const std::shared_ptr<const BaseCellTextParamAnalyser>& analyser,
                       const PageTablesProgress& progress = {});

// The page's text as blocks of its phrase groups (its forms' too) in the context's free text,
// under the page's content lock, without table detection; bounded as AnalysePageTables is.
void ExtractGroupedText(PageTableContext& context, const PageTablesProgress& progress = {});

// Empties the list (its copies go) and deletes the created elements.
void ReleasePageElements(PageElementList& list, std::vector<std::unique_ptr<PageElement>>& created);

}  // namespace Core

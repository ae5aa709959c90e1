#pragma once
// Table search over a whole page for the tests, the benchmarks and the fuzz target: the walk for
// table detection over the content, then the page's table search (layers of drawings, clusters of
// touching drawings, tables anchored). The walk edits the content (phrases split, drawings
// replaced by their pieces) and the search puts pieces back into it.

#include <memory>
#include <vector>

#include "core/analysis/tables/find_tables.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element_sequence.h"

namespace KeloTest {

struct PageTableSearch {
  std::vector<Core::PhraseGroupMap> maps;
  std::vector<std::shared_ptr<Core::ElementWrapper>> wrappers;
  // Line parts of filled drawings, which no sequence holds: kept alive with the wrappers.
  std::vector<std::unique_ptr<Core::PageElement>> created;
  std::vector<std::shared_ptr<Core::Table>> tables;
  int vectorWrappers = 0;
};

inline void SearchPageTables(Core::PageElementSequence& content, PageTableSearch& search) {
  Core::ObjectsForTableExtractor(search.maps, search.wrappers, search.created, search.vectorWrappers)
      .VisitSequence(content);
  Core::FindTables(search.wrappers, search.tables, content, search.maps);
}

}  // namespace KeloTest

#include "bench/tables_report.h"

#include <memory>
#include <vector>

#include "bench/json_text.h"
#include "core/analysis/tables/table_tree_dump.h"
#include "testing/page_table_search.h"

namespace KeloBench {

std::string TablesJson(Core::PageElementSequence& content) {
  KeloTest::PageTableSearch search;
  KeloTest::SearchPageTables(content, search);
  const auto& tables = search.tables;
  std::string out = "\"tables\": [";
  for (std::size_t i = 0; i < tables.size(); ++i) {
    out += (i ? ", " : "") + Quoted(Common::Utf8ToWide(Core::DumpTableTree(*tables[i])));
  }
  return out + "]";
}

}  // namespace KeloBench

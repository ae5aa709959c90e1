#include "bench/tables_report.h"

#include <memory>
#include <vector>

#include "bench/json_text.h"
#include "core/analysis/tables/find_tables_in_cluster.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/table_tree_dump.h"
#include "core/content/elements/page_element_sequence.h"

namespace KeloBench {

std::string TablesJson(Core::PageElementSequence& content) {
  std::vector<Core::PhraseGroupMap> maps;
  std::vector<std::shared_ptr<Core::ElementWrapper>> wrappers;
  std::vector<std::unique_ptr<Core::PageElement>> created;
  int vectorWrappers = 0;
  Core::ObjectsForTableExtractor(maps, wrappers, created, vectorWrappers).VisitSequence(content);
  Core::VectorImageCluster cluster;
  for (const auto& wrapper : wrappers) {
    if (auto drawing = std::dynamic_pointer_cast<Core::VectorImageWrapper>(wrapper)) cluster.insert(drawing);
  }
  std::vector<std::shared_ptr<Core::Table>> tables;
  Core::FindTablesInCluster(cluster, tables, content, maps);
  std::string out = "\"tables\": [";
  for (std::size_t i = 0; i < tables.size(); ++i) {
    out += (i ? ", " : "") + Quoted(Common::Utf8ToWide(Core::DumpTableTree(*tables[i])));
  }
  return out + "]";
}

}  // namespace KeloBench

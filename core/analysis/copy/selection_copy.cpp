/*
 * Connects the copy interface to the RTF and table writers. For a table, the selection is
 * collected and its items get their columns in place; the plain text and the RTF are then built
 * from the same groups, so both share one layout.
 */
#include "core/analysis/copy/selection_copy.h"

#include "core/analysis/copy/rtf_builder.h"
#include "core/analysis/copy/selected_text_table.h"
#include "core/text/text_position.h"

namespace Core {

std::string SelectionCopy::WriteRTF(const std::vector<CopiedRun>& runs, const Symbol& start, const Symbol& end) const {
  // front() and back() need an element; null phrases still give a document with empty tables.
  if (runs.empty()) return RTFBuilder(nullptr, nullptr, start, end).BuildRTF(runs);
  return RTFBuilder(runs.front().phrase, runs.back().phrase, start, end).BuildRTF(runs);
}

void SelectionCopy::CopyAsTable(const std::vector<Range>& ranges, std::wstring& text, std::string& rtf) const {
  std::vector<SelectedTextPageGroup> groups;
  Symbol start;
  Symbol end;
  CollectSelectionItems(ranges, groups, start, end);
  const TableColumns columns = AssignColumns(groups);
  // Both are made before either is handed back: a failed measurement changes neither.
  std::wstring plain = BuildPlainTextTable(groups, columns.first, start, end, columns.count);
  RTFBuilder builder(groups, columns.first, columns.last, start, end, columns.count);
  std::string table = builder.BuildTableRTF(provider_);
  text = std::move(plain);
  rtf = std::move(table);
}

}  // namespace Core

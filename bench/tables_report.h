#pragma once
// What kelo-bench prints of a page's tables (analyse --tables): each table found among the page's
// drawings, as the table model's dump.

#include <string>

namespace Core {
class PageElementSequence;
}

namespace KeloBench {

// "tables": ["<dump>", ...]. Walks the content as table detection does (which splits its phrases
// and replaces drawings by their pieces) and runs the page's table search over what it wrapped.
std::string TablesJson(Core::PageElementSequence& content);

}  // namespace KeloBench

#pragma once
// print FILE --out OUT.pdf|OUT.ps [--pages A-B] [--dpi D]: every page (or pages A to B) drawn
// through the print target on one printer device writing PDF or PostScript.
#include <string>
#include <vector>

namespace KeloBench {

int Print(const std::vector<std::string>& args);

}  // namespace KeloBench

#pragma once
// compare A B --out OUT.pdf [--pages A1-A2,B1-B2]: the comparison job of the compare command run
// on two files, its result saved to OUT.pdf.
#include <string>
#include <vector>

namespace KeloBench {

int Compare(const std::vector<std::string>& args);

}  // namespace KeloBench

#pragma once
// Running a Named action: the page its name goes to. NextPage and PrevPage stop at the last and
// the first page.

#include <optional>
#include <string_view>

namespace Core {

// Pages count from 0. Empty for a name that goes nowhere (PrintSelf, unknown names, the empty
// name) and for a document without pages.
std::optional<int> NamedActionPage(std::string_view name, int currentPage, int pageCount);

}  // namespace Core

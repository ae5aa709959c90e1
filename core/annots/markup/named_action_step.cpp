/*
 * Works out a target page from an action name, matched by case.
 */
#include "core/annots/markup/named_action_step.h"

#include <algorithm>

namespace Core {

std::optional<int> NamedActionPage(std::string_view name, int currentPage, int pageCount) {
  // Also guards the clamps, whose upper bound must not be below 0. With 5 pages, NextPage on page
  // 4 gives clamp(5, 0, 4) = 4.
  if (pageCount <= 0) return std::nullopt;
  const int last = pageCount - 1;
  if (name == "NextPage") return std::clamp(currentPage + 1, 0, last);
  if (name == "PrevPage") return std::clamp(currentPage - 1, 0, last);
  if (name == "FirstPage") return 0;
  if (name == "LastPage") return last;
  return std::nullopt;
}

}  // namespace Core

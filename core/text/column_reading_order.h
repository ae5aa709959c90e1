#pragma once
// The order a reader takes the text blocks of a page in: where a gutter (a vertical strip that no
// block crosses) parts blocks that stand side by side, the whole left column comes before the
// column to its right; rows that a horizontal gap parts (a title over two columns) come top to
// bottom, and rows sharing a gutter are read as one set of columns. Blocks that no gap parts keep
// the order given.

#include <cstddef>
#include <vector>

#include "common/math/rectangle.h"

namespace Core {

// `boxes` are the blocks' page-space bounds, bottom-up, in the given order; the answer is that
// order rearranged: a permutation of their indices.
std::vector<std::size_t> ColumnReadingOrder(const std::vector<Math::Rectangle>& boxes);

}  // namespace Core

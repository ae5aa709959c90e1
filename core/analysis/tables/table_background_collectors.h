#pragma once
// The background candidates one wrapped drawing contributes while its cluster is searched for
// tables: its wide stroked lines in the stroke colour, its filled rectangles and the whole area it
// fills in the fill colour (never for a pattern fill). Each goes to the front of the deque.

#include "core/analysis/tables/table_background.h"

namespace Core {

class VectorImageWrapper;

void CollectRectBackgrounds(const VectorImageWrapper& wrapper, TableBackgrounds& backgrounds);
void CollectFillBackground(const VectorImageWrapper& wrapper, TableBackgrounds& backgrounds);

}  // namespace Core

#pragma once
// A table tree as text, one line per item, each indented by two spaces per level: its kind, its
// rectangle (left,bottom,right,top in hundredths), and for a cell its border sides (left, top,
// right, bottom: "-" when hidden, else RRGGBB@width), its background colour and the text of each
// block ("|" between blocks, "/" between paragraphs). Items nested in a cell follow it, marked
// "nested". No identifiers or ordinals: what a reader of the page can check.
//
//   table 10,100,210,200
//     row 10,150,210,200
//       cell 10,150,110,200 border 000000@1 000000@1 - - background ffff00 text "Total"

#include <string>

#include "core/analysis/tables/item.h"

namespace Core {

std::string DumpTableTree(const Item& item);

}  // namespace Core

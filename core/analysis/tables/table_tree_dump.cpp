#include "core/analysis/tables/table_tree_dump.h"

#include <cmath>
#include <cstdio>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/table.h"

namespace Core {

namespace {

// Hundredths, written the shortest way.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", std::round(value * 100.0f) / 100.0f + 0.0f);
  return text;
}

std::string Box(const Math::Rectangle& r) {
  return Number(r.left) + "," + Number(r.bottom) + "," + Number(r.right) + "," + Number(r.top);
}

const char* KindOf(const Item& item) {
  if (dynamic_cast<const Table*>(&item)) return "table";
  if (dynamic_cast<const Row*>(&item)) return "row";
  if (dynamic_cast<const Column*>(&item)) return "column";
  if (dynamic_cast<const Cell*>(&item)) return "cell";
  return "item";
}

std::string Hex(unsigned colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%06x", colour & 0xffffffu);
  return text;
}

std::string BlockText(const TextBlock& block) {
  std::string text = Common::WideToUtf8(block.GetText());
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      out += " / ";
      ++i;
    } else {
      out += text[i];
    }
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '/')) out.pop_back();
  return out;
}

std::string CellDetails(const Cell& cell) {
  std::string out;
  if (const auto border = cell.GetBorder()) {
    out += " border";
    for (int side = 0; side < 4; ++side) {
      out += border->IsVisible(side)
                 ? " " + Hex(static_cast<unsigned>(border->GetColour(side))) + "@" + Number(border->GetWidth(side))
                 : " -";
    }
  }
  if (cell.GetBackground().present) out += " background " + Hex(cell.GetBackground().colour);
  if (!cell.GetTextBlocks().empty()) {
    out += " text \"";
    for (std::size_t i = 0; i < cell.GetTextBlocks().size(); ++i) {
      out += (i == 0 ? "" : "|") + BlockText(cell.GetTextBlocks()[i]);
    }
    out += "\"";
  }
  return out;
}

void Dump(const Item& item, int depth, const char* mark, std::string& out) {
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + mark + KindOf(item) + " " + Box(item.GetRect());
  const auto* cell = dynamic_cast<const Cell*>(&item);
  if (cell) out += CellDetails(*cell);
  out += "\n";
  for (const auto& child : item.GetChildren()) Dump(*child, depth + 1, "", out);
  if (cell) {
    for (const auto& nested : cell->GetNested()) Dump(*nested, depth + 1, "nested ", out);
  }
}

}  // namespace

std::string DumpTableTree(const Item& item) {
  std::string out;
  Dump(item, 0, "", out);
  return out;
}

}  // namespace Core

#pragma once
// The built-in table of named paper sizes (119 entries, fixed at compile time) and its look-ups.
// Sizes are stored in millimetres; from identifier 6 on an identifier is the printer driver's code
// of the same paper. Names are matched exactly: letter case and trailing spaces count.

#include <span>
#include <string>
#include <string_view>

namespace Core {

// Unit codes of the look-ups.
namespace PaperUnit {
inline constexpr int Points = 0, Inches = 1, Millimetres = 2;
}

struct PaperSize {
  int id = -1;  // -1 in the record of an absent entry
  float width = 0;  // millimetres
  float height = 0;
  std::wstring name;
};

struct PaperDimensions {
  float width = 0;
  float height = 0;
  bool operator==(const PaperDimensions&) const = default;
};

// Every entry in table order; an entry's identifier is its index.
std::span<const PaperSize> PaperSizes();

// The size in the unit: points rounded to whole numbers, inches to two decimals, millimetres as
// stored; (0, 0) for an identifier not in the table or an unknown unit code.
PaperDimensions GetPaperSize(int id, int unit);
// A copy of the entry; when absent, id -1, size 0 x 0 and an empty name.
PaperSize FindPaperSize(int id);
inline PaperSize FindPaperSizeById(int id) { return FindPaperSize(id); }
// The first entry whose name equals `name` exactly; the absent record otherwise.
PaperSize FindPaperSizeByName(std::wstring_view name);
// "595.27 x 841.88 pt", "8.5\" x 11\"" or "210 x 297 mm"; empty for an absent identifier or an
// unknown unit code.
std::wstring FormatPaperSize(int id, int unit);

}  // namespace Core

/*
 * Gives table cells their class names and writes the rules for them. GetStyleName reduces a cell
 * to its background and borders and looks for an equal style before adding a new one. The sheet is
 * built from the styles gathered so far, so it has to be written after the last cell has asked for
 * its name.
 */
#include "main/convert/html/style_manager.h"

#include <cstdio>
#include <locale>
#include <sstream>

#include "main/convert/html/html_file.h"

namespace Converter::HtmlConverter {

namespace {

// Same order as Style::borders, since one index is used for both.
constexpr const wchar_t* kSideWords[4] = {L"left", L"top", L"right", L"bottom"};

bool SameSide(const Preprocessing::CellSide& a, const Preprocessing::CellSide& b) {
  if ((a.present != 0) != (b.present != 0)) return false;
  // The colour of an absent side has no effect and is ignored.
  if (a.present && a.colour != b.colour) return false;
  return a.width == b.width;
}

}  // namespace

bool Style::operator==(const Style& other) const {
  if (hasBackground != other.hasBackground) return false;
  if (hasBackground && backgroundColour != other.backgroundColour) return false;
  for (std::size_t side = 0; side < borders.size(); ++side) {
    if (!SameSide(borders[side], other.borders[side])) return false;
  }
  return true;
}

Style StyleManager::MakeStyle(const Cell& cell) const {
  Style style;
  style.hasBackground = cell.hasBackground != 0;
  style.backgroundColour = cell.backgroundColour;
  style.borders = cell.borders;
  return style;
}

// A linear search in order of first use: cells styled A, B, A get BorderStyle0, BorderStyle1 and
// BorderStyle0 again.
std::wstring StyleManager::GetStyleName(const Cell& cell) {
  Style style = MakeStyle(cell);
  for (const Style& known : styles_) {
    if (known == style) return known.name;
  }
  style.name = GetNamePrefix() + std::to_wstring(counter_++);
  styles_.push_back(style);
  return style.name;
}

std::wstring StyleManager::ColorToString(std::int32_t colour) {
  // Room for "#", six digits and the terminating null.
  wchar_t text[8];
  // The mask keeps negative values to six digits: -1 gives #ffffff, and 255 gives #0000ff.
  std::swprintf(text, 8, L"#%06x", static_cast<unsigned>(colour) & 0xFFFFFFu);
  return text;
}

std::wstring StyleManager::WriteRule(const Style& style) {
  std::wostringstream out;
  // CSS needs a point as decimal separator, whatever the global locale is.
  out.imbue(std::locale::classic());
  out.setf(std::ios::fixed, std::ios::floatfield);
  // Four decimals keep thin rules apart from zero: a width of 1/66 is written as 0.0152in, and a
  // width of 0 is raised to 0.0100in.
  out.precision(4);
  out << L"td." << style.name << L"{\r\n";
  for (std::size_t side = 0; side < 4; ++side) {
    const Preprocessing::CellSide& border = style.borders[side];
    if (!border.present) continue;
    // The thinnest rule a browser still draws.
    const float width = border.width > 0.01f ? border.width : 0.01f;
    out << L"border-" << kSideWords[side] << L": " << width << L"in solid " << ColorToString(border.colour) << L";\r\n";
  }
  if (style.hasBackground) out << L"background-color: " << ColorToString(style.backgroundColour) << L";\r\n";
  out << L"}\r\n";
  return out.str();
}

std::wstring StyleManager::GetStyleSheet() const {
  std::wstring text = L"table {border-collapse: collapse;}\r\ntable td {padding: 0px}\r\n";
  for (const Style& style : styles_) text += WriteRule(style);
  return text;
}

void StyleManager::WriteStyleSheet(const std::filesystem::path& folder) const {
  WriteHtmlFile(folder / "style.css", GetStyleSheet());
}

}  // namespace Converter::HtmlConverter

#pragma once
// The cell styles of a whole HTML conversion and the style sheet that defines them: every table
// cell names a class, equal styles share one, and names run BorderStyle0, BorderStyle1, ... in
// order of first use, never repeating. Written once, as style.css, at the end of a kept
// conversion.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "main/convert/preprocessing/tables/cell.h"

namespace Converter::HtmlConverter {

class TableObject;
class TextObject;
using Cell = Preprocessing::Cell<TableObject, TextObject>;

struct Style {
  bool hasBackground = false;
  std::int32_t backgroundColour = 0;
  // Left, top, right, bottom; widths in inches.
  std::array<Preprocessing::CellSide, 4> borders{};
  std::wstring name;

  // Backgrounds and borders compared by presence and colour, every width always (also of an
  // absent border); names are not compared.
  bool operator==(const Style& other) const;
};

class StyleManager {
 public:
  virtual ~StyleManager() = default;

  virtual Style MakeStyle(const Cell& cell) const;
  virtual std::wstring GetNamePrefix() const { return L"BorderStyle"; }

  std::wstring GetStyleName(const Cell& cell);
  // style.css in the folder; a failure leaves no style.css and is not reported.
  virtual void WriteStyleSheet(const std::filesystem::path& folder) const;
  // The whole style sheet's text.
  std::wstring GetStyleSheet() const;

  static std::wstring WriteRule(const Style& style);
  // "#" and the low 24 bits as six lower-case hexadecimal digits.
  static std::wstring ColorToString(std::int32_t colour);

  const std::vector<Style>& GetStyles() const { return styles_; }

 private:
  int counter_ = 0;
  std::vector<Style> styles_;
};

}  // namespace Converter::HtmlConverter

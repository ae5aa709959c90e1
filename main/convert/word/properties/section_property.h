#pragma once
// Writes the section markup of the body ("w:sectPr"): the section type, the page size, the
// margins and newspaper columns, from values in centimetres. A section runs from InsertSection
// to its break; only the page size carries over to the next section.

#include <ostream>
#include <utility>
#include <vector>

#include "main/convert/word/properties/property.h"

namespace Converter::WordConverter {

class SectionProperty {
 public:
  // The height of the paragraph that carries a section break, in points.
  static constexpr float kBreakHeight = 1.0f;

  SectionProperty(std::wostream& out, const Property& dialect);

  // Each side is held to 0.26..55.87 cm, what a page may measure.
  void SetPageSize(float width, float height);
  // Centimetres, read back from twips.
  std::pair<float, float> GetPageSize() const;
  void SetLeftMargin(float cm);
  void SetTopMargin(float cm);
  // 0.01 cm less, so that a column that reaches the page's edge still fits.
  void SetRightMargin(float cm);
  void SetBottomMargin(float cm);
  // Ignored below 1; otherwise that many columns without widths.
  void SetColumnCount(int count);
  // 0.01 cm more than given; ignored for a column that does not exist.
  void SetColumnWidth(int index, float cm);
  void SetColumnSpace(int index, float cm);

  void InsertSection();
  // A paragraph that ends the section; the next one starts on a new page or continues.
  // Ends the section with a paragraph of its own, kBreakHeight points high.
  void InsertSectionBreak(bool newPage);
  // The document's final section properties.
  void InsertLastSectionBreakInDocument(bool newPage);

 private:
  struct Column {
    float width = 0;
    float space = 0;
    bool hasWidth = false;
    bool hasSpace = false;
  };
  enum Margin { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };

  void FormatSectionProperties(std::wostream& out) const;
  void SetMargin(Margin margin, float cm);

  Property dialect_;
  bool newPage_ = false;
  float pageWidth_ = 0;
  float pageHeight_ = 0;
  float margins_[4] = {0, 0, 0, 0};
  bool hasMargin_[4] = {false, false, false, false};
  int columnCount_ = 0;
  std::vector<Column> columns_;
  bool hasType_ = false;
  bool hasPageSize_ = false;
  bool hasColumns_ = false;
  std::wostream* out_;
};

}  // namespace Converter::WordConverter

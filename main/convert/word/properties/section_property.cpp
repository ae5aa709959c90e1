#include "main/convert/word/properties/section_property.h"

#include <algorithm>
#include <ios>

#include "main/convert/output_units.h"
#include "main/convert/word/properties/paragraph_property.h"
#include "main/convert/word/properties/whole_number.h"

namespace Converter::WordConverter {

namespace {

constexpr float kSmallestPageSide = 0.26f;
constexpr float kLargestPageSide = 55.87f;

}  // namespace

SectionProperty::SectionProperty(std::wostream& out, const Property& dialect) : dialect_(dialect), out_(&out) {
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(3);
}

void SectionProperty::SetPageSize(float width, float height) {
  pageWidth_ = CentimetresToTwips(std::clamp(width, kSmallestPageSide, kLargestPageSide));
  pageHeight_ = CentimetresToTwips(std::clamp(height, kSmallestPageSide, kLargestPageSide));
  hasPageSize_ = true;
}

std::pair<float, float> SectionProperty::GetPageSize() const {
  return {TwipsToCentimetres(pageWidth_), TwipsToCentimetres(pageHeight_)};
}

void SectionProperty::SetMargin(Margin margin, float cm) {
  margins_[margin] = CentimetresToTwips(cm);
  hasMargin_[margin] = true;
}

void SectionProperty::SetLeftMargin(float cm) { SetMargin(kLeft, std::max(cm, 0.0f)); }
void SectionProperty::SetTopMargin(float cm) { SetMargin(kTop, std::max(cm, 0.0f)); }
void SectionProperty::SetBottomMargin(float cm) { SetMargin(kBottom, std::max(cm, 0.0f)); }

void SectionProperty::SetRightMargin(float cm) {
  const float x = cm - 0.01f;
  SetMargin(kRight, x > 0 ? x : 0.0f);
}

void SectionProperty::SetColumnCount(int count) {
  if (count < 1) return;
  columns_.assign(static_cast<std::size_t>(count), Column());
  columnCount_ = count;
  hasColumns_ = true;
}

void SectionProperty::SetColumnWidth(int index, float cm) {
  if (index < 0 || index >= columnCount_) return;
  columns_[static_cast<std::size_t>(index)].width = CentimetresToTwips(cm + 0.01f);
  columns_[static_cast<std::size_t>(index)].hasWidth = true;
}

void SectionProperty::SetColumnSpace(int index, float cm) {
  if (index < 0 || index >= columnCount_) return;
  columns_[static_cast<std::size_t>(index)].space = CentimetresToTwips(cm);
  columns_[static_cast<std::size_t>(index)].hasSpace = true;
}

void SectionProperty::FormatSectionProperties(std::wostream& out) const {
  if (hasType_) out << L"<w:type w:val=\"" << (newPage_ ? dialect_.NextPageType() : L"continuous") << L"\"/>\n";
  if (hasPageSize_) {
    out << L"<w:pgSz w:w=\"" << WholeNumber(pageWidth_) << L"\" w:h=\"" << WholeNumber(pageHeight_) << L"\"/>\n";
  }
  if (std::find(std::begin(hasMargin_), std::end(hasMargin_), true) != std::end(hasMargin_)) {
    static const wchar_t* const kNames[4] = {L"w:left", L"w:top", L"w:right", L"w:bottom"};
    out << L"<w:pgMar ";
    for (int i = 0; i < 4; ++i) {
      if (hasMargin_[i]) out << kNames[i] << L"=\"" << WholeNumber(margins_[i]) << L"\" ";
    }
    out << L"/>\n";
  }
  if (hasColumns_) {
    out << L"<w:cols w:num=\"" << columnCount_ << L"\" w:equalWidth=\"off\">\n";
    for (const Column& column : columns_) {
      if (!column.hasWidth && !column.hasSpace) continue;
      out << L"<w:col";
      if (column.hasWidth) out << L" w:w=\"" << WholeNumber(column.width) << L"\"";
      if (column.hasSpace) out << L" w:space=\"" << WholeNumber(column.space) << L"\"";
      out << L"/>\n";
    }
    out << L"</w:cols>\n";
  }
}

void SectionProperty::InsertSection() {
  hasType_ = false;
  hasPageSize_ = false;
  hasColumns_ = false;
  std::fill(std::begin(hasMargin_), std::end(hasMargin_), false);
  columns_.clear();
  columnCount_ = 0;
  SetMargin(kBottom, 0);
  // The section needs no wrapper of its own in the body: its properties close it.
}

void SectionProperty::InsertSectionBreak(bool newPage) {
  newPage_ = newPage;
  hasType_ = true;
  hasPageSize_ = true;
  try {
    // The paragraph that carries the section is as low as a paragraph can be; the rows above it
    // leave room for it.
    ParagraphProperty carrier(*out_, dialect_);
    carrier.SetLineSpacing(kBreakHeight);
    carrier.SetLineRule(L"exact");
    *out_ << L"<w:p>\n<w:pPr>\n";
    carrier.FormatParagraphProperties(*out_);
    *out_ << L"<w:sectPr>\n";
    FormatSectionProperties(*out_);
    *out_ << L"</w:sectPr>\n</w:pPr>\n</w:p>\n";
  } catch (const std::ios_base::failure&) {}
}

void SectionProperty::InsertLastSectionBreakInDocument(bool newPage) {
  newPage_ = newPage;
  hasType_ = true;
  hasPageSize_ = true;
  try {
    *out_ << L"<w:sectPr>\n";
    FormatSectionProperties(*out_);
    *out_ << L"</w:sectPr>\n";
  } catch (const std::ios_base::failure&) {}
}

}  // namespace Converter::WordConverter

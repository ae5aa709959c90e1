#include "main/convert/word/properties/paragraph_property.h"

#include <ios>
#include <locale>

#include "common/math/round_to_decimals.h"
#include "main/convert/output_units.h"
#include "main/convert/word/properties/whole_number.h"

namespace Converter::WordConverter {

namespace {

float Round3(float value) { return static_cast<float>(Common::RoundToDecimals(value, 3)); }

void UseWriterNumberFormat(std::wostream& out) {
  out.setf(std::ios::fixed, std::ios::floatfield);
  out.precision(3);
}

}  // namespace

ParagraphProperty::ParagraphProperty(std::wostream& out, const Property& dialect)
    : RunProperty(Detail::RunBuffer::runs, dialect), paragraphs_(&out) {
  UseWriterNumberFormat(out);
  UseWriterNumberFormat(Detail::RunBuffer::runs);
  Detail::RunBuffer::runs.imbue(std::locale::classic());
}

void ParagraphProperty::Reset(bool columnBreakFirst) {
  Detail::RunBuffer::runs.str(std::wstring());
  Detail::RunBuffer::runs.clear();
  columnBreakFirst_ = columnBreakFirst;
  tabsWritten_ = 0;
  tabStopsAdded_ = 0;
  tabStops_.clear();
  present_ = 0;
  // Every paragraph states its spacing, or the reader's defaults would move the lines.
  spaceBefore_ = 0;
  spaceAfter_ = 0;
  present_ |= kBefore | kAfter;
  leadingPosition_ = true;
}

void ParagraphProperty::SetSpacingBefore(float cm) {
  spaceBefore_ = CentimetresToTwips(cm);
  present_ |= kBefore;
}

void ParagraphProperty::SetSpacingAfter(float cm) {
  spaceAfter_ = CentimetresToTwips(cm);
  present_ |= kAfter;
}

void ParagraphProperty::SetLineSpacing(float points) {
  line_ = PointsToTwips(points);
  present_ |= kLine;
}

void ParagraphProperty::SetLineRule(const std::wstring& rule) {
  lineRule_ = rule;
  present_ |= kRule;
}

void ParagraphProperty::SetLeftIndent(float cm) {
  leftIndent_ = CentimetresToTwips(cm);
  present_ |= kLeftIndent;
}

void ParagraphProperty::SetRightIndent(float cm) {
  rightIndent_ = CentimetresToTwips(cm);
  present_ |= kRightIndent;
}

float ParagraphProperty::GetLeftIndent() const { return Has(kLeftIndent) ? TwipsToCentimetres(leftIndent_) : 0.0f; }

void ParagraphProperty::SetJustification(int kind) {
  justification_ = kind;
  present_ |= kJustification;
}

void ParagraphProperty::SetTextAlignment(int kind) {
  textAlignment_ = kind;
  present_ |= kTextAlignment;
}

void ParagraphProperty::AddTabStop(float cm) {
  const float x = Round3(cm);
  if (x < 0.01f || tabStopsAdded_ >= kTabLimit) return;
  ++tabStopsAdded_;
  tabStops_.insert(x);
}

int ParagraphProperty::CountTabStopsTo(float target, float current) const {
  target = Round3(target);
  current = Round3(current);
  if (target < 0.01f || current >= target) return 0;
  int count = 0;
  for (const float stop : tabStops_) {
    if (stop == target) return count + 1;
    if (stop > target) break;
    // A stop within 0.02 cm of the pen is where the pen already stands.
    if (stop > current + 0.02f) ++count;
  }
  return count;
}

float ParagraphProperty::InsertTabsTo(float target, float current) {
  const int count = CountTabStopsTo(target, current);
  if (count == 0 || tabsWritten_ > kTabLimit - 1) return current;
  tabsWritten_ += count;
  try {
    *out_ << L"<w:r>\n";
    for (int i = 0; i < count; ++i) *out_ << L"<w:tab/>\n";
    *out_ << L"<w:t></w:t>\n</w:r>\n";
  } catch (const std::ios_base::failure&) {}
  leadingPosition_ = true;
  return target;
}

void ParagraphProperty::ResetTabCounters() {
  tabsWritten_ = 0;
  tabStopsAdded_ = 0;
}

void ParagraphProperty::InsertText(const std::wstring& text) {
  // Version 14 wants a run of its own before a link that opens a paragraph.
  if (leadingPosition_ && HasLinks() && wordVersion == 14) InsertSimpleText(L" ");
  RunProperty::InsertText(text);
  leadingPosition_ = false;
}

void ParagraphProperty::InsertLineBreak() {
  try {
    *out_ << L"<w:r>\n<w:br />\n</w:r>\n";
  } catch (const std::ios_base::failure&) {}
}

void ParagraphProperty::InsertColumnBreak() {
  try {
    *paragraphs_ << L"<w:r>\n<w:br w:type=\"column\"/>\n</w:r>\n";
  } catch (const std::ios_base::failure&) {}
}

void ParagraphProperty::FormatParagraphProperties(std::wostream& out) const {
  // In the order the schema gives the paragraph properties.
  if (!tabStops_.empty()) {
    out << L"<w:tabs>\n";
    for (const float stop : tabStops_) {
      out << L"<w:tab  w:val=\"left\" w:pos=\"" << WholeNumber(CentimetresToTwips(stop)) << L"\"/>\n";
    }
    out << L"</w:tabs>\n";
  }
  if (Has(kBefore) || Has(kAfter) || Has(kLine) || Has(kRule)) {
    out << L"<w:spacing";
    if (Has(kBefore)) out << L" w:before=\"" << WholeNumber(spaceBefore_) << L"\"";
    if (Has(kAfter)) out << L" w:after=\"" << WholeNumber(spaceAfter_) << L"\"";
    if (Has(kLine) && Has(kRule)) {
      out << L" w:line=\"" << WholeNumber(line_) << L"\" " << LineRuleAttribute() << L"=\"" << lineRule_ << L"\"";
    }
    out << L"/>\n";
  }
  if (Has(kLeftIndent) || Has(kRightIndent)) {
    out << L"<w:ind";
    if (Has(kLeftIndent)) out << L" w:left=\"" << WholeNumber(leftIndent_) << L"\"";
    if (Has(kRightIndent)) out << L" w:right=\"" << WholeNumber(rightIndent_) << L"\"";
    out << L"/>\n";
  }
  if (Has(kJustification)) {
    const wchar_t* value = justification_ == kCenter ? L"center" : justification_ == kRight ? L"right" : L"left";
    out << L"<w:jc w:val=\"" << value << L"\"/>\n";
  }
  if (Has(kTextAlignment)) out << L"<w:textAlignment w:val=\"auto\"/>\n";
}

void ParagraphProperty::InsertParagraphBreak() {
  try {
    *paragraphs_ << L"<w:p>\n<w:pPr>\n";
    FormatParagraphProperties(*paragraphs_);
    *paragraphs_ << L"</w:pPr>\n";
    if (columnBreakFirst_) InsertColumnBreak();
    *paragraphs_ << Detail::RunBuffer::runs.str() << L"</w:p>\n";
  } catch (const std::ios_base::failure&) {}
  leadingPosition_ = false;
}

}  // namespace Converter::WordConverter

#pragma once
// Writes one paragraph at a time ("w:p" with "w:pPr"): its runs are collected in a buffer of its
// own and the paragraph goes to the output stream when it is closed, so the properties learnt
// while the runs were written (tab stops above all) still come first. One writer serves every
// paragraph of a column or a table cell through Reset.

#include <cstdint>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "main/convert/word/properties/run_property.h"

namespace Converter::WordConverter {

namespace Detail {
// Constructed before the run writer that writes into it.
struct RunBuffer {
  std::wostringstream runs;
};
}  // namespace Detail

class ParagraphProperty : private Detail::RunBuffer, public RunProperty {
 public:
  enum Justification { kLeft = 0, kCenter = 1, kRight = 2 };
  // The only text alignment the converter sets.
  static constexpr int kTextAlignmentAuto = 4;
  // Tab characters and tab stops a paragraph takes at most.
  static constexpr int kTabLimit = 64;

  ParagraphProperty(std::wostream& out, const Property& dialect);

  // Starts a new paragraph: no runs, no tab stops, spacing before and after 0.
  void Reset(bool columnBreakFirst);

  void SetSpacingBefore(float cm);
  void SetSpacingAfter(float cm);
  void SetLineSpacing(float points);
  void SetLineRule(const std::wstring& rule);
  void SetLeftIndent(float cm);
  void SetRightIndent(float cm);
  // Centimetres; 0 when not set.
  float GetLeftIndent() const;
  void SetJustification(int kind);
  void SetTextAlignment(int kind);

  // Centimetres, rounded to 3 decimals; below 0.01 cm or past the limit ignored.
  void AddTabStop(float cm);
  // The tab characters that lead from `current` to `target` over the tab stops.
  int CountTabStopsTo(float target, float current) const;
  // Writes those tab characters as one run; returns the position reached.
  float InsertTabsTo(float target, float current);
  void ResetTabCounters();
  void MarkLeadingPosition() { leadingPosition_ = true; }

  void InsertText(const std::wstring& text) override;
  void InsertLineBreak();
  void InsertColumnBreak();
  void InsertParagraphBreak();

  // The paragraph properties alone, as a section break's paragraph carries them.
  void FormatParagraphProperties(std::wostream& out) const;

 private:
  enum Flag : unsigned {
    kBefore = 1,
    kAfter = 2,
    kLine = 4,
    kRule = 8,
    kLeftIndent = 16,
    kRightIndent = 32,
    kJustification = 64,
    kTextAlignment = 128
  };
  bool Has(unsigned flag) const { return (present_ & flag) != 0; }

  std::wostream* paragraphs_;
  int tabsWritten_ = 0;
  int tabStopsAdded_ = 0;
  bool leadingPosition_ = true;
  float spaceBefore_ = 0;
  float spaceAfter_ = 0;
  float line_ = 0;
  std::wstring lineRule_;
  float leftIndent_ = 0;
  float rightIndent_ = 0;
  int justification_ = kLeft;
  int textAlignment_ = kTextAlignmentAuto;
  bool columnBreakFirst_ = false;
  std::set<float> tabStops_;
  unsigned present_ = 0;
};

}  // namespace Converter::WordConverter

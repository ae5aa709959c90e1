#pragma once
// Writes the runs of WordprocessingML body text ("w:r" with "w:rPr" and "w:t") from values set in
// points and centimetres: half-points and twips in the markup, names of the writer's dialect.
// Every run states its properties again: writing a run clears what was set for it. Text parts
// that a link covers become runs of their own inside the dialect's hyperlink element.

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/word/properties/property.h"

namespace Converter::WordConverter {

class RunProperty : public Property {
 public:
  using HyperlinkIds = std::map<std::wstring, std::wstring>;

  RunProperty(std::wostream& out, const Property& dialect);
  virtual ~RunProperty() = default;
  RunProperty(const RunProperty&) = delete;
  RunProperty& operator=(const RunProperty&) = delete;

  void SetFont(const std::wstring& name);
  // Points; 10 is written as 9.5.
  void SetFontSize(float points);
  void SetBold(bool bold);
  void SetItalic(bool italic);
  // Points the baseline is raised (lowered when negative).
  void SetPosition(float points);
  void SetCharacterSpacing(float points);
  // Centimetres the run's text is fitted into.
  void SetFitText(float cm);
  // 0xAARRGGBB; the alpha is not written.
  void SetColor(std::uint32_t argb);
  // Kept only when there is at least one part.
  void SetLinks(const Preprocessing::TextRun::Links& links);
  // The document's link target to relationship id map (own package only).
  void SetHyperlinkIds(std::shared_ptr<const HyperlinkIds> ids);
  bool HasLinks() const;

  // One run with the current properties, cut at its links; clears the properties.
  virtual void InsertText(const std::wstring& text);
  // One run with the current properties and the whole text, links ignored; the properties stay.
  void InsertSimpleText(const std::wstring& text);

 protected:
  void FormatRunProperties(std::wostream& out) const;
  void WriteRun(std::wostream& out, const std::wstring& text) const;
  void WriteHyperlinkStart(std::wostream& out, const std::wstring& target) const;
  void ClearProperties() { present_ = 0; }

  std::wostream* out_;

 private:
  enum Flag : unsigned {
    kFont = 1,
    kSize = 2,
    kBold = 4,
    kItalic = 8,
    kPosition = 16,
    kSpacing = 32,
    kFitText = 64,
    kColor = 128,
    kLinks = 256
  };
  bool Has(unsigned flag) const { return (present_ & flag) != 0; }

  std::shared_ptr<const HyperlinkIds> hyperlinkIds_;
  std::wstring font_;
  float fontSize_ = 0;  // half-points
  bool bold_ = false;
  bool italic_ = false;
  float position_ = 0;  // half-points
  float spacing_ = 0;  // twips
  float fitText_ = 0;  // twips
  std::uint32_t color_ = 0;
  Preprocessing::TextRun::Links links_;
  unsigned present_ = 0;
};

}  // namespace Converter::WordConverter

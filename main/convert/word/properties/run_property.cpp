#include "main/convert/word/properties/run_property.h"

#include <cstdio>
#include <ios>

#include "main/convert/output_units.h"
#include "main/convert/preprocessing/links/split_text_by_links.h"
#include "main/convert/word/properties/whole_number.h"
#include "platform/xml_text.h"

namespace Converter::WordConverter {

RunProperty::RunProperty(std::wostream& out, const Property& dialect) : Property(dialect), out_(&out) {}

void RunProperty::SetFont(const std::wstring& name) {
  font_ = name;
  present_ |= kFont;
}

void RunProperty::SetFontSize(float points) {
  // Ten points is written at 9.5, as the converter's documents always had it.
  if (points == 10.0f) points = 9.5f;
  fontSize_ = points * 2;
  present_ |= kSize;
}

void RunProperty::SetBold(bool bold) {
  bold_ = bold;
  present_ |= kBold;
}

void RunProperty::SetItalic(bool italic) {
  italic_ = italic;
  present_ |= kItalic;
}

void RunProperty::SetPosition(float points) {
  position_ = points * 2;
  present_ |= kPosition;
}

void RunProperty::SetCharacterSpacing(float points) {
  spacing_ = PointsToTwips(points);
  present_ |= kSpacing;
}

void RunProperty::SetFitText(float cm) {
  fitText_ = CentimetresToTwips(cm);
  present_ |= kFitText;
}

void RunProperty::SetColor(std::uint32_t argb) {
  color_ = argb;
  present_ |= kColor;
}

void RunProperty::SetLinks(const Preprocessing::TextRun::Links& links) {
  if (links.empty()) return;
  links_ = links;
  present_ |= kLinks;
}

void RunProperty::SetHyperlinkIds(std::shared_ptr<const HyperlinkIds> ids) { hyperlinkIds_ = std::move(ids); }

bool RunProperty::HasLinks() const { return Has(kLinks) && !links_.empty(); }

void RunProperty::FormatRunProperties(std::wostream& out) const {
  // In the order the schema gives the run properties.
  if (Has(kFont)) {
    const std::wstring font = Platform::EscapeXmlText(font_, Platform::XmlControls::kBlank);
    out << L"<w:rFonts w:ascii=\"" << font << L"\" " << HAnsiAttribute() << L"=\"" << font << L"\" "
        << EastAsiaAttribute() << L"=\"" << font << L"\" w:cs=\"" << font << L"\"/>\n";
  }
  if (Has(kBold) && bold_) {
    out << L"<w:b w:val=\"on\"/>\n<" << ComplexBoldElement() << L" w:val=\"on\"/>\n";
  }
  if (Has(kItalic) && italic_) {
    out << L"<w:i w:val=\"on\"/>\n<" << ComplexItalicElement() << L" w:val=\"on\"/>\n";
  }
  if (Has(kColor)) {
    wchar_t hex[8];
    std::swprintf(hex, 8, L"%06x", static_cast<unsigned>(color_ & 0xFFFFFF));
    out << L"<w:color w:val=\"" << hex << L"\"/>\n";
  }
  if (Has(kSpacing)) out << L"<w:spacing w:val=\"" << WholeNumber(spacing_) << L"\"/>\n";
  if (Has(kPosition)) out << L"<w:position w:val=\"" << WholeNumber(position_) << L"\"/>\n";
  if (Has(kSize)) {
    const std::wstring size = WholeNumber(fontSize_);
    out << L"<w:sz w:val=\"" << size << L"\"/>\n<" << ComplexSizeElement() << L" w:val=\"" << size << L"\"/>\n";
  }
  if (Has(kFitText) && fitText_ != 0) out << L"<w:fitText w:val=\"" << WholeNumber(fitText_) << L"\"/>\n";
}

void RunProperty::WriteRun(std::wostream& out, const std::wstring& text) const {
  out << L"<w:r>\n<w:rPr>\n";
  FormatRunProperties(out);
  // Blanks at either end of a run separate it from its neighbours.
  out << L"</w:rPr>\n<w:t xml:space=\"preserve\">" << Platform::EscapeXmlText(text, Platform::XmlControls::kBlank)
      << L"</w:t>\n</w:r>\n";
}

void RunProperty::WriteHyperlinkStart(std::wostream& out, const std::wstring& target) const {
  if (!ownPackage) {
    out << L"<w:hlink w:dest=\"" << Platform::EscapeXmlText(target, Platform::XmlControls::kBlank) << L"\">\n";
    return;
  }
  const auto id = hyperlinkIds_ ? hyperlinkIds_->find(target) : HyperlinkIds::const_iterator();
  if (hyperlinkIds_ && id != hyperlinkIds_->end()) {
    out << L"<w:hyperlink r:id=\"" << id->second << L"\">\n";
  } else {
    // A target the document did not number links nowhere, but keeps its text.
    out << L"<w:hyperlink >\n";
  }
}

void RunProperty::InsertText(const std::wstring& text) {
  try {
    std::shared_ptr<Preprocessing::LinkPieces> pieces;
    if (HasLinks()) pieces = Preprocessing::SplitTextByLinks(text, links_);
    if (!pieces || pieces->empty()) {
      WriteRun(*out_, text);
    } else {
      // A hyperlink holds runs, so each linked part is a run of its own inside one.
      for (const auto& [part, target] : *pieces) {
        if (!target.empty()) WriteHyperlinkStart(*out_, target);
        WriteRun(*out_, part);
        if (!target.empty()) *out_ << (ownPackage ? L"</w:hyperlink>\n" : L"</w:hlink>\n");
      }
    }
  } catch (const std::ios_base::failure&) {
    // The stream stays failed; its owner sees it when the document is finished.
  }
  ClearProperties();
}

void RunProperty::InsertSimpleText(const std::wstring& text) {
  try {
    WriteRun(*out_, text);
  } catch (const std::ios_base::failure&) {}
}

}  // namespace Converter::WordConverter

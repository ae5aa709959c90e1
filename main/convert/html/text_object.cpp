#include "main/convert/html/text_object.h"

#include <cstdio>
#include <regex>

#include "main/convert/preprocessing/links/detect_links.h"
#include "main/convert/preprocessing/links/link_target.h"
#include "main/convert/preprocessing/links/split_text_by_links.h"
#include "main/convert/preprocessing/text/word_breaks.h"
#include "platform/xml_text.h"

namespace Converter::HtmlConverter {

namespace {

// An embedded subset's name ("CAPOBB+CMR10") without its tag of six capitals and a plus sign: no
// browser knows the face by the tagged name.
std::wstring FamilyName(const std::wstring& fontName) {
  static const std::wregex kSubsetTag(L"[A-Z]{6}\\+.+");
  return std::regex_match(fontName, kSubsetTag) ? fontName.substr(7) : fontName;
}

}  // namespace

std::wstring TextObject::MakeSpan(const std::wstring& text, const Preprocessing::TextRun& run) {
  wchar_t colour[8];
  std::swprintf(colour, 8, L"%06x", static_cast<unsigned>(run.GetColor()) & 0xFFFFFFu);
  std::wstring span = L"<span style=\"font-style:";
  span += run.IsItalic() ? L"italic" : L"normal";
  span += L";font-weight:";
  span += run.IsBold() ? L"bold" : L"normal";
  span += L";font-size:" + std::to_wstring(static_cast<int>(run.GetFontSize())) + L"pt;font-family:";
  // A family name holding a quote must not end the attribute.
  span += Platform::EscapeXml(FamilyName(run.GetFontName()));
  span += L";color:#";
  span += colour;
  span += L"\">" + Platform::EscapeXml(text) + L"</span>";
  return span;
}

void TextObject::WriteIndentDiv(std::wostream& out, const Preprocessing::TextLine& line, std::size_t index) {
  if (index >= line.spans.size()) return;
  if (indent_) {
    out << L"</DIV>";
    indent_ = false;
  }
  const float shift = line.spans[index].start - bounds.left;
  if ((shift > -0.01f && shift < 0.01f) || shift <= 0.0f) return;
  out << L"<DIV style=\"position:relative; left:" << shift << L"in;\">";
  indent_ = true;
}

void TextObject::WriteRun(std::wostream& out, std::vector<Preprocessing::TextRun>& runs, std::size_t index) {
  const std::size_t end = runs.size();
  const std::size_t first = FindLastWordBreak(runs, 0, index, end);
  const std::size_t last = FindNextWordBreak(runs, index, end);
  Preprocessing::DetectLinks(runs, first, last, index, end);
  const Preprocessing::TextRun& run = runs[index];
  const auto pieces = Preprocessing::SplitTextByLinks(run.GetText(), run.GetLinks());
  if (!pieces || pieces->empty()) {
    out << MakeSpan(run.GetText(), run);
    return;
  }
  for (const auto& [text, target] : *pieces) {
    // Addresses of other schemes (scripts, local files) are shown as the text they are.
    const bool link = !target.empty() && Preprocessing::IsWritableLinkTarget(target);
    if (link) out << L"<a href=\"" << Platform::EscapeXml(target) << L"\">";
    out << MakeSpan(text, run);
    // No line end after it: between two pieces of one word it would show as a space.
    if (link) out << L"</a>";
  }
}

void TextObject::Write(std::wostream& out, StyleManager& /*styles*/) {
  const float height = BoundsHeight(bounds);
  const auto lineHeight = static_cast<float>(height / static_cast<float>(lineCount > 0 ? lineCount : 1));
  out << L"<div style=\"position:absolute;top:" << bounds.top << L"in;left:" << bounds.left << L"in;width:"
      << BoundsWidth(bounds) << L"in;line-height:" << lineHeight << L"in;\">";
  for (Preprocessing::TextLine& line : lines) {
    indent_ = false;
    WriteIndentDiv(out, line, 0);
    std::size_t subLine = 0;
    for (std::size_t i = 0; i < line.runs.size(); ++i) {
      WriteRun(out, line.runs, i);
      if (line.runs[i].IsLineBreak()) {
        out << L"<br/>";
        WriteIndentDiv(out, line, ++subLine);
      }
    }
    // No end tag for a span that is not open: every span closes itself.
    if (indent_) out << L"</DIV>";
    if (line.runs.empty() || !line.runs.back().IsLineBreak()) out << L"<br/>";
  }
  out << L"</div>\n";
}

}  // namespace Converter::HtmlConverter

#include "main/convert/excel/style_manager.h"

#include <sstream>

#include "main/convert/excel/worksheet_writer.h"
#include "platform/xml_text.h"

namespace Converter::ExcelConverter {

namespace {

const wchar_t* VerticalName(int value) {
  switch (value) {
    case 1: return L"Center";
    case 2: return L"Bottom";
    default: return L"Top";
  }
}

const wchar_t* HorizontalName(int value) {
  switch (value) {
    case 1: return L"Center";
    case 4: return L"Right";
    default: return L"Left";
  }
}

}  // namespace

CellStyle StyleManager::BuildStyle(const Cell& cell) const {
  CellStyle style;
  if (!cell.texts.empty()) {
    const TextObject& text = *cell.texts.back();
    style.rotation = static_cast<int>(text.angle);
    style.verticalAlignment = text.verticalAlignment;
    style.horizontalAlignment = text.horizontalAlignment;
    if (text.numeric) {
      // A number has no rich text: its only run's font becomes the cell's.
      if (!text.lines.empty() && !text.lines.front().empty()) {
        const RunFont run = GetRunFont(text.lines.front().front());
        style.font = std::make_shared<CellFont>(CellFont{run.face, run.size, run.colour});
      }
    } else if (style.rotation == 0 && text.indent > 0) {
      style.indent = text.indent;
    }
  }
  style.borders = cell.borders;
  style.hasInterior = cell.hasBackground != 0;
  style.interiorColour = static_cast<std::uint32_t>(cell.backgroundColour) & 0xFFFFFFu;
  return style;
}

std::wstring StyleManager::GetStyleId(const Cell& cell) {
  CellStyle candidate = BuildStyle(cell);
  for (const CellStyle& style : styles_) {
    if (style.IsEqual(candidate)) return style.id;
  }
  candidate.id = GetIdPrefix() + std::to_wstring(counter_++);
  styles_.push_back(candidate);
  return candidate.id;
}

std::wstring StyleManager::WriteStyles() const {
  std::wostringstream out;
  out << L"<Styles>\n";
  out << L"<Style ss:ID=\"Default\" ss:Name=\"Normal\">\n";
  out << L"<Alignment ss:Vertical=\"Top\" ss:WrapText=\"1\"/>\n";
  out << L"<Font ss:FontName=\"Times New Roman\" x:CharSet=\"204\" x:Family=\"Roman\" ss:Size=\"10\"/>\n";
  out << L"</Style>\n";
  static const wchar_t* const kSides[4] = {L"Left", L"Top", L"Right", L"Bottom"};
  // LibreOffice's reader carries a fill on into the styles defined after it, so the styles
  // without a fill come first; the order of definitions means nothing to a workbook.
  std::vector<const CellStyle*> ordered;
  for (const CellStyle& style : styles_) {
    if (!style.hasInterior) ordered.push_back(&style);
  }
  for (const CellStyle& style : styles_) {
    if (style.hasInterior) ordered.push_back(&style);
  }
  for (const CellStyle* entry : ordered) {
    const CellStyle& style = *entry;
    out << L"<Style ss:ID=\"" << style.id << L"\">\n";
    out << L"<Alignment ss:Vertical=\"" << VerticalName(style.verticalAlignment) << L"\" ss:Horizontal=\""
        << HorizontalName(style.horizontalAlignment) << L"\"";
    if (style.indent != 0) out << L" ss:Indent=\"" << style.indent << L"\"";
    if (style.rotation != 0) out << L" ss:Rotate=\"" << style.rotation << L"\"";
    out << L" ss:WrapText=\"1\"/>\n";
    if (style.hasInterior) {
      out << L"<Interior ss:Color=\"" << FormatHtmlColor(style.interiorColour) << L"\" ss:Pattern=\"Solid\"/>\n";
    }
    out << L"<Borders>\n";
    for (std::size_t side = 0; side < 4; ++side) {
      const Preprocessing::CellSide& border = style.borders[side];
      if (!border.present) continue;
      // A hairline still shows.
      const int weight = border.width > 1 ? static_cast<int>(border.width) : 1;
      out << L"<Border ss:Position=\"" << kSides[side] << L"\" ss:Color=\""
          << FormatHtmlColor(static_cast<std::uint32_t>(border.colour))
          << L"\" ss:LineStyle=\"Continuous\" ss:Weight=\"" << weight << L"\"/>\n";
    }
    out << L"</Borders>\n";
    if (style.font) {
      out << L"<Font ss:Size=\"" << style.font->size << L"\" ss:FontName=\""
          << Platform::EscapeXmlText(style.font->face) << L"\" ss:Color=\"" << FormatHtmlColor(style.font->colour)
          << L"\"/>\n";
    }
    out << L"</Style>\n";
  }
  out << L"</Styles>\n";
  return out.str();
}

}  // namespace Converter::ExcelConverter

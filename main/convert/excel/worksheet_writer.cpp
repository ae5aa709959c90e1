#include "main/convert/excel/worksheet_writer.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <sstream>

#include "platform/xml_text.h"

namespace Converter::ExcelConverter {

namespace {

constexpr const wchar_t* kHtmlNamespace = L"http://www.w3.org/TR/REC-html40";

void WriteFontRun(std::wostream& out, const std::wstring& text, const RunFont& font, bool lineBreak) {
  if (font.bold) out << L"<B>";
  if (font.italic) out << L"<I>";
  out << L"<Font html:Size=\"" << font.size << L"\" html:Face=\"" << Platform::EscapeXmlText(font.face)
      << L"\" html:Color=\"" << FormatHtmlColor(font.colour) << L"\">" << text;
  if (lineBreak) out << L"&#10;";
  out << L"</Font>";
  if (font.italic) out << L"</I>";
  if (font.bold) out << L"</B>";
}

void WriteRichText(const TextObject& text, std::wostream& out) {
  RunFont current = GetFirstRunFont(text);
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const auto& line = text.lines[i];
    if (line.empty()) {
      WriteFontRun(out, L"", current, true);
      continue;
    }
    for (std::size_t r = 0; r < line.size(); ++r) {
      const RunFont font = GetRunFont(line[r]);
      const bool last = r + 1 == line.size();
      const bool lineBreak = last && i + 1 != text.lines.size();
      // Inside the cell's data every character is its text: the runs follow one another without
      // line feeds, and a line's closing blanks (the words' separators) are left out.
      std::wstring run = line[r].GetText();
      if (last) run.erase(run.find_last_not_of(L' ') + 1);
      WriteFontRun(out, Platform::EscapeXmlText(run), font, lineBreak);
      current = font;
    }
  }
}

// Blanks go and a decimal comma becomes a point; anything left that is not part of a number goes
// too, so the cell stays well-formed XML.
std::wstring NumberText(const std::wstring& text) {
  std::wstring out;
  for (const wchar_t c : text) {
    if (c == L' ') continue;
    const wchar_t d = c == L',' ? L'.' : c;
    if ((d >= L'0' && d <= L'9') || d == L'.' || d == L'-' || d == L'+' || d == L'e' || d == L'E') out += d;
  }
  return out;
}

void WriteCell(const Cell& cell, std::size_t index, std::wostream& out, StyleManager& styles) {
  out << L"<Cell ss:Index=\"" << index << L"\"";
  if (cell.columnSpan > 1) out << L" ss:MergeAcross=\"" << cell.columnSpan - 1 << L"\"";
  if (cell.rowSpan > 1) out << L" ss:MergeDown=\"" << cell.rowSpan - 1 << L"\"";
  out << L" ss:StyleID=\"" << styles.GetStyleId(cell) << L"\"";
  if (cell.texts.size() != 1) {
    out << L"/>\n";
    return;
  }
  out << L">\n";
  WriteData(*cell.texts.front(), out);
  out << L"</Cell>\n";
}

}  // namespace

std::wstring FormatHtmlColor(std::uint32_t colour) {
  wchar_t buffer[8];
  std::swprintf(buffer, 8, L"#%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
  return buffer;
}

RunFont GetRunFont(const Preprocessing::TextRun& run) {
  static const std::wregex kSubsetTag(L"[A-Z]{6}\\+.+");
  RunFont font;
  font.face = run.GetFontName();
  if (std::regex_match(font.face, kSubsetTag)) font.face.erase(0, 7);
  const double size = run.GetFontSize();
  font.size = std::isfinite(size) && std::fabs(size) < 1e6 ? static_cast<int>(size) : 12;
  font.bold = run.IsBold();
  font.italic = run.IsItalic();
  font.colour = run.GetColor() & 0xFFFFFFu;
  return font;
}

RunFont GetFirstRunFont(const TextObject& text) {
  for (const auto& line : text.lines) {
    if (!line.empty()) return GetRunFont(line.front());
  }
  return RunFont();
}

void WriteData(const TextObject& text, std::wostream& out) {
  out << L"<ss:Data ss:Type=\"" << (text.numeric ? L"Number" : L"String") << L"\" xmlns=\"" << kHtmlNamespace << L"\">";
  if (text.numeric) {
    if (!text.lines.empty() && !text.lines.back().empty()) out << NumberText(text.lines.back().back().GetText());
  } else {
    WriteRichText(text, out);
  }
  out << L"</ss:Data>\n";
}

void WriteWorksheet(const TableObject& table, Worksheets& worksheets, StyleManager& styles) {
  if (table.grid.empty()) return;
  std::wostringstream out;
  out << L"<Worksheet ss:Name=\"Table " << worksheets.size() << L"\">\n<Table>\n";
  const auto& xs = table.columnBoundaries;
  for (std::size_t i = 1; i < xs.size(); ++i) {
    const double width = (static_cast<double>(xs[i]) - xs[i - 1]) * kPointsPerCentimetre;
    out << L"<Column ss:Index=\"" << i << L"\" ss:AutoFitWidth=\"0\" ss:Width=\"" << std::llround(width) << L"\"/>\n";
  }
  const auto& ys = table.rowBoundaries;
  for (std::size_t r = 0; r < table.grid.size(); ++r) {
    const auto& row = table.grid[r];
    // A cell that starts under the span of the one before it is cut back to end where this one
    // starts, so its text is kept and the sheet has no overlapping merge.
    std::vector<int> spans(row.size(), 1);
    int open = -1;
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (!row[j]) continue;
      spans[j] = row[j]->columnSpan;
      if (open >= 0 && static_cast<int>(j) < open + spans[static_cast<std::size_t>(open)]) {
        spans[static_cast<std::size_t>(open)] = static_cast<int>(j) - open;
      }
      open = static_cast<int>(j);
    }
    const double height = r + 1 < ys.size() ? (static_cast<double>(ys[r + 1]) - ys[r]) * kPointsPerCentimetre : 0;
    out << L"<Row ss:Index=\"" << r + 1 << L"\" ss:AutoFitHeight=\"0\" ss:Height=\"" << static_cast<float>(height)
        << L"\">\n";
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (!row[j]) continue;
      if (spans[j] == row[j]->columnSpan) {
        WriteCell(*row[j], j + 1, out, styles);
      } else {
        Cell clipped = *row[j];
        clipped.columnSpan = spans[j];
        WriteCell(clipped, j + 1, out, styles);
      }
    }
    out << L"</Row>\n";
  }
  out << L"</Table>\n</Worksheet>\n";
  worksheets.push_back(out.str());
}

}  // namespace Converter::ExcelConverter

#include "core/analysis/copy/rtf_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/text_conversion.h"
#include "core/analysis/copy/copied_characters.h"
#include "core/analysis/copy/selected_text_table.h"
#include "core/content/color/color.h"
#include "core/content/text/phrase.h"
#include "core/textmodel/phrase_font_attributes.h"

namespace Core {

namespace {

// Comparisons mask both sides with this, so values that differ only in the top byte share one
// colour entry.
constexpr std::uint32_t kRGB = 0xFFFFFFu;

// A UTF-16 unit as RTF wants it: a signed 16-bit decimal, padded to four digits.
std::string UnicodeWord(char16_t unit) {
  const int value = unit > 32767 ? static_cast<int>(unit) - 65536 : static_cast<int>(unit);
  char text[16];
  // The sign is part of the format because %04d counts a minus within its width: -5 would give
  // -005 instead of -0005.
  std::snprintf(text, sizeof(text), value < 0 ? "\\u-%04d?" : "\\u%04d?", std::abs(value));
  return text;
}

std::u16string ToUnits(const std::u32string& chars) {
  std::u16string units;
  for (char32_t c : chars) {
    // U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00. Values past 0x10FFFF
    // have no UTF-16 form and become U+FFFD below.
    if (c > 0xFFFF && c <= 0x10FFFF) {
      c -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (c >> 10));
      units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      units += static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c);
    }
  }
  return units;
}

// A font name inside the font table: its delimiters escaped, letters beyond ASCII as \u words
// (a name that is not UTF-8 keeps its bytes as \' escapes).
std::string EscapeFontName(const std::string& name) {
  std::string out;
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const std::wstring wide = ascii ? std::wstring() : Common::Utf8ToWide(name);
  if (!ascii && !wide.empty()) {
    std::u32string chars(wide.begin(), wide.end());
    for (char16_t unit : ToUnits(chars)) {
      if (unit >= 0x80) {
        out += UnicodeWord(unit);
      } else {
        if (unit == ';' || unit == '{' || unit == '}' || unit == '\\') out += '\\';
        out += static_cast<char>(unit);
      }
    }
    return out;
  }
  // ASCII names come here too, as do names whose conversion gave nothing. Without the cast to
  // unsigned char, a byte such as 0xE9 would be negative where char is signed and miss its \'e9
  // escape.
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) {
      char text[8];
      std::snprintf(text, sizeof(text), "\\'%02x", byte);
      out += text;
    } else {
      if (c == ';' || c == '{' || c == '}' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string CopyFontName(const CPhrase& phrase) { return GetPhraseFontAttributes(phrase).family.name; }

std::uint32_t CopyColor(const CPhrase& phrase) {
  // A phrase without a fill colour counts as black.
  const auto& fill = phrase.GetParams().fillColor;
  return fill ? fill->GetRGB(0) & kRGB : 0;
}

RTFBuilder::RTFBuilder(const CPhrase* first, const CPhrase* last, const Symbol& start, const Symbol& end)
    : first_(first), last_(last), start_(start), end_(end) {}

// Only a pointer to the groups is kept, so they must outlive the table build.
RTFBuilder::RTFBuilder(std::vector<SelectedTextPageGroup>& groups, const CPhrase* first, const CPhrase* last,
                       const Symbol& start, const Symbol& end, int columnCount)
    : first_(first), last_(last), start_(start), end_(end), groups_(&groups), columnCount_(columnCount) {}

std::string RTFBuilder::BuildRTF(const std::vector<PhraseEntry>& entries) {
  // This has to come first: WriteRun looks up positions in the lists filled here, and the header
  // tables are written from them.
  CollectFontsAndColors(entries);
  std::string body;
  for (const PhraseEntry& entry : entries) body += WriteRun(*entry.phrase, entry.paragraphEnd);
  return "{\\rtf1\\ansi\\uc1" + WriteFontTable() + WriteColorTable() + body + "}";
}

void RTFBuilder::CollectFontsAndColors(const std::vector<PhraseEntry>& entries) {
  for (const PhraseEntry& entry : entries) {
    AddFont(CopyFontName(*entry.phrase));
    AddColor(CopyColor(*entry.phrase));
  }
}

int RTFBuilder::AddFont(const std::string& name) {
  const auto found = std::find(fonts_.begin(), fonts_.end(), name);
  if (found != fonts_.end()) return static_cast<int>(found - fonts_.begin());
  fonts_.push_back(name);
  return static_cast<int>(fonts_.size()) - 1;
}

// Returns the 1-based position, as used by \cf, while GetColorIndex counts from 0.
int RTFBuilder::AddColor(std::uint32_t rgb) {
  const auto found =
      std::find_if(colors_.begin(), colors_.end(), [&](std::uint32_t c) { return (c & kRGB) == (rgb & kRGB); });
  if (found != colors_.end()) return static_cast<int>(found - colors_.begin()) + 1;
  colors_.push_back(rgb);
  return static_cast<int>(colors_.size());
}

int RTFBuilder::GetFontIndex(const CPhrase& phrase) const {
  const auto found = std::find(fonts_.begin(), fonts_.end(), CopyFontName(phrase));
  return found == fonts_.end() ? -1 : static_cast<int>(found - fonts_.begin());
}

int RTFBuilder::GetColorIndex(const CPhrase& phrase) const {
  const std::uint32_t rgb = CopyColor(phrase);
  const auto found =
      std::find_if(colors_.begin(), colors_.end(), [&](std::uint32_t c) { return (c & kRGB) == (rgb & kRGB); });
  return found == colors_.end() ? -1 : static_cast<int>(found - colors_.begin());
}

std::string RTFBuilder::WriteFontTable() const {
  std::string out = "{\\fonttbl";
  for (std::size_t i = 0; i < fonts_.size(); ++i)
    out += "{\\f" + std::to_string(i) + " " + EscapeFontName(fonts_[i]) + ";}";
  return out + "}";
}

std::string RTFBuilder::WriteColorTable() const {
  // The lone semicolon is entry 0, the reader's default colour, so colors_[0] is \cf1. WriteRun
  // adds 1 for this reason, which also turns a colour not found (-1) into the default.
  std::string out = "{\\colortbl;";
  for (std::uint32_t c : colors_)
    out += "\\red" + std::to_string((c >> 16) & 0xFF) + "\\green" + std::to_string((c >> 8) & 0xFF) + "\\blue" +
           std::to_string(c & 0xFF) + ";";
  return out + "}";
}

std::u16string RTFBuilder::RunText(const CPhrase& phrase) const {
  return ToUnits(CopiedCharacters(phrase, first_, last_, start_, end_));
}

std::string RTFBuilder::WriteRun(const CPhrase& phrase, bool paragraphEnd) const {
  // An entry that ends a paragraph gives only the break; its own characters are not written.
  if (paragraphEnd) return "\\par";
  // \fs counts half points, so a size of 10.5 is written as 21.
  const long halfPoints = std::lround(2.0 * static_cast<double>(phrase.GetEffectiveFontSize()));
  return "{\\f" + std::to_string(GetFontIndex(phrase)) + "\\fs" + std::to_string(halfPoints) + "\\cf" +
         std::to_string(GetColorIndex(phrase) + 1) + " " + EscapeUnicode(RunText(phrase)) + "}";
}

std::string RTFBuilder::EscapeUnicode(std::u16string_view units) {
  std::string out;
  out.reserve(units.size() * 8);
  for (char16_t unit : units) out += UnicodeWord(unit);
  return out;
}

// --- Table mode ---

std::string RTFBuilder::BuildTableRTF(InterfaceFaceProvider* provider) {
  if (!groups_) return {};
  SelectedTextTable table(*groups_, columnCount_, provider);
  // Sorting precedes BuildRows, and the right edges are computed before WriteTable reads them for
  // \cellx.
  table.SortItemsByTop();
  CollectTableFontsAndColors();
  table.BuildRows();
  table.ComputeCellRightEdges();
  return WriteTable(table);
}

void RTFBuilder::CollectTableFontsAndColors() {
  if (!groups_) return;
  for (const SelectedTextPageGroup& group : *groups_) {
    for (const SelectedTextTableItem& item : group.items) {
      AddFont(CopyFontName(*item.phrase));
      AddColor(CopyColor(*item.phrase));
    }
  }
}

std::string RTFBuilder::WriteTable(SelectedTextTable& table) const {
  // The tables belong to the header, before the first paragraph.
  std::string out = "{\\rtf1\\ansi\\uc1" + WriteFontTable() + WriteColorTable() + "\\par\\intbl";
  for (const SelectedTextTableRow& row : table.GetRows()) out += WriteRowGroup(row, table.GetCellRightEdges());
  return out + "}";
}

std::string RTFBuilder::WriteRowGroup(const SelectedTextTableRow& row, const std::vector<int>& edges) const {
  std::string out;
  if (row.cells.empty()) return out;
  // A row group holds a list of cells per column, and the first column's length sets how many RTF
  // rows are written. With 3 cells in the first column and 1 in the second, the second column is
  // empty in the last two rows.
  const std::size_t count = row.cells.front().size();
  for (std::size_t k = 0; k < count; ++k) {
    out += "\\trowd\\trautofit1";
    for (std::size_t column = 0; column < row.cells.size(); ++column) {
      if (k < row.cells[column].size()) out += WriteCellMerge(row.cells[column][k]);
      // Each column gets a \cellx even without a cell at this depth, since the definitions must
      // match the \cell marks written next in number and order.
      out += "\\cellx" + std::to_string(column < edges.size() ? edges[column] : 0);
    }
    for (const auto& column : row.cells) out += k < column.size() ? WriteCell(column[k]) : "{\\cell}";
    out += "\\row";
  }
  return out;
}

std::string RTFBuilder::WriteCellMerge(const SelectedTextTableCell& cell) {
  if (cell.kind == SelectedTextTableCell::MergeFirst) return "\\clvmgf";
  if (cell.kind == SelectedTextTableCell::MergeNext) return "\\clvmrg";
  return {};
}

std::string RTFBuilder::WriteCell(const SelectedTextTableCell& cell) const {
  // A continued merge writes no text, as the cell that starts the merge carries it.
  if (cell.kind == SelectedTextTableCell::Empty || cell.kind == SelectedTextTableCell::MergeNext) return "{\\cell}";
  std::string out = "{";
  for (const SelectedTextTableItem& item : cell.items) out += WriteRun(*item.phrase, false);
  return out + "\\cell}";
}

// --- Bold mark-up ---

RTFBuilder::StringOfThreeParts::StringOfThreeParts(std::wstring_view source, std::wstring_view open,
                                                   std::wstring_view close) {
  // The constructor's own parse: the virtual call would not reach a subclass's yet.
  StringOfThreeParts::Parse(source, open, close);
}

// Splits the source into the text before the open mark, between the marks and after the close
// mark; with { and } as marks, a{b}c gives a, b and c. Without an open mark everything lands in
// the first part.
void RTFBuilder::StringOfThreeParts::Parse(std::wstring_view source, std::wstring_view open, std::wstring_view close) {
  std::wstring* parts[] = {&std::get<0>(*this), &std::get<1>(*this), &std::get<2>(*this)};
  for (std::wstring* part : parts) part->clear();
  int state = 0;
  std::size_t i = 0;
  while (i < source.size()) {
    const wchar_t c = source[i];
    // Escapes are tested before the marks, so \{ yields a literal brace and starts nothing. A
    // backslash before any other character is kept as text.
    if (c == L'\\' && i + 1 < source.size() &&
        (source[i + 1] == L'\\' || source[i + 1] == L'{' || source[i + 1] == L'}')) {
      *parts[state] += source[i + 1];
      i += 2;
      continue;
    }
    if (state == 0 && !open.empty() && source.substr(i, open.size()) == open) {
      state = 1;
      i += open.size();
      continue;
    }
    // The close mark counts only after an open one, and once it is found later marks are plain
    // text.
    if (state == 1 && !close.empty() && source.substr(i, close.size()) == close) {
      state = 2;
      i += close.size();
      continue;
    }
    *parts[state] += c;
    ++i;
  }
}

// The counterpart of the unescaping in Parse: a{b becomes a\{b. It appends to out without clearing
// it.
void RTFBuilder::EscapeMarkup(std::wstring_view text, std::wstring& out) {
  for (wchar_t c : text) {
    if (c == L'\\' || c == L'{' || c == L'}') out += L'\\';
    out += c;
  }
}

}  // namespace Core

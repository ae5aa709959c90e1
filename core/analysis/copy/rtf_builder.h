#pragma once
// The RTF of copied page text. The text mode writes the runs of a running-text copy, each with its
// font, size and colour; the table mode writes the cells of a text table as an RTF table with the
// same font table, colour table and run writer. Both write a standard header, "{\rtf1\ansi\uc1",
// and every character as a signed \u control word, so that any reader takes the text as written.
//
// The namespace also holds the helpers of the bold mark-up of tree item texts: a part of such a
// text stands between "{\b " and "}", and user text inside it has its mark-up characters escaped.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/page/page/page_support.h"
#include "core/textmodel/symbol.h"

namespace Core {

class CPhrase;
class InterfaceFaceProvider;
struct SelectedTextPageGroup;
class SelectedTextTable;
class SelectedTextTableRow;
class SelectedTextTableCell;

class RTFBuilder {
 public:
  using PhraseEntry = CopiedRun;

  // The text mode: the first and last phrase of the selection and the first and last selected
  // character, all borrowed from the page text, which stays alive and unchanged meanwhile.
  RTFBuilder(const CPhrase* first, const CPhrase* last, const Symbol& start, const Symbol& end);
  // The table mode over the page groups of a table copy (their items are sorted in place).
  RTFBuilder(std::vector<SelectedTextPageGroup>& groups, const CPhrase* first, const CPhrase* last, const Symbol& start,
             const Symbol& end, int columnCount);

  // The document of the runs, in list order.
  std::string BuildRTF(const std::vector<PhraseEntry>& entries);
  // The document of the table mode's groups laid out as a table. Raises the text measurement's
  // error when a width cannot be measured.
  std::string BuildTableRTF(InterfaceFaceProvider* provider = nullptr);

  void CollectFontsAndColors(const std::vector<PhraseEntry>& entries);
  // The index of the name, appended when new.
  int AddFont(const std::string& name);
  // Appends the colour unless one with the same red, green and blue is there; its index plus one.
  int AddColor(std::uint32_t rgb);
  // -1 when the table has no such entry.
  int GetFontIndex(const CPhrase& phrase) const;
  int GetColorIndex(const CPhrase& phrase) const;
  std::string WriteFontTable() const;
  std::string WriteColorTable() const;
  std::string WriteRun(const CPhrase& phrase, bool paragraphEnd) const;
  static std::string EscapeUnicode(std::u16string_view units);

  // Table mode steps.
  void CollectTableFontsAndColors();
  std::string WriteTable(SelectedTextTable& table) const;
  std::string WriteRowGroup(const SelectedTextTableRow& row, const std::vector<int>& edges) const;
  static std::string WriteCellMerge(const SelectedTextTableCell& cell);
  std::string WriteCell(const SelectedTextTableCell& cell) const;

  // A text with one marked part: before the opening marker, between the markers, after the closing
  // one. A backslash before "\", "{" or "}" stands for that character.
  class StringOfThreeParts : public std::tuple<std::wstring, std::wstring, std::wstring> {
   public:
    StringOfThreeParts(std::wstring_view source, std::wstring_view open, std::wstring_view close);
    virtual ~StringOfThreeParts() = default;
    virtual void Parse(std::wstring_view source, std::wstring_view open, std::wstring_view close);
  };
  // Appends the text with a backslash before every "\", "{" and "}".
  static void EscapeMarkup(std::wstring_view text, std::wstring& out);
  static void EscapeMarkup(const std::wstring& text, std::wstring& out) { EscapeMarkup(std::wstring_view(text), out); }

 private:
  // The characters of the run of a phrase, as the first, last or a middle phrase gives them.
  std::u16string RunText(const CPhrase& phrase) const;

  std::vector<std::uint32_t> colors_;
  std::vector<std::string> fonts_;
  const CPhrase* first_ = nullptr;
  const CPhrase* last_ = nullptr;
  Symbol start_;
  Symbol end_;
  std::vector<SelectedTextPageGroup>* groups_ = nullptr;
  int columnCount_ = 0;
};

// The font name and the packed colour (red in bits 16 to 23) a phrase's run is written with.
std::string CopyFontName(const CPhrase& phrase);
std::uint32_t CopyColor(const CPhrase& phrase);

}  // namespace Core

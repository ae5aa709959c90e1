/*
 * Checks how a map from file kinds to descriptions becomes the filters of a file dialog, and how a
 * chosen kind changes a typed file name. The keys are bit masks, with 0 for the entry that gathers
 * the patterns of all other entries. The same map goes through three forms: a flat list of
 * NUL-ended strings, name and pattern pairs, and a lookup of extensions per kind. The Office
 * products are passed in as a list, so the results don't depend on what the machine has installed.
 */
#include "common/dialogs/filter_builder.h"

#include <gtest/gtest.h>

#include "common/installer/product_list.h"

namespace filter_builder_test {
namespace {

using Common::FilterBuilder;
using Common::ProductList;
using Map = FilterBuilder::DescriptionMap;
using Products = std::vector<ProductList::Product>;

// These lists live at namespace scope because the case tables below keep pointers to them.
const ProductList NoOffice;
const ProductList Word2003(Products{{L"{901B0409-6000-11D3-8CFE-0150048383C9}", {}, {}}});
// Office 2010 with Word, Excel and PowerPoint in one package.
const ProductList Office2010(Products{
    {L"{90140000-0011-0000-0000-0000000FF1CE}", {}, {{L"WORDFiles", 3}, {L"EXCELFiles", 3}, {L"PPTFiles", 3}}}});

// The classic list cut at each NUL, the final NUL included as the last empty string.
std::vector<std::wstring> Split(const std::vector<wchar_t>& list) {
  // Starting with one empty part lets characters be appended at once, and each NUL opens the next
  // part.
  std::vector<std::wstring> parts(1);
  for (wchar_t c : list) {
    if (c == L'\0')
      parts.emplace_back();
    else
      parts.back().push_back(c);
  }
  // Drops the part opened by the final NUL. For PDF, NUL, *.pdf, NUL, NUL the result is "PDF",
  // "*.pdf" and "". An empty list loses its only part and gives no strings, as the empty map case
  // expects.
  parts.pop_back();
  return parts;
}

TEST(FilterBuilderTest, BuildsTheClassicList) {
  using Strings = std::vector<std::wstring>;
  // The save flag matters where the program is absent: without Word the kind 0x0004 has no pattern
  // when opening but gets *.docx when saving. The description stays in the list even when its
  // pattern is empty.
  struct Case {
    const char* name;
    Map map;
    bool forSave;
    const ProductList* db;
    Strings expected;  // every string ended by a NUL, then the final NUL
  };
  // A key may join several kinds. 0x07C0 is 0x40 + 0x80 + 0x100 + 0x200 + 0x400, and its patterns
  // are joined with semicolons into one entry. Repeats are kept, so 0x0003 gives *.pdf twice.
  const Case cases[] = {
      {"all supported, PDF and WWF",
       {{0, L"All"}, {0x0001, L"PDF"}, {0x1000, L"WWF"}},
       false,
       &NoOffice,
       {L"All", L"*.pdf;*.wwf", L"PDF", L"*.pdf", L"WWF", L"*.wwf", L""}},
      {"Word without Word, not saving", {{0x0004, L"Word"}}, false, &NoOffice, {L"Word", L"", L""}},
      {"Word without Word, saving", {{0x0004, L"Word"}}, true, &NoOffice, {L"Word", L"*.docx", L""}},
      {"Word 2003", {{0x0004, L"Word"}}, false, &Word2003, {L"Word", L"*.doc", L""}},
      {"Office 2010 kinds",
       {{0x0004, L"W"}, {0x0008, L"E"}, {0x0010, L"P"}},
       false,
       &Office2010,
       {L"W", L"*.docx;*.doc", L"E", L"*.xlsx;*.xls", L"P", L"*.ppt;*.pptx", L""}},
      {"Excel without Excel, saving", {{0x0008, L"Excel"}}, true, &NoOffice, {L"Excel", L"*.xml", L""}},
      {"both PDF kinds list the pattern twice", {{0x0003, L"PDFs"}}, false, &NoOffice, {L"PDFs", L"*.pdf;*.pdf", L""}},
      {"all images",
       {{0x07C0, L"Images"}},
       false,
       &NoOffice,
       {L"Images", L"*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.tiff", L""}},
      {"bits without a kind are skipped", {{0x0020 | 0x0800, L"T"}}, false, &NoOffice, {L"T", L"*.txt", L""}},
      {"no extension only when saving", {{0x8000 | 0x4000, L"X"}}, true, &NoOffice, {L"X", L"*.*;*.", L""}},
      {"no extension, not saving", {{0x8000, L"X"}}, false, &NoOffice, {L"X", L"", L""}},
      {"empty map", {}, false, &NoOffice, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<wchar_t> list = FilterBuilder::Build(c.map, c.forSave, *c.db);
    EXPECT_EQ(c.expected, Split(list));
    // An empty map gives a list without even a final NUL, and back() on it would be undefined.
    if (!list.empty()) {
      EXPECT_EQ(L'\0', list.back());
    }
  }
}

TEST(FilterBuilderTest, BuildsNamePatternPairs) {
  std::list<std::wstring> strings;
  std::vector<FilterBuilder::FilterSpec> specs;
  ASSERT_TRUE(
      FilterBuilder::BuildFilterSpecs({{0, L"All"}, {0x0001, L"PDF"}, {0x2000, L"Comics"}}, strings, specs, NoOffice));
  ASSERT_EQ(3u, specs.size());
  EXPECT_EQ(std::wstring(L"All"), specs[0].name);
  // The entry with key 0 collects the patterns of PDF and Comics, in the order of their keys.
  EXPECT_EQ(std::wstring(L"*.pdf;*.cbr;*.cbz"), specs[0].spec);
  EXPECT_EQ(std::wstring(L"Comics"), specs[2].name);
  EXPECT_EQ(std::wstring(L"*.cbr;*.cbz"), specs[2].spec);

  // Out lists that are not empty, or an empty map, do nothing.
  EXPECT_FALSE(FilterBuilder::BuildFilterSpecs({{0x0001, L"PDF"}}, strings, specs, NoOffice));
  EXPECT_EQ(3u, specs.size());
  // The refused call with the empty map must leave this pair empty, because the next call reuses
  // it and would be refused if either list had content.
  std::list<std::wstring> freshStrings;
  std::vector<FilterBuilder::FilterSpec> freshSpecs;
  EXPECT_FALSE(FilterBuilder::BuildFilterSpecs({}, freshStrings, freshSpecs, NoOffice));
  // The save flag is off: Word without Word gets an empty pattern, still a pair.
  EXPECT_TRUE(FilterBuilder::BuildFilterSpecs({{0x0004, L"Word"}}, freshStrings, freshSpecs, NoOffice));
  ASSERT_EQ(1u, freshSpecs.size());
  EXPECT_EQ(std::wstring(L""), freshSpecs[0].spec);
}

TEST(FilterBuilderTest, AppliesTheExtensionOfTheChosenKind) {
  const Map pdfAndImages = {{0, L"All"}, {0x0001, L"PDF"}, {0x0080, L"JPEG"}, {0x0400, L"TIFF"}, {0x4000, L"Any"}};
  // Without an entry for 0x0001 there is no PDF to fall back to, so the name has to stay as it
  // was.
  const Map withoutPdf = {{0x0400, L"TIFF"}};
  const Map word = {{0x0004, L"Word"}};
  struct Case {
    const char* what;
    std::wstring name;
    unsigned kind;
    const Map* map;
    const ProductList* db;
    std::wstring expected;
  };
  // The extension is compared without regard to case, but the name keeps its own spelling. A
  // foreign extension is extended and not replaced: report.txt becomes report.txt.pdf. Trailing
  // dots go first, so report.. becomes report.pdf and not report...pdf.
  const Case cases[] = {
      {"matching after lower-casing", L"report.PDF", 0x0001, &pdfAndImages, &NoOffice, L"report.PDF"},
      {"other type's extension is kept", L"report.txt", 0x0001, &pdfAndImages, &NoOffice, L"report.txt.pdf"},
      {"no extension gets the first one", L"photo", 0x0080, &pdfAndImages, &NoOffice, L"photo.jpg"},
      {"second extension of the kind", L"photo.JPEG", 0x0080, &pdfAndImages, &NoOffice, L"photo.JPEG"},
      {"kind without extensions falls back to PDF", L"scan", 0x0400, &pdfAndImages, &NoOffice, L"scan.pdf"},
      {"no PDF kind to fall back to", L"scan", 0x0400, &withoutPdf, &NoOffice, L"scan"},
      {"all files leaves the name alone", L"notes", 0x4000, &pdfAndImages, &NoOffice, L"notes"},
      {"no-extension kind leaves the name alone", L"notes.", 0x8000, &pdfAndImages, &NoOffice, L"notes."},
      {"trailing dot is dropped", L"report.", 0x0001, &pdfAndImages, &NoOffice, L"report.pdf"},
      {"trailing dots are dropped", L"report..", 0x0001, &pdfAndImages, &NoOffice, L"report.pdf"},
      {"dot in a folder name is no extension", L"/home/u/v1.2/report", 0x0001, &pdfAndImages, &NoOffice,
       L"/home/u/v1.2/report.pdf"},
      {"Word 2003 alone", L"letter", 0x0004, &word, &Word2003, L"letter.doc"},
      {"no Word gives docx", L"letter", 0x0004, &word, &NoOffice, L"letter.docx"},
      {"Office 2010 accepts doc", L"letter.doc", 0x0004, &word, &Office2010, L"letter.doc"},
      {"empty name", L"", 0x0001, &pdfAndImages, &NoOffice, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ApplyExtension changes the name in place, so it works on a copy of the constant case.
    std::wstring name = c.name;
    FilterBuilder::ApplyExtension(name, c.kind, *c.map, *c.db);
    EXPECT_EQ(c.expected, name);
  }
}

// The order matters because the first extension of a kind is the one added to a bare name, as
// photo becomes photo.jpg, while the later ones are only accepted.
TEST(FilterBuilderTest, ExtensionMapKeepsTheOrderOfEachKind) {
  const FilterBuilder::ExtensionToFilterMap map({{0, L"All"}, {0x2000, L"Comics"}, {0x07C0, L"Images"}}, NoOffice);
  ASSERT_EQ(2u, map.EntriesOf(0x2000).size());
  EXPECT_EQ(L".cbr", map.EntriesOf(0x2000)[0].extension);
  EXPECT_EQ(L".cbz", map.EntriesOf(0x2000)[1].extension);
  // Combined masks and 0 add nothing.
  EXPECT_TRUE(map.EntriesOf(0).empty());
  EXPECT_TRUE(map.EntriesOf(0x07C0).empty());
}

}  // namespace
}  // namespace filter_builder_test

// Page labels read from PageLabels number trees, and the Roman and letter numbering they use.

#include "core/document/labels/pdf_page_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "core/document/labels/roman_numeral.h"
#include "core/objects/base/core_exception.h"
#include "core/objects/model/pdf_objects.h"
#include "testing/memory_object_store.h"
#include "testing/qpdf_object_source.h"

namespace Core {
namespace page_labels_test {
namespace {

using KeloTest::MemoryObjectStore;

std::unique_ptr<PDFObject> Parse(std::string_view text) {
  auto object = KeloTest::ParsePdfObject(text);
  EXPECT_NE(object, nullptr) << text;
  return object;
}

const PDFObjectDictionary& AsDictionary(const std::unique_ptr<PDFObject>& object) {
  return static_cast<const PDFObjectDictionary&>(*object);
}

// The labels of every page joined by commas; "none" without labels.
std::string Labels(const PDFPageLabels& labels, int pages) {
  if (!labels.HasLabels()) return "none";
  std::wstring joined;
  for (int page = 1; page <= pages; ++page) joined += (page > 1 ? L"," : L"") + labels.GetLabel(page);
  return std::string(joined.begin(), joined.end());
}

TEST(RomanNumeralTest, NumbersAndLettersInEveryStyle) {
  struct Case {
    const char* style;
    std::int64_t number;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"R", 1, L"I"},
      {"R", 4, L"IV"},
      {"R", 9, L"IX"},
      {"R", 14, L"XIV"},
      {"R", 1994, L"MCMXCIV"},
      {"R", 3999, L"MMMCMXCIX"},
      {"R", 4000, L"MMMM"},
      {"R", 5000, L"MMMMM"},
      {"R", 8888, L"MMMMMMMMDCCCLXXXVIII"},
      {"R", 0, L""},
      {"R", -3, L""},
      {"r", 1994, L"mcmxciv"},
      {"r", 4, L"iv"},
      {"A", 1, L"A"},
      {"A", 26, L"Z"},
      {"A", 27, L"AA"},
      {"A", 28, L"BB"},
      {"A", 52, L"ZZ"},
      {"A", 53, L"AAA"},
      {"a", 3, L"c"},
      {"a", 30, L"dd"},
      {"A", 0, L""},
      {"D", 7, L"7"},
      {"D", -2, L"-2"},
      {"D", 12345678, L"12345678"},
      {"Q", 5, L""},
      {"goto", 5, L""},
      // Past the styled range every style falls back to decimal: no megabyte labels.
      {"R", 2000000000, L"2000000000"},
      {"A", 100001, L"100001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PDFPageLabels::MakeNumberingStyledString(PDFObjectName(c.style), c.number), c.text)
        << c.style << " " << c.number;
  }
  EXPECT_EQ(ToRomanNumeral(2000000000).size(), 2000000u);
  EXPECT_EQ(ToRomanNumeral(-1), "");
  EXPECT_THROW(PDFPageLabels::MakeNumberingStyledString(PDFObjectInt(1), 1), CObjects_Exception);
}

TEST(PageLabelsTest, RangesGiveOneLabelPerPage) {
  struct Case {
    const char* tree;
    int pages;
    const char* labels;
  };
  const Case cases[] = {
      {"<< /Nums [0 << /S /r >> 4 << /S /D >>] >>", 6, "i,ii,iii,iv,1,2"},
      {"<< /Nums [0 << /S /D /St 5 >>] >>", 3, "5,6,7"},
      {"<< /Nums [0 << /S /A >>] >>", 3, "A,B,C"},
      {"<< /Nums [2 << /P (A-) /S /D >>] >>", 4, "1,2,A-1,A-2"},
      {"<< /Nums [0 << /P (Cover) >>] >>", 2, "Cover,Cover"},
      {"<< /Nums [0 << >>] >>", 3, "1,2,3"},
      {"<< /Nums [0 << /S /Q >>] >>", 2, "1,2"},
      {"<< /Nums [0 << /Type /PageLabel /S /a /St 25 >>] >>", 4, "y,z,aa,bb"},
      {"<< /Nums [0 << /P <FEFF00C4> /S /D >>] >>", 1,
       "\xC4"
       "1"},
      // Pairs with a key that is no integer or outside the pages are passed over.
      {"<< /Nums [0 << /S /D >> (x) << /S /r >> 9 << /S /A >> 1 << /S /r >>] >>", 3, "1,i,ii"},
      // A value that is neither dictionary nor reference skips its pair.
      {"<< /Nums [0 5 1 << /S /A >>] >>", 2, "1,A"},
      // A key out of order is passed over, so that every label stays on its own page.
      {"<< /Nums [2 << /S /A >> 1 << /S /r >>] >>", 3, "1,2,A"},
      {"<< /Nums [0 << /S /A >> 0 << /S /r >>] >>", 2, "A,B"},
      // Leaves under Kids, in order.
      {"<< /Kids [<< /Nums [0 << /S /r >>] >> << /Nums [2 << /S /D >>] >>] >>", 4, "i,ii,1,2"},
      {"<< /Nums [0 << /S /D >> 1] >>", 3, "none"},
      {"<< /Nums 7 >>", 3, "none"},
      {"<< >>", 3, "none"},
  };
  MemoryObjectStore store;
  for (const Case& c : cases) {
    const auto tree = Parse(c.tree);
    const PDFPageLabels labels(&store, AsDictionary(tree), c.pages);
    EXPECT_EQ(Labels(labels, c.pages), c.labels) << c.tree;
  }
}

TEST(PageLabelsTest, LookupWithAndWithoutLabels) {
  MemoryObjectStore store;
  const auto tree = Parse("<< /Nums [0 << /S /r >> 2 << /S /D >>] >>");
  const PDFPageLabels labels(&store, AsDictionary(tree), 4);
  EXPECT_EQ(labels.FindPage(L"ii"), 2);
  EXPECT_EQ(labels.FindPage(L"1"), 3);
  // A number that is no label is not taken for a page number.
  EXPECT_EQ(labels.FindPage(L"4"), 0);
  EXPECT_EQ(labels.GetLabel(5), L"5");

  const PDFPageLabels none(&store);
  EXPECT_EQ(none.GetLabel(1), L"");
  EXPECT_EQ(none.FindPage(L"  12"), 12);
  EXPECT_EQ(none.FindPage(L"-3"), -3);
  EXPECT_EQ(none.FindPage(L"xii"), 0);
}

TEST(PageLabelsTest, BrokenRangesAndLoopsRaise) {
  MemoryObjectStore store;
  const auto wrongType = Parse("<< /Nums [0 << /Type /Page >>] >>");
  EXPECT_THROW(PDFPageLabels(&store, AsDictionary(wrongType), 2), CObjects_Exception);
  const auto prefix = Parse("<< /Nums [0 << /P 5 >>] >>");
  EXPECT_THROW(PDFPageLabels(&store, AsDictionary(prefix), 2), CObjects_Exception);
  const auto style = Parse("<< /Nums [0 << /S (D) >>] >>");
  EXPECT_THROW(PDFPageLabels(&store, AsDictionary(style), 2), CObjects_Exception);

  // A Kids tree that leads back to its own root.
  store.Put(5, Parse("<< /Kids [6 0 R] >>"));
  store.Put(6, Parse("<< /Kids [5 0 R] >>"));
  EXPECT_THROW(PDFPageLabels(&store, static_cast<const PDFObjectDictionary&>(*store.Get(5)), 2),
               CPage_Labels_Exception);
  // The same leaf reached twice by two paths is no loop.
  store.Put(7, Parse("<< /Nums [0 << /S /A >>] >>"));
  store.Put(8, Parse("<< /Kids [7 0 R 7 0 R] >>"));
  const PDFPageLabels twice(&store, static_cast<const PDFObjectDictionary&>(*store.Get(8)), 2);
  EXPECT_EQ(Labels(twice, 2), "A,B");
}

}  // namespace
}  // namespace page_labels_test
}  // namespace Core

// Phrase boxes measured for the output: corrections by the installed font's ascent and descent,
// range boxes that leave blank phrases out, and the word-processing cell-text answers.

#include "main/convert/text_box_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/tables/page_tables.h"
#include "core/content/text/phrase.h"
#include "core/fonts/base/font_resource.h"
#include "core/fonts/system/system_font_table.h"
#include "core/textmodel/text_block.h"
#include "main/convert/font_repository.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/word/layout/cell_text_param_analyser.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"

namespace text_box_calculator_test {
namespace {

using Converter::TextBoxCalculator;

TEST(TextBoxCalculator, CorrectsOnlyWhereThePdfFontIsTaller) {
  struct Case {
    float installedAscent, installedDescent, pdfAscent, pdfDescent;
    float top, bottom;  // of a box from bottom 0 to top 100
  };
  const float share = (891.0f + 216.0f) / 100;
  for (const Case& c : {
           // Taller installed ascent: the top stays; the bottom rises by 4 / 11.07 of h / 100.
           Case{905, 212, 891, 216, 100, 4 / share},
           // Within one unit on both sides: nothing.
           Case{891.5f, 215.2f, 891, 216, 100, 0},
           // Shorter on both sides: both edges move in.
           Case{800, 200, 900, 300, 100 - 100.0f / 12, 100.0f / 12},
       }) {
    Math::Rectangle box(0, 100, 10, 0);
    TextBoxCalculator::CorrectBox(
        box, TextBoxCalculator::MakeMetrics(c.installedAscent, c.installedDescent, c.pdfAscent, c.pdfDescent));
    EXPECT_FLOAT_EQ(box.top, c.top) << c.installedAscent;
    EXPECT_NEAR(box.bottom, c.bottom, 1e-5) << c.installedAscent;
  }
}

// One page with one line of text in Arial, not embedded.
std::filesystem::path WriteTextPage(const std::filesystem::path& path, const std::string& text) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 400] /Resources << /Font << /F1 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", "BT /F1 20 Tf 40 200 Td (" + text + ") Tj ET\n");
  pdf.AddObject(
      5, "<< /Type /Font /Subtype /TrueType /BaseFont /Arial /FirstChar 32 /LastChar 126 /Widths [" + [] {
        std::string widths;
        for (int i = 32; i <= 126; ++i) widths += "556 ";
        return widths;
      }() + "] /Encoding /WinAnsiEncoding /FontDescriptor 6 0 R >>");
  pdf.AddObject(6,
                "<< /Type /FontDescriptor /FontName /Arial /Flags 32 /FontBBox [-665 -325 2000 1040] /ItalicAngle 0 "
                "/Ascent 1000 /Descent -300 /CapHeight 716 /StemV 80 >>");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
  return path;
}

class TextBoxCalculatorPage : public ::testing::Test {
 protected:
  // The page's text blocks as the converters' text analysis makes them.
  std::vector<Core::TextBlock>& Blocks(const std::string& text) {
    document_ = ConverterFixtures::Open(WriteTextPage(folder_ / "text.pdf", text));
    auto& page = static_cast<Core::Page&>(*document_->GetPage(0));
    page.Load();
    context_ = std::make_unique<Core::PageTableContext>(page);
    Core::ExtractGroupedText(*context_);
    return context_->freeText;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<Core::PageTableContext> context_;
};

TEST_F(TextBoxCalculatorPage, PhraseBoxShrinksToTheInstalledFont) {
  const auto& blocks = Blocks("Hello");
  ASSERT_EQ(blocks.size(), 1u);
  const Core::PhraseIterator at = blocks[0].GetPhraseIterator();
  ASSERT_NE(at.Current(), nullptr);
  const Math::Rectangle raw = at.Current()->GetBoundingRect();
  // Without a repository nothing changes.
  EXPECT_EQ(TextBoxCalculator(nullptr).GetPhraseBox(at), raw);

  const auto fonts = Converter::BuildFontNameMap();
  const Core::SystemFontInfo* arial = Core::InstalledFonts().Find("Arial", 1);
  if (!arial || arial->FamilyName != "Liberation Sans") {
    GTEST_SKIP() << "Arial is not answered by Liberation Sans here (fonts-liberation2 gives it)";
  }
  TextBoxCalculator calculator(fonts);
  const Math::Rectangle box = calculator.GetPhraseBox(at);
  // Liberation Sans: ascender 1854 and descender 434 of 2048 units per em.
  const auto& font = at.Current()->GetTextState().font.GetFont();
  Math::Rectangle expected = raw;
  TextBoxCalculator::CorrectBox(
      expected, TextBoxCalculator::MakeMetrics(1854000.0f / 2048, 434000.0f / 2048, font->GetAscent() * 1000,
                                               std::fabs(font->GetDescent()) * 1000));
  EXPECT_NE(expected, raw) << "the fixture's font must differ from the installed one";
  EXPECT_FLOAT_EQ(box.top, expected.top);
  EXPECT_FLOAT_EQ(box.bottom, expected.bottom);
  EXPECT_EQ(box.left, raw.left);
  EXPECT_EQ(box.right, raw.right);
  // Asked again, the cached metrics give the same box.
  EXPECT_EQ(calculator.GetPhraseBox(at), box);
}

TEST_F(TextBoxCalculatorPage, RangeBoxWithFlagZeroLeavesBlankPhrasesOut) {
  const auto& blocks = Blocks("Hello world          ");
  ASSERT_EQ(blocks.size(), 1u);
  const Core::TextBlock& block = blocks[0];
  std::vector<Core::CPhrase*> phrases;
  for (Core::PhraseIterator at = block.GetPhraseIterator(); !at.AtEnd(); at.Next()) {
    if (at.Current()) phrases.push_back(at.Current());
  }
  ASSERT_GE(phrases.size(), 2u);
  TextBoxCalculator calculator(nullptr);
  const Math::Rectangle all = calculator.GetRangeBox(block.GetPhraseIterator(), block.GetPhraseEndIterator(), true);
  Math::Rectangle words;
  calculator.GetRangeBox(block.GetPhraseIterator(), block.GetPhraseEndIterator(), false, words);
  float rightmostWord = 0, rightmost = 0;
  for (Core::CPhrase* phrase : phrases) {
    const Math::Rectangle rect = phrase->GetBoundingRect();
    rightmost = std::max(rightmost, rect.right);
    const std::wstring text = phrase->GetText();
    if (text.find_first_not_of(L" ") != std::wstring::npos) rightmostWord = std::max(rightmostWord, rect.right);
  }
  ASSERT_GT(rightmost, rightmostWord) << "the trailing blanks have a phrase of their own";
  EXPECT_EQ(all.right, rightmost);
  EXPECT_EQ(words.right, rightmostWord);
  EXPECT_EQ(words.left, all.left);
  EXPECT_EQ(words.top, all.top);
  EXPECT_EQ(words.bottom, all.bottom);
}

TEST(WordCellTextParamAnalyser, AnswersTheWordProcessingLimits) {
  const Converter::WordConverter::CellTextParamAnalyser analyser;
  EXPECT_EQ(analyser.GetMaxColumns(), 63);
  EXPECT_TRUE(analyser.HasColumnLimit());
  EXPECT_TRUE(analyser.KeepsTextInCells());
}

}  // namespace
}  // namespace text_box_calculator_test

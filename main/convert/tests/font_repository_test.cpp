// Output font names from PDF font names, over a known family list and over the machine's fonts,
// and the unit conversions of the word-processing writers.

#include "main/convert/font_repository.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "main/convert/output_units.h"

namespace font_repository_test {
namespace {

using Converter::FontRepository;

TEST(FontRepository, NormalisedNamesLoseSpacesAndPunctuation) {
  EXPECT_EQ(FontRepository::NormalizeName(L"Times New Roman"), L"TimesNewRoman");
  EXPECT_EQ(FontRepository::NormalizeName(L"Arial,Bold"), L"ArialBold");
  EXPECT_EQ(FontRepository::NormalizeName(L"Arial-BoldMT"), L"ArialBoldMT");
}

TEST(FontRepository, ResolvesNamesAsTheyAreEmbedded) {
  const FontRepository fonts({L"Arial", L"DejaVu Sans", L"Symbol", L"Times New Roman"}, nullptr);
  struct Case {
    const wchar_t* name;
    bool serif;
    bool documentFont;
    const wchar_t* expected;
  };
  for (const Case& c : {
           Case{L"ABCDEF+Arial,Bold", false, true, L"Arial"},
           Case{L"ABCDEF+Arial-BoldMT", true, true, L"Arial"},
           Case{L"TimesNewRomanPSMT", true, true, L"Times New Roman"},
           Case{L"TimesNewRoman", false, false, L"Times New Roman"},
           Case{L"Times New Roman", false, false, L"Times New Roman"},
           Case{L"DejaVuSans-Bold", false, true, L"DejaVu Sans"},
           // An embedded symbol font never maps to an installed one; a named one does.
           Case{L"Symbol", false, true, L"Arial"},
           Case{L"ABCDEF+SymbolMT", true, true, L"Times New Roman"},
           Case{L"Symbol", true, false, L"Symbol"},
           // Five letters, or small ones, are no subset tag: the name is unknown.
           Case{L"ABCDE+Times", true, true, L"Times New Roman"},
           Case{L"abcdef+Arial", false, true, L"Arial"},
           Case{L"abcdef+Arial", true, true, L"Times New Roman"},
           Case{L"UnknownGrotesk", false, true, L"Arial"},
           Case{L"UnknownAntiqua", true, true, L"Times New Roman"},
           // Serif faces by their names when the flag is clear; sans names stay sans.
           Case{L"OLMHVN+NimbusRomNo9L-Regu", false, true, L"Times New Roman"},
           Case{L"ABCDEF+CMR10", false, true, L"Times New Roman"},
           Case{L"ABCDEF+LMRoman10-Regular", false, true, L"Times New Roman"},
           Case{L"ABCDEF+MSSansSerif", false, true, L"Arial"},
           Case{L"ABCDEF+NimbusSanL-Bold", false, true, L"Arial"},
           Case{L"", true, true, L"Times New Roman"},
       }) {
    EXPECT_EQ(fonts.GetOutputFontName(c.name, c.serif, c.documentFont), c.expected) << std::wstring(c.name).c_str();
  }
  // The same name asked again answers alike.
  EXPECT_EQ(fonts.GetOutputFontName(L"ABCDEF+Arial,Bold", false, true), L"Arial");
}

TEST(FontRepository, FirstFamilyOfOneNormalisedNameWins) {
  const FontRepository fonts({L"Times New Roman", L"TimesNewRoman", L"Times-New Roman"}, nullptr);
  EXPECT_EQ(fonts.GetOutputFontName(L"TimesNewRoman", false, false), L"Times New Roman");
  // Containment: the first family in order whose normalised name holds the asked one.
  const FontRepository partial({L"Gentium Book Plus", L"Gentium Plus"}, nullptr);
  EXPECT_EQ(partial.GetOutputFontName(L"Gentium", false, false), L"Gentium Book Plus");
}

TEST(FontRepository, MachineFontsAnswerTheFallbacks) {
  const auto fonts = Converter::BuildFontNameMap();
  ASSERT_TRUE(fonts);
  ASSERT_NE(fonts->GetInstalledFonts(), nullptr);
  EXPECT_EQ(fonts->GetOutputFontName(L"ABCDEF+NoSuchFamilyAtAll,Bold", false, true), L"Arial");
  EXPECT_EQ(fonts->GetOutputFontName(L"NoSuchSerifFamily", true, true), L"Times New Roman");
  // The Liberation fonts of the build machine are installed families of their own.
  EXPECT_EQ(fonts->GetOutputFontName(L"ABCDEF+LiberationSans-Bold", false, true), L"Liberation Sans");
}

TEST(OutputUnits, ConvertCentimetresTwipsAndPoints) {
  EXPECT_EQ(Converter::kCentimetresPerPoint, 0.0352777f);
  EXPECT_EQ(Converter::CentimetresToTwips(2.5f), 1417.0f);
  EXPECT_EQ(Converter::CentimetresToTwips(1.0f), 567.0f);
  EXPECT_EQ(Converter::CentimetresToTwips(0.0008f), 0.0f);
  EXPECT_EQ(Converter::CentimetresToPoints(1.0f), 28.35f);
  // 10 points through centimetres and back.
  EXPECT_FLOAT_EQ(Converter::CentimetresToPoints(Converter::PointsToCentimetres(10.0f)), 10.0f);
  EXPECT_EQ(Converter::PointsToTwips(10.0f), 200.0f);
  EXPECT_FLOAT_EQ(Converter::TwipsToCentimetres(567.0f), 567.0f / 566.92914f);
}

TEST(OutputUnits, PropertyBitsCountFromOne) {
  std::uint32_t mask = 0;
  Converter::SetPropertyBit(mask, 0);
  EXPECT_EQ(mask, 0u);
  Converter::SetPropertyBit(mask, 1);
  Converter::SetPropertyBit(mask, 32);
  EXPECT_EQ(mask, 0x80000001u);
  EXPECT_TRUE(Converter::HasPropertyBit(mask, 1));
  EXPECT_FALSE(Converter::HasPropertyBit(mask, 2));
  EXPECT_FALSE(Converter::HasPropertyBit(mask, 0));
}

}  // namespace
}  // namespace font_repository_test

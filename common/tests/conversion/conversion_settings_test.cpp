#include "common/conversion/conversion_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

namespace conversion_settings_test {
namespace {

using Common::Conversion::ConversionSettings;

struct Fields {
  bool chooseFile;
  bool showResultingPdf;
  bool sendMail;
  std::wstring outputFile;
  bool showBaloon;
  bool office;
  bool disableSetDefaultPrinter;
};

Fields Read(const ConversionSettings& s) {
  return {s.ChooseFile, s.ShowResultingPDF, s.SendMailAfterConvert,    s.OutputFile,
          s.ShowBaloon, s.Office,           s.DisableSetDefaultPrinter};
}

void ExpectFields(const Fields& expected, const ConversionSettings& s) {
  const Fields got = Read(s);
  EXPECT_EQ(expected.chooseFile, got.chooseFile);
  EXPECT_EQ(expected.showResultingPdf, got.showResultingPdf);
  EXPECT_EQ(expected.sendMail, got.sendMail);
  EXPECT_EQ(expected.outputFile, got.outputFile);
  EXPECT_EQ(expected.showBaloon, got.showBaloon);
  EXPECT_EQ(expected.office, got.office);
  EXPECT_EQ(expected.disableSetDefaultPrinter, got.disableSetDefaultPrinter);
}

TEST(ConversionSettingsTest, DefaultsAndEachSetterChangesOnlyItsField) {
  struct Case {
    const char* name;
    std::function<void(ConversionSettings&)> apply;
    Fields expected;
  };
  const Case cases[] = {
      {"defaults", [](ConversionSettings&) {}, {true, true, false, L"", true, false, false}},
      {"choose file off",
       [](ConversionSettings& s) { s.SetChooseFile(false); },
       {false, true, false, L"", true, false, false}},
      {"show result off",
       [](ConversionSettings& s) { s.SetShowResultingPDF(false); },
       {true, false, false, L"", true, false, false}},
      {"send mail on",
       [](ConversionSettings& s) { s.SetSendMailAfterConvert(true); },
       {true, true, true, L"", true, false, false}},
      {"balloon off",
       [](ConversionSettings& s) { s.SetShowBaloon(false); },
       {true, true, false, L"", false, false, false}},
      {"output file",
       [](ConversionSettings& s) { s.SetOutputFile(L"/tmp/out file.pdf"); },
       {true, true, false, L"/tmp/out file.pdf", true, false, false}},
      {"empty output file",
       [](ConversionSettings& s) { s.SetOutputFile(L""); },
       {true, true, false, L"", true, false, false}},
      {"the workspace's conversion job",
       [](ConversionSettings& s) {
         s.SetChooseFile(false);
         s.SetShowResultingPDF(false);
         s.SetSendMailAfterConvert(false);
         s.SetShowBaloon(false);
         s.SetOutputFile(L"/home/u/a.pdf");
       },
       {false, false, false, L"/home/u/a.pdf", false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConversionSettings settings;
    c.apply(settings);
    ExpectFields(c.expected, settings);
  }
}

TEST(ConversionSettingsTest, OutputFileIsACopyOfTheCallersString) {
  ConversionSettings settings;
  std::wstring path = L"/tmp/first.pdf";
  settings.SetOutputFile(path);
  path[5] = L'X';
  path += L".changed";
  EXPECT_EQ(L"/tmp/first.pdf", settings.OutputFile);
}

}  // namespace
}  // namespace conversion_settings_test

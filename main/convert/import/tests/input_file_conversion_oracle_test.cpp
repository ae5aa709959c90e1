// Images, text files and office documents turned into PDF files, checked with qpdf, pdfinfo,
// pdfimages and pdftotext.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/document/document/document.h"
#include "core/page/render/insert_page_context.h"
#include "main/convert/import/convert_file_to_pdf.h"
#include "main/convert/import/convert_image_file_to_pdf.h"
#include "main/convert/import/convert_other_file_to_pdf.h"
#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/convert/import/new_pdf_document.h"
#include "main/convert/import/office_suite_conversion.h"
#include "platform/child_process.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace input_file_conversion_test {

namespace fs = std::filesystem;
using namespace Converter::Import;

fs::path Template() { return KeloTest::SourcePath("main/document/resources/Templates/Empty.template"); }

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string Info(const fs::path& pdf) { return KeloTest::RunTool("pdfinfo", {pdf.string()}).output; }

// pdfimages -list rows after its two heading lines.
std::vector<std::string> ImageRows(const fs::path& pdf) {
  const std::string list = KeloTest::RunTool("pdfimages", {"-list", pdf.string()}).output;
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (int line = 0; start < list.size(); ++line) {
    std::size_t end = list.find('\n', start);
    if (end == std::string::npos) end = list.size();
    if (line >= 2 && end > start) rows.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

class ImageFileConversionOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto generator = KeloTest::SourcePath("main/convert/import/tests/data/make_input_images.py");
    if (Platform::RunProgram("/usr/bin/python3", {generator.string(), folder_.Path().string()}).exitStatus != 0)
      GTEST_SKIP() << "the images were not made: /usr/bin/python3 with python3-pil is missing";
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(ImageFileConversionOracleTest, APageIsTheImageAtItsResolutionWithAMaskOnlyForAlpha) {
  struct Case {
    const char* image;
    const char* maskKind;  // the second row's kind in pdfimages -list, or none
  };
  for (const Case c : {Case{"rgba.png", "smask"}, Case{"photo.jpg", nullptr}}) {
    SCOPED_TRACE(c.image);
    const fs::path target = folder_ / (std::string(c.image) + ".pdf");
    ASSERT_TRUE(ConvertImageFileToPdf(folder_ / c.image, target, Template()));
    EXPECT_TRUE(KeloTest::QpdfCheck(target));
    const std::string info = Info(target);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // Both images are two inches by one at their own resolution.
    EXPECT_NE(info.find("Page size:       144 x 72 pts"), std::string::npos) << info;
    const auto rows = ImageRows(target);
    ASSERT_EQ(rows.size(), c.maskKind ? 2u : 1u);
    EXPECT_NE(rows[0].find(" image "), std::string::npos) << rows[0];
    if (c.maskKind) {
      EXPECT_NE(rows[1].find(c.maskKind), std::string::npos) << rows[1];
    }
  }
}

TEST_F(ImageFileConversionOracleTest, ABrokenImageAMissingTemplateOrAFailedSaveWriteNothing) {
  WriteFile(folder_ / "broken.png", "\x89PNG\r\n\x1a\nnot really");
  EXPECT_FALSE(ConvertImageFileToPdf(folder_ / "broken.png", folder_ / "broken.pdf", Template()));
  EXPECT_FALSE(fs::exists(folder_ / "broken.pdf"));
  EXPECT_FALSE(ConvertImageFileToPdf(folder_ / "rgba.png", folder_ / "orphan.pdf", folder_ / "none.template"));
  EXPECT_FALSE(ConvertImageFileToPdf(folder_ / "rgba.png", folder_ / "orphan.pdf", fs::path()));
  EXPECT_FALSE(fs::exists(folder_ / "orphan.pdf"));
  EXPECT_FALSE(ConvertImageFileToPdf(folder_ / "rgba.png", folder_ / "no-folder" / "out.pdf", Template()));
  EXPECT_FALSE(fs::exists(folder_ / "no-folder"));
}

TEST_F(ImageFileConversionOracleTest, TheProgramsRouteGoesByTheLowerCasedExtension) {
  if (EmptyTemplatePath().empty()) GTEST_SKIP() << "no Templates/Empty.template beside the test program";
  fs::copy_file(folder_ / "rgba.png", folder_ / "Shot.PNG");
  WriteFile(folder_ / "Empty.TXT", "");
  ASSERT_TRUE(ConvertFileToPdfHere(folder_ / "Shot.PNG", folder_ / "shot.pdf"));
  EXPECT_EQ(ImageRows(folder_ / "shot.pdf").size(), 2u);
  ASSERT_TRUE(ConvertFileToPdfHere(folder_ / "Empty.TXT", folder_ / "empty.pdf"));
  EXPECT_TRUE(ImageRows(folder_ / "empty.pdf").empty());
  EXPECT_TRUE(KeloTest::QpdfCheck(folder_ / "empty.pdf"));
}

class TextFileConversionOracleTest : public ::testing::Test {
 protected:
  TextFileConversion Conversion(TextPourer pour = {}) const { return {Template(), 1 << 20, std::move(pour)}; }
  KeloTest::ScratchFolder folder_;
};

TEST_F(TextFileConversionOracleTest, AnEmptyFileGivesTheTemplateUnchanged) {
  WriteFile(folder_ / "empty.txt", "");
  bool poured = false;
  ASSERT_TRUE(ConvertTextFileToPdf(folder_ / "empty.txt", folder_ / "empty.pdf", Conversion([&](auto&, auto&, auto&) {
                                     poured = true;
                                     return true;
                                   })));
  EXPECT_FALSE(poured);
  EXPECT_TRUE(KeloTest::QpdfCheck(folder_ / "empty.pdf"));
  const std::string info = Info(folder_ / "empty.pdf");
  const std::string original = Info(Template());
  for (const char* line : {"Pages:           1\n", "Page size:       612 x 792 pts"}) {
    EXPECT_NE(original.find(line), std::string::npos);
    EXPECT_NE(info.find(line), std::string::npos) << info;
  }
  EXPECT_EQ(KeloTest::RunTool("pdftotext", {(folder_ / "empty.pdf").string(), "-"}).output.find_first_not_of("\f\n "),
            std::string::npos);
}

TEST_F(TextFileConversionOracleTest, TheWholeTextIsPouredAndThePagesItAddsAreSaved) {
  // UTF-8 after its mark, 300 lines.
  std::string bytes = "\xEF\xBB\xBF";
  for (int line = 1; line <= 300; ++line) bytes += "line " + std::to_string(line) + " caf\xC3\xA9\n";
  WriteFile(folder_ / "long.txt", bytes);
  std::wstring seen;
  const auto pour = [&](Core::Document& document, Core::Document& blank, const std::wstring& text) {
    seen = text;
    // One page for each hundred lines past the first hundred.
    for (int page = 0; page < 2; ++page) {
      Core::InsertPageContext context(-1);
      document.InsertPages(blank, -1, {0}, context);
    }
    return true;
  };
  ASSERT_TRUE(ConvertTextFileToPdf(folder_ / "long.txt", folder_ / "long.pdf", Conversion(pour)));
  EXPECT_NE(seen.find(L"line 1 caf\u00e9\n"), std::wstring::npos);
  EXPECT_NE(seen.find(L"line 300 caf\u00e9\n"), std::wstring::npos);
  EXPECT_EQ(seen.find(L'\uFEFF'), std::wstring::npos);
  EXPECT_TRUE(KeloTest::QpdfCheck(folder_ / "long.pdf"));
  EXPECT_NE(Info(folder_ / "long.pdf").find("Pages:           3\n"), std::string::npos);
}

TEST_F(TextFileConversionOracleTest, WhatCannotBeReadOrLaidOutWritesNothing) {
  WriteFile(folder_ / "text.txt", "some text\n");
  WriteFile(folder_ / "large.txt", std::string((1 << 20) + 1, 'x'));
  const auto pours = [](auto&, auto&, auto&) { return true; };
  const auto fails = [](auto&, auto&, auto&) { return false; };
  const auto raises = [](auto&, auto&, auto&) -> bool { throw std::runtime_error("no font"); };
  struct Case {
    const char* name;
    const char* source;
    TextFileConversion conversion;
  };
  const Case cases[] = {
      {"past the size bound", "large.txt", Conversion(pours)},
      {"missing source", "missing.txt", Conversion(pours)},
      {"no pourer yet", "text.txt", Conversion()},
      {"pourer fails", "text.txt", Conversion(fails)},
      {"pourer raises", "text.txt", Conversion(raises)},
      {"missing template", "text.txt", {folder_ / "none.template", 1 << 20, pours}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ConvertTextFileToPdf(folder_ / c.source, folder_ / "out.pdf", c.conversion));
    EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));
  }
  // The bound itself still converts.
  WriteFile(folder_ / "bound.txt", std::string(1 << 20, 'x'));
  EXPECT_TRUE(ConvertTextFileToPdf(folder_ / "bound.txt", folder_ / "out.pdf", Conversion(pours)));
}

TEST(OtherFileConversionTest, TheServiceGetsTheTargetFixedAndNoDialogsMailOrBalloon) {
  Common::Conversion::ConversionSettings seen;
  fs::path source;
  bool flag = false;
  EXPECT_TRUE(
      ConvertOtherFileToPdf("/docs/letter.docx", "/tmp/out.pdf", [&](const auto& settings, const auto& file, bool f) {
        seen = settings;
        source = file;
        flag = f;
        return true;
      }));
  EXPECT_EQ(source, fs::path("/docs/letter.docx"));
  EXPECT_TRUE(flag);
  EXPECT_FALSE(seen.ChooseFile);
  EXPECT_FALSE(seen.ShowResultingPDF);
  EXPECT_FALSE(seen.SendMailAfterConvert);
  EXPECT_FALSE(seen.ShowBaloon);
  EXPECT_EQ(seen.OutputFile, L"/tmp/out.pdf");
  EXPECT_FALSE(seen.Office);
  EXPECT_FALSE(seen.DisableSetDefaultPrinter);
  EXPECT_FALSE(ConvertOtherFileToPdf(
      "a.docx", "b.pdf", [](const auto&, const auto&, bool) -> bool { throw std::runtime_error("service gone"); }));
}

TEST(OfficeSuiteConversionOracleTest, TheSuiteWritesTheDocumentsPdf) {
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "soffice (LibreOffice) is not installed";
  KeloTest::ScratchFolder folder;
  // A name with a space and a leading dash, which must reach the suite as a file.
  const fs::path source = folder / "-a letter.rtf";
  WriteFile(source, "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0 Hello from the office suite\\par}");
  ASSERT_TRUE(ConvertOtherFileToPdf(source, folder / "letter.pdf"));
  EXPECT_TRUE(KeloTest::QpdfCheck(folder / "letter.pdf"));
  const auto text = KeloTest::RunTool("pdftotext", {(folder / "letter.pdf").string(), "-"});
  EXPECT_NE(text.output.find("Hello from the office suite"), std::string::npos) << text.output;

  // The suite's own kind, as the file manager's "Convert to PDF" hands it over.
  const auto odt =
      KeloTest::RunTool("soffice", {"--headless", "-env:UserInstallation=file://" + (folder / "profile").string(),
                                    "--convert-to", "odt", "--outdir", (folder / "odt").string(), source.string()});
  ASSERT_TRUE(fs::exists(folder / "odt" / "-a letter.odt")) << odt.output;
  const fs::path letter = folder / "Café letter.odt";
  fs::rename(folder / "odt" / "-a letter.odt", letter);
  ASSERT_TRUE(ConvertOtherFileToPdf(letter, folder / "Café letter.pdf"));
  EXPECT_TRUE(KeloTest::QpdfCheck(folder / "Café letter.pdf"));
  const auto odtText = KeloTest::RunTool("pdftotext", {(folder / "Café letter.pdf").string(), "-"});
  EXPECT_NE(odtText.output.find("Hello from the office suite"), std::string::npos) << odtText.output;

  // A missing source, and a conversion that would need a dialog, write nothing.
  EXPECT_FALSE(ConvertOtherFileToPdf(folder / "missing.docx", folder / "missing.pdf"));
  EXPECT_FALSE(fs::exists(folder / "missing.pdf"));
  Common::Conversion::ConversionSettings asking = OtherFileSettings(folder / "asked.pdf");
  asking.SetChooseFile(true);
  EXPECT_FALSE(ConvertWithOfficeSuite(asking, source));
  EXPECT_FALSE(fs::exists(folder / "asked.pdf"));
}

TEST(OfficeSuiteConversionTest, ASuiteThatHangsIsStoppedAtItsLimitAndNothingIsWritten) {
  KeloTest::ScratchFolder folder;
  // A suite that never ends, found first on the PATH.
  fs::create_directory(folder / "bin");
  WriteFile(folder / "bin" / "soffice", "#!/bin/sh\nexec sleep 600\n");
  fs::permissions(folder / "bin" / "soffice", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  KeloTest::ScopedEnv onPath("PATH", (folder / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
  WriteFile(folder / "letter.docx", "not read");
  EXPECT_FALSE(ConvertWithOfficeSuite(OtherFileSettings(folder / "letter.pdf"), folder / "letter.docx",
                                      std::chrono::seconds(1)));
  EXPECT_FALSE(fs::exists(folder / "letter.pdf"));
}

// Which of the suite's applications count as installed, for a suite of our own making on the PATH.
TEST(OfficeSuiteConversionTest, AnApplicationIsInstalledWhenItsConfigurationLayerIsInTheSuitesFolder) {
  KeloTest::ScratchFolder folder;
  fs::create_directories(folder / "suite" / "program");
  fs::create_directories(folder / "suite" / "share" / "registry");
  fs::create_directory(folder / "bin");
  WriteFile(folder / "suite" / "program" / "soffice", "#!/bin/sh\nexit 0\n");
  fs::permissions(folder / "suite" / "program" / "soffice", fs::perms::owner_all);
  fs::create_symlink(folder / "suite" / "program" / "soffice", folder / "bin" / "soffice");
  WriteFile(folder / "suite" / "share" / "registry" / "writer.xcd", "");
  fs::create_directory(folder / "suite" / "share" / "registry" / "calc.xcd");  // not a file
  {
    KeloTest::ScopedEnv onPath("PATH", (folder / "bin").string());
    EXPECT_TRUE(IsOfficeSuiteModuleInstalled(OfficeSuiteModule::Writer));
    EXPECT_FALSE(IsOfficeSuiteModuleInstalled(OfficeSuiteModule::Calc));
    EXPECT_FALSE(IsOfficeSuiteModuleInstalled(OfficeSuiteModule::Impress));
  }
  KeloTest::ScopedEnv nowhere("PATH", (folder / "suite" / "share").string());
  EXPECT_FALSE(IsOfficeSuiteModuleInstalled(OfficeSuiteModule::Writer));
}

}  // namespace input_file_conversion_test

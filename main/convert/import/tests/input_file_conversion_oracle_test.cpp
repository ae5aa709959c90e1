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
#include "platform/recent_documents.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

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

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

TEST_F(ImageFileConversionOracleTest, PicturesKeepTheirPixelsAndAJpegItsBytes) {
  struct Case {
    const char* image;
    const char* colour;  // pdfimages -list: color, bits per component, encoding
    const char* bits;
    const char* encoding;
    bool mask;
    const char* pageSize;  // pdfinfo, for the files that state their resolution
  };
  const char* const kTwoByOne = "144 x 72 pts";
  const Case cases[] = {
      {"translucent.png", "rgb", "8", "image", true, kTwoByOne},
      {"grey.png", "gray", "8", "image", false, kTwoByOne},
      {"palette.png", "index", "8", "image", false, kTwoByOne},
      {"Café.png", "index", "8", "image", false, kTwoByOne},
      // 16 bits a sample stay 16 bits, with and without alpha.
      {"deep.png", "gray", "16", "image", false, kTwoByOne},
      {"deep-rgba.png", "rgb", "16", "image", true, kTwoByOne},
      {"lines.png", "gray", "1", "image", false, kTwoByOne},
      {"transparent.gif", "index", "8", "image", true, nullptr},
      {"colour.bmp", "rgb", "8", "image", false, nullptr},
      {"colour.jpg", "rgb", "8", "jpeg", false, kTwoByOne},
      {"grey.jpg", "gray", "8", "jpeg", false, kTwoByOne},
      {"cmyk.jpg", "cmyk", "8", "jpeg", false, kTwoByOne},
  };
  const auto checker = KeloTest::SourcePath("main/convert/import/tests/data/same_pixels.py");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const fs::path source = folder_ / c.image;
    const fs::path target = folder_ / (std::string(c.image) + ".pdf");
    ASSERT_TRUE(ConvertImageFileToPdf(source, target, Template()));
    EXPECT_TRUE(KeloTest::QpdfCheck(target));
    if (c.pageSize) {
      EXPECT_NE(Info(target).find(std::string("Page size:       ") + c.pageSize), std::string::npos) << Info(target);
    }
    const auto rows = ImageRows(target);
    ASSERT_EQ(rows.size(), c.mask ? 2u : 1u);
    const auto words = Words(rows[0]);
    ASSERT_GE(words.size(), 9u) << rows[0];
    EXPECT_EQ(words[2], "image");
    EXPECT_EQ(words[5], c.colour) << rows[0];
    EXPECT_EQ(words[7], c.bits) << rows[0];
    EXPECT_EQ(words[8], c.encoding) << rows[0];
    if (c.mask) {
      EXPECT_EQ(Words(rows[1]).at(2), "smask") << rows[1];
    }

    const fs::path out = folder_ / "out";
    fs::create_directories(out);
    const std::string prefix = (out / "i").string();
    if (std::string(c.encoding) == "jpeg") {
      ASSERT_TRUE(KeloTest::RunTool("pdfimages", {"-j", target.string(), prefix}).Succeeded());
      EXPECT_TRUE(KeloTest::ReadFile(out / "i-000.jpg") == KeloTest::ReadFile(source))
          << "the stored bytes are not the file's";
      // The page shows the picture's colours, not their negative (Adobe's CMYK is stored inverted):
      // MuPDF draws the page's pixels as Pillow decodes the file.
      if (KeloTest::HaveTool("mutool")) {
        const fs::path drawn = out / "page.png";
        ASSERT_TRUE(KeloTest::RunTool("mutool", {"draw", "-q", "-r", "50", "-o", drawn.string(), target.string(), "1"})
                        .Succeeded());
        const auto compared = Platform::RunProgram(
            "/usr/bin/python3",
            {"-c",
             "import sys; from PIL import Image, ImageChops, ImageStat\n"
             "a = Image.open(sys.argv[1]).convert('RGB'); b = Image.open(sys.argv[2]).convert('RGB')\n"
             "d = ImageStat.Stat(ImageChops.difference(a, b)).mean if a.size == b.size else [255]\n"
             "print(d); sys.exit(0 if max(d) < 1 else 1)",
             source.string(), drawn.string()});
        EXPECT_EQ(compared.exitStatus, 0) << compared.output << compared.errors;
      }
    } else {
      ASSERT_TRUE(KeloTest::RunTool("pdfimages", {"-png", target.string(), prefix}).Succeeded());
      std::vector<std::string> arguments = {checker.string(), source.string(), (out / "i-000.png").string()};
      if (c.mask) arguments.push_back((out / "i-001.png").string());
      const auto compared = Platform::RunProgram("/usr/bin/python3", arguments);
      EXPECT_EQ(compared.exitStatus, 0) << compared.output;
    }
    fs::remove_all(out);
  }
}

TEST_F(ImageFileConversionOracleTest, EveryPageOfATiffFileIsAPageAtItsOwnResolution) {
  struct Page {
    const char* size;  // pdfinfo
    const char* colour;  // pdfimages -list: color, bits per component, x-ppi
    const char* bits;
    const char* ppi;
  };
  struct Case {
    const char* file;
    bool programsRoute;  // through the program's own choice by extension
    std::vector<Page> pages;
  };
  const Case cases[] = {
      {"pages.tif",
       false,
       {{"612 x 792", "gray", "8", "100"}, {"612 x 792", "rgb", "8", "100"}, {"612 x 792", "gray", "1", "100"}}},
      {"Mixed.TIFF", true, {{"144 x 72", "rgb", "8", "50"}, {"72 x 36", "gray", "8", "100"}}},
  };
  const auto checker = KeloTest::SourcePath("main/convert/import/tests/data/same_pixels.py");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path source = folder_ / c.file;
    const fs::path target = folder_ / (std::string(c.file) + ".pdf");
    if (c.programsRoute) {
      if (EmptyTemplatePath().empty()) GTEST_SKIP() << "no Templates/Empty.template beside the test program";
      ASSERT_TRUE(ConvertFileToPdfHere(source, target));
    } else {
      ASSERT_TRUE(ConvertImageFileToPdf(source, target, Template()));
    }
    EXPECT_TRUE(KeloTest::QpdfCheck(target));
    const std::string info =
        KeloTest::RunTool("pdfinfo", {"-f", "1", "-l", std::to_string(c.pages.size() + 1), target.string()}).output;
    EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages.size()) + "\n"), std::string::npos) << info;
    const auto rows = ImageRows(target);
    ASSERT_EQ(rows.size(), c.pages.size());
    const fs::path out = folder_ / "out";
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      SCOPED_TRACE(i + 1);
      const Page& page = c.pages[i];
      const std::string label = "Page    " + std::to_string(i + 1) + " size:";
      const std::size_t at = info.find(label);
      ASSERT_NE(at, std::string::npos) << info;
      const std::string line = info.substr(at, info.find('\n', at) - at);
      EXPECT_NE(line.find(std::string(" ") + page.size + " pts"), std::string::npos) << line;
      const auto words = Words(rows[i]);
      ASSERT_GE(words.size(), 13u) << rows[i];
      EXPECT_EQ(words[0], std::to_string(i + 1)) << rows[i];
      EXPECT_EQ(words[5], page.colour) << rows[i];
      EXPECT_EQ(words[7], page.bits) << rows[i];
      EXPECT_EQ(words[8], "image") << rows[i];
      EXPECT_EQ(words[12], page.ppi) << rows[i];
      fs::create_directories(out);
      const std::string number = std::to_string(i + 1);
      ASSERT_TRUE(
          KeloTest::RunTool("pdfimages", {"-png", "-f", number, "-l", number, target.string(), (out / "p").string()})
              .Succeeded());
      const auto compared = Platform::RunProgram("/usr/bin/python3", {checker.string(), "--frame", std::to_string(i),
                                                                      source.string(), (out / "p-000.png").string()});
      EXPECT_EQ(compared.exitStatus, 0) << compared.output;
      fs::remove_all(out);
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
      KeloTest::RunTool("soffice", {"--headless", "-env:UserInstallation=" + Platform::FileUri(folder / "profile"),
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

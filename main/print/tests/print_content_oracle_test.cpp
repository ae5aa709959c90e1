// What to print reaches the printed file: a page whose content and whose stamp each carry a word,
// printed to a file with the document only, with its markups and with the markups only; pdftotext
// reads which words the printed sheet holds. A document whose pages share their fonts prints each
// font program once (pdffonts).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "core/engine/engine_services.h"
#include "core/objects/base/pdf_core.h"
#include "main/print/print_job.h"
#include "main/print/print_manager.h"
#include "main/print/print_settings.h"
#include "main/print/spool_print_sheets.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace print_content_oracle_test {
namespace {

using Content = Printing::PrintSettings::Content;

// One page: "Pagetext" in its content, "Stamptext" in the appearance of a stamp below it.
void WriteStampedPage(const std::filesystem::path& path) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents 4 0 R"
                " /Resources << /Font << /F1 5 0 R >> >> /Annots [6 0 R] >>");
  pdf.AddStream(4, "", "BT /F1 24 Tf 30 320 Td (Pagetext) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddObject(6, "<< /Type /Annot /Subtype /Stamp /Rect [0 60 300 120] /F 4 /NM (stamp) /AP << /N 7 0 R >> >>");
  pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 300 60] /Resources << /Font << /F1 5 0 R >> >>",
                "BT /F1 24 Tf 10 20 Td (Stamptext) Tj ET");
  pdf.AddXrefSection("/Size 8 /Root 1 0 R");
  std::ofstream(path, std::ios::binary) << pdf.Bytes();
}

// Whether pdftotext reads each word in `pdf`.
std::pair<bool, bool> Words(const std::filesystem::path& pdf) {
  const auto text = KeloTest::RunTool("pdftotext", {pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  return {text.output.find("Pagetext") != std::string::npos, text.output.find("Stamptext") != std::string::npos};
}

TEST(PrintContentOracleTest, WhatToPrintDecidesWhichWordsThePrintedSheetHolds) {
  if (KeloTest::RunTool("pdftotext", {"-v"}).missing) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  Core::PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  const auto source = folder / "Документы Café.pdf";
  WriteStampedPage(source);
  ASSERT_EQ(Words(source), std::pair(true, true));
  KeloTest::OpenDocument document(Core::EngineServices());
  document.Load(source);
  ASSERT_EQ(document.GetPageCount(), 1);

  for (const int content : {Content::Document, Content::DocumentAndMarkups, Content::MarkupsOnly}) {
    SCOPED_TRACE(content);
    Printing::PrintSettings settings;
    settings.pages = {0};
    settings.content = content;
    settings.toFile = true;
    settings.file = folder / ("Печать " + std::to_string(content) + ".pdf");
    auto sheets = Printing::SpoolPrintSheets::ToFile(settings.file, Printing::PrintManager::kPrinterDpi);
    ASSERT_TRUE(sheets);
    Printing::PrintJob job(document, settings, *sheets, {});
    ASSERT_EQ(job.PrintPages({}), Printing::PrintJob::Outcome::Printed);
    const auto [page, stamp] = Words(settings.file);
    EXPECT_EQ(page, content != Content::MarkupsOnly);
    EXPECT_EQ(stamp, content != Content::Document);
  }
}

TEST(PrintContentOracleTest, FontsThePagesShareArePrintedOnce) {
  if (KeloTest::RunTool("pdffonts", {"-v"}).missing) GTEST_SKIP() << "pdffonts (poppler-utils) is not installed";
  const auto sample = KeloTest::SamplePath("luatex-v16-outlines.pdf");
  KELO_REQUIRE_FILE(sample);
  Core::PDFCore::Initialize({}, "", L"");
  KeloTest::ScratchFolder folder;
  KeloTest::OpenDocument document(Core::EngineServices());
  document.Load(sample);
  ASSERT_GT(document.GetPageCount(), 20);
  Printing::PrintSettings settings;
  for (int i = 0; i < document.GetPageCount(); ++i) settings.pages.push_back(i);
  settings.toFile = true;
  settings.file = folder / "Документы.pdf";
  auto sheets = Printing::SpoolPrintSheets::ToFile(settings.file, Printing::PrintManager::kPrinterDpi);
  ASSERT_TRUE(sheets);
  Printing::PrintJob job(document, settings, *sheets, {});
  ASSERT_EQ(job.PrintPages({}), Printing::PrintJob::Outcome::Printed);

  // pdffonts lists a font once for each program embedded; a subset's tag comes before its "+".
  const auto listed = KeloTest::RunTool("pdffonts", {settings.file.string()});
  ASSERT_TRUE(listed.Succeeded()) << listed.errors;
  std::istringstream lines(listed.output);
  std::multiset<std::string> names;
  std::string line;
  for (int skipped = 0; skipped < 2 && std::getline(lines, line); ++skipped) {}
  while (std::getline(lines, line)) {
    const std::string name = line.substr(0, line.find(' '));
    names.insert(name.substr(name.find('+') + 1));
  }
  ASSERT_GT(names.size(), 3u) << listed.output;
  for (const std::string& name : names) EXPECT_EQ(names.count(name), 1u) << name << " in\n" << listed.output;
}

}  // namespace
}  // namespace print_content_oracle_test

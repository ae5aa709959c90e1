// Copying page text in the program on the virtual X server, as a user copies it: the program is
// started on a document, xdotool presses Ctrl+A in the view (every page's text selected) and
// Ctrl+C, and xclip reads the clipboard. Its letters, in order, are pdftotext's (-raw): on pages whose
// glyphs show ligatures, a Type 3 font's glyphs named by number, text a form draws, a word broken
// over a line's end, and a scan that ocrmypdf made searchable. Runs only under scripts/screenshot
// (Xvfb, xcb).

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "main/app/tests/screenshot/xdotool_driver.h"
#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace page_text_copy_xvfb_test {
namespace {

using namespace std::chrono_literals;
using namespace XdotoolDriver;
namespace fs = std::filesystem;

// Helvetica (F1) with codes 1 and 2 on its fi and fl glyphs, read as two letters by a ToUnicode map,
// and a Type 3 font (F2) whose glyph for each code is named /a and the code's number.
constexpr const char* kToUnicode =
    "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Ligatures def "
    "1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfchar <01> <00660069> <02> <0066006C> endbfchar "
    "endcmap CMapName currentdict /CMap defineresource pop end end";

// Four pages: ligatures, the numbered Type 3 glyphs, a form's text beside the page's own, and
// "hyphen-" ending a line that "ation" goes on from.
void WriteTextPages(const fs::path& file) {
  const std::string resources = "/Resources << /Font << /F1 8 0 R /F2 10 0 R >> /XObject << /Fm1 11 0 R >> >>";
  const char* contents[] = {
      "BT /F1 12 Tf 72 700 Td (\\001le and \\002oat and \\001rst de\\001ne of\\001ce) Tj ET",
      "BT /F2 12 Tf 72 700 Td (Numbered glyphs, 42 of them) Tj ET",
      "BT /F1 12 Tf 72 700 Td (The page's own line) Tj ET q 1 0 0 1 0 -100 cm /Fm1 Do Q",
      "BT /F1 12 Tf 14 TL 72 700 Td (a word broken by hyphen-) Tj T* (ation and the rest) Tj ET",
  };
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (int i = 0; i < 4; ++i) {
    const int page = 12 + 2 * i;
    kids += std::to_string(page) + " 0 R ";
    pdf.AddObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(page + 1) +
                            " 0 R " + resources + " >>");
    pdf.AddStream(page + 1, "", contents[i]);
  }
  pdf.AddObject(2, "<< /Type /Pages /Kids [" + kids + "] /Count 4 >>");
  pdf.AddObject(8,
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
                "/BaseEncoding /WinAnsiEncoding /Differences [1 /fi /fl] >> /ToUnicode 9 0 R >>");
  pdf.AddStream(9, "", kToUnicode);
  std::string differences = "[0";
  std::string widths;
  for (int code = 0; code < 256; ++code) {
    differences += " /a" + std::to_string(code);
    widths += " 600";
  }
  pdf.AddObject(10,
                "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 600 700] /FontMatrix [0.001 0 0 0.001 0 0] "
                "/CharProcs << >> /Encoding << /Type /Encoding /Differences " +
                    differences + "] >> /FirstChar 0 /LastChar 255 /Widths [" + widths + "] >>");
  pdf.AddStream(11, "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 8 0 R >> >>",
                "BT /F1 12 Tf 72 700 Td (placed by a form) Tj ET");
  pdf.AddXrefSection("/Size 20 /Root 1 0 R");
  KeloTest::WriteFile(file, pdf.Bytes());
}

// A page of large Helvetica lines drawn by pdftoppm and made searchable by ocrmypdf (its text in an
// invisible layer over the image). False, with the reason in `why`, when a tool is missing.
bool WriteSearchableScan(const fs::path& folder, const fs::path& file, std::string& why) {
  for (const char* tool : {"pdftoppm", "ocrmypdf"}) {
    if (!KeloTest::HaveTool(tool)) {
      why = std::string(tool) + " is not installed";
      return false;
    }
  }
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "",
                "BT /F1 28 Tf 72 680 Td 40 TL (The quick brown fox) Tj T* (jumps over the lazy dog) Tj T* "
                "(Scanned pages become searchable) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  KeloTest::WriteFile(folder / "typed.pdf", pdf.Bytes());
  const auto drawn = KeloTest::RunTool("pdftoppm", {"-r", "200", "-gray", "-png", "-singlefile",
                                                    (folder / "typed.pdf").string(), (folder / "scan").string()});
  EXPECT_TRUE(drawn.Succeeded()) << drawn;
  const auto made = KeloTest::RunTool(
      "ocrmypdf", {"-q", "-l", "eng", "--image-dpi", "200", (folder / "scan.png").string(), file.string()});
  EXPECT_TRUE(made.Succeeded()) << made;
  return drawn.Succeeded() && made.Succeeded();
}

// The letters of a text in order, white space of every kind left out.
std::string Letters(const std::string& text) {
  std::string letters;
  for (const char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) letters += c;
  return letters;
}

std::string Clipboard() {
  const auto read = Platform::RunProgram(*Platform::FindProgram("timeout"),
                                         {"5", "xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
  return read.exitStatus == 0 ? read.output : std::string();
}

// The names of the visible windows, one a line.
std::string ShownWindows() {
  std::string names;
  std::istringstream windows(XdoOutput({"search", "--onlyvisible", "--name", "."}));
  for (std::string window; std::getline(windows, window);) names += "\n" + Xdo({"getwindowname", window});
  return names;
}

class PageTextCopyXvfbOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ScreenshotRun()) GTEST_SKIP() << "runs under scripts/screenshot only";
    for (const char* tool : {"xdotool", "xclip", "timeout", "kill", "pdftotext"})
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
  }

  // Starts the program on the file, selects every page's text with Ctrl+A, copies it with Ctrl+C
  // and expects the clipboard to spell pdftotext's letters.
  void ExpectCopiedLetters(const fs::path& file) {
    // In content order, as the page shows it: the default layout takes the hyphen out of a word
    // broken over a line's end, which a copy keeps.
    const auto peer = KeloTest::RunTool("pdftotext", {"-raw", "-enc", "UTF-8", file.string(), "-"});
    ASSERT_TRUE(peer.Succeeded()) << peer;
    const std::string expected = Letters(peer.output);
    ASSERT_FALSE(expected.empty());
    Platform::ProgramResult result;
    ProgramThread program = Start(result, {file.string()});
    const std::string frame = WaitForFrame("^Kelo PDF 5 - " + file.stem().string() + "$");
    if (frame.empty()) {
      const std::string shown = ShownWindows();
      EndTimedPrograms();
      program.Join();
      FAIL() << "no frame named after the document; windows shown:" << shown << "\nthe program ended with "
             << result.exitStatus << ": " << result.errors;
    }
    ASSERT_TRUE(Focus(frame));
    const Rect g = GeometryOf(frame);
    // Into the view, under the ribbon: the hand tool's click moves nothing.
    Xdo({"mousemove", std::to_string(g.x + g.width / 2), std::to_string(g.y + g.height / 2), "click", "1"});
    Xdo({"key", "ctrl+a"});
    Xdo({"key", "ctrl+c"});
    std::string copied;
    WaitFor([&] { return Letters(copied = Clipboard()) == expected; }, 20s);
    EXPECT_EQ(Letters(copied), expected) << "copied:\n" << copied << "\npdftotext:\n" << peer.output;
    EndSession(frame, program, result);
  }

  ProgramHome home_;
};

TEST_F(PageTextCopyXvfbOracleTest, LigaturesNumberedType3GlyphsFormTextAndABrokenWordAreCopiedWhole) {
  const fs::path file = home_.scratch / "pages.pdf";
  WriteTextPages(file);
  ExpectCopiedLetters(file);
}

TEST_F(PageTextCopyXvfbOracleTest, AScanMadeSearchableByOcrmypdfIsCopiedAsItReads) {
  const fs::path file = home_.scratch / "searchable.pdf";
  std::string why;
  if (!WriteSearchableScan(home_.scratch.Path(), file, why)) {
    if (!why.empty()) GTEST_SKIP() << why;
    return;
  }
  ExpectCopiedLetters(file);
}

}  // namespace
}  // namespace page_text_copy_xvfb_test

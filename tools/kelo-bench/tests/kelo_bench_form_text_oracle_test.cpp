// The text command on pages made here that draw text through forms and under optional content:
// its words are those pdftotext and mutool draw -F txt read (forms nested, placed by their
// matrices and drawn more than once; layers and forms that are off left out).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_form_text_oracle_test {
namespace {

namespace fs = std::filesystem;

const char* const kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";

// One page (object 3) whose content is object 4, Helvetica as /F1 (object 5), the objects given,
// and optional-content groups 20 (on) and 21 (off).
struct Page {
  const char* name;
  std::string content;
  std::string resources;
  std::map<int, std::pair<std::string, std::string>> forms;  // number: dictionary entries, content
  std::vector<std::string> shown;  // words that must be read
  std::vector<std::string> hidden;  // words that must not
};

std::string Build(const Page& page) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [20 0 R 21 0 R] /D << /Order [20 0 R 21 0 R] "
                "/OFF [21 0 R] >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 "
                "R >> " +
                    page.resources + " /Properties << /On 20 0 R /Off 21 0 R /OffSet 22 0 R >> >> >>");
  pdf.AddStream(4, "", page.content);
  pdf.AddObject(5, kFont);
  for (const auto& [number, form] : page.forms) {
    pdf.AddStream(number,
                  "/Type /XObject /Subtype /Form /BBox [0 0 612 792] " + form.first +
                      " /Resources << /Font << /F1 5 0 R >> /XObject << /Fm2 7 0 R >> >>",
                  form.second);
  }
  pdf.AddObject(20, "<< /Type /OCG /Name (On) >>");
  pdf.AddObject(21, "<< /Type /OCG /Name (Off) >>");
  pdf.AddObject(22, "<< /Type /OCMD /OCGs [21 0 R] >>");
  pdf.AddXrefSection("/Size 23 /Root 1 0 R");
  return pdf.Bytes();
}

const Page kPages[] = {
    {"forms",
     // Fm1 lowers its text by its matrix and draws Fm2 lowered once more; Fm3 is drawn twice on one
     // line, so that its two uses run together unless each is placed by its own "cm".
     "BT /F1 12 Tf 72 720 Td (Page words) Tj ET\n/Fm1 Do\n"
     "q 1 0 0 1 72 300 cm /Fm3 Do Q q 1 0 0 1 300 300 cm /Fm3 Do Q\n",
     "/XObject << /Fm1 6 0 R /Fm3 8 0 R >>",
     {{6, {"/Matrix [1 0 0 1 0 -100]", "BT /F1 12 Tf 72 600 Td (Form text here) Tj ET q 1 0 0 1 0 -50 cm /Fm2 Do Q"}},
      {7, {"", "BT /F1 12 Tf 72 600 Td (Nested form words) Tj ET"}},
      {8, {"", "BT /F1 12 Tf 0 10 Td (Repeated) Tj ET"}}},
     {"Page", "Form", "here", "Nested", "Repeated"},
     {}},
    {"layers",
     "BT /F1 12 Tf 72 720 Td (Page words) Tj ET\n"
     "/OC /On BDC BT /F1 12 Tf 72 650 Td (Layer shown) Tj ET EMC\n"
     "/OC /Off BDC BT /F1 12 Tf 72 600 Td (Layer secret) Tj ET /Fm1 Do EMC\n"
     "/OC /OffSet BDC BT /F1 12 Tf 72 550 Td (Membership secret) Tj ET EMC\n"
     "/Hidden Do /Shown Do\n",
     "/XObject << /Fm1 6 0 R /Hidden 9 0 R /Shown 10 0 R >>",
     {{6, {"", "BT /F1 12 Tf 72 500 Td (Inside secret) Tj ET"}},
      {7, {"", ""}},
      {9, {"/OC 21 0 R", "BT /F1 12 Tf 72 400 Td (Hidden form words) Tj ET"}},
      {10, {"/OC 20 0 R", "BT /F1 12 Tf 72 300 Td (Shown form words) Tj ET"}}},
     {"Page", "Layer", "shown", "Shown"},
     {"secret", "Hidden"}},
};

// The words of a text, each as often as it occurs.
std::map<std::string, int> Words(const std::string& text) {
  std::map<std::string, int> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) ++words[word];
  return words;
}

std::string Join(const std::map<std::string, int>& words) {
  std::string out;
  for (const auto& [word, count] : words) out += " " + word + "×" + std::to_string(count);
  return out;
}

TEST(KeloBenchFormTextOracleTest, WordsAreThoseOfPdftotextAndMutool) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder scratch;
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.name);
    const fs::path pdf = scratch / (std::string(page.name) + ".pdf");
    KeloTest::WriteFile(pdf, Build(page));
    const auto ours = Platform::RunProgram(KELO_BENCH_PROGRAM, {"text", pdf.string()});
    ASSERT_EQ(ours.exitStatus, 0) << ours.errors;
    const auto poppler = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", pdf.string(), "-"});
    ASSERT_TRUE(poppler.Succeeded()) << poppler;
    const auto mupdf = KeloTest::RunTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdf.string()});
    ASSERT_TRUE(mupdf.Succeeded()) << mupdf;
    const auto words = Words(ours.output);
    EXPECT_EQ(Join(words), Join(Words(poppler.output))) << ours.output;
    EXPECT_EQ(Join(words), Join(Words(mupdf.output))) << ours.output;
    // The peers agree on what the fixture means, so these hold for them too.
    for (const std::string& word : page.shown) EXPECT_TRUE(words.count(word)) << word;
    for (const std::string& word : page.hidden) EXPECT_FALSE(words.count(word)) << word;
  }
}

}  // namespace
}  // namespace kelo_bench_form_text_oracle_test

// Text that fonts and run positions make hard, through kelo-bench text as a user runs it: a
// ToUnicode map with slips in its grammar, glyph names outside the glyph list, runs that step
// back or change line, a code mapped to U+0000, and buttons' captions drawn by their appearances. Each page is made
// here and its words are compared with what pdftotext and mutool read from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_text_words_oracle_test {
namespace {

namespace fs = std::filesystem;

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// A one-page file showing `content` with the font dictionary `font` as /F1; `extra` objects are
// numbered from 6 on, one that starts with "stream\n" being a stream of the bytes after that.
std::string OnePage(const std::string& content, const std::string& font, const std::vector<std::string>& extra = {}) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, font);
  int number = 6;
  for (const std::string& body : extra) {
    if (body.rfind("stream\n", 0) == 0) {
      pdf.AddStream(number++, "", body.substr(7));
    } else {
      pdf.AddObject(number++, body);
    }
  }
  pdf.AddXrefSection("/Size " + std::to_string(number) + " /Root 1 0 R");
  return pdf.Bytes();
}

// A page with push buttons whose appearances show their captions (one placed through a form
// matrix that turns and scales its box), a hidden one and one in a layer that is off, whose
// captions no reader shows.
std::string ButtonsPage() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1,
                "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R 8 0 R 10 0 R 12 0 R] >> "
                "/OCProperties << /OCGs [14 0 R] /D << /OFF [14 0 R] >> >> >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> /Annots [6 0 R 8 0 R 10 0 R 12 0 R] >>");
  pdf.AddStream(4, "", "BT /F1 12 Tf 20 250 Td (Questions) Tj ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const auto button = [&](int number, const char* name, const char* rect, int flags, const char* matrix,
                          const char* caption, const char* extra = "") {
    pdf.AddObject(number, std::string("<< /Type /Annot /Subtype /Widget /FT /Btn /Ff 65536 /T (") + name + ") /Rect [" +
                              rect + "] /F " + std::to_string(flags) + " /MK << /CA (" + caption + ") >> /AP << /N " +
                              std::to_string(number + 1) + " 0 R >> /P 3 0 R" + extra + " >>");
    pdf.AddStream(number + 1,
                  std::string("/Type /XObject /Subtype /Form /BBox [0 0 60 20] /Matrix [") + matrix +
                      "] /Resources << /Font << /F1 5 0 R >> >>",
                  std::string("0.8 g 0 0 60 20 re f 0 g BT /F1 10 Tf 8 6 Td (") + caption + ") Tj ET");
  };
  button(6, "next", "20 150 80 170", 4, "1 0 0 1 0 0", "Next");
  button(8, "submit", "200 100 240 220", 4, "0 2 -2 0 0 0", "Submit");
  button(10, "gone", "20 50 80 70", 6, "1 0 0 1 0 0", "Gone");
  button(12, "layered", "100 50 160 70", 4, "1 0 0 1 0 0", "Layered", " /OC 14 0 R");
  pdf.AddObject(14, "<< /Type /OCG /Name (Off) >>");
  pdf.AddXrefSection("/Size 15 /Root 1 0 R");
  return pdf.Bytes();
}

// The words of a text, sorted: the peers order the runs of a page differently.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  return words;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += "[" + word + "]";
  return text;
}

struct Texts {
  std::string ours;
  std::string errors;
  std::string pdftotext;
  std::string mutool;
};

Texts ReadAll(const fs::path& pdf) {
  Texts texts;
  const auto ours = Platform::RunProgram(KELO_BENCH_PROGRAM, {"text", pdf.string()});
  EXPECT_EQ(ours.exitStatus, 0) << ours.errors;
  texts.ours = ours.output;
  texts.errors = ours.errors;
  const auto poppler = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", pdf.string(), "-"});
  EXPECT_TRUE(poppler.Succeeded()) << poppler;
  texts.pdftotext = poppler.output;
  const auto mupdf = KeloTest::RunTool("mutool", {"draw", "-q", "-F", "txt", pdf.string()});
  EXPECT_TRUE(mupdf.Succeeded()) << mupdf;
  texts.mutool = mupdf.output;
  return texts;
}

struct WordsCase {
  const char* name;
  std::string pdf;
  // Words every reader must give, sorted.
  std::vector<std::string> words;
  // Text kelo-bench must report on its error stream (a repair); empty for none.
  const char* warning;
};

// A ToUnicode map as one producer writes it: a file path for its name, a definition without
// "def" and a stray "dup" before the mappings.
const char* const kSlippedToUnicode =
    "stream\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /d:/TeXLive/2017/texmf-dist/fonts/opentype/SourceHanSans.otf,000-UTF16 def\n"
    "/CMapType 2\n1 begincodespacerange <00> <FF> endcodespacerange\ndup\n"
    "4 beginbfchar <41> <004B> <42> <0065> <43> <006C> <44> <006F> endbfchar\n"
    "1 beginbfrange <45> <46> <00E9> endbfrange\nendcmap\n"
    "CMapName currentdict /CMap defineresource pop\nend\nend";

// Helvetica whose codes name no glyph the list knows: only the ToUnicode map gives text.
const char* const kNamelessHelvetica =
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [65 /g1 /g2 /g3 /g4 /g5 /g6] >> "
    "/ToUnicode 6 0 R >>";

std::vector<WordsCase> Cases() {
  return {
      {"tounicode_with_slips",
       OnePage("BT /F1 12 Tf 20 200 Td (ABCD) Tj 0 -20 Td (EF) Tj ET", kNamelessHelvetica, {kSlippedToUnicode}),
       {"Kelo", "\xC3\xA9\xC3\xAA"},
       "ToUnicode map"},
      {"glyph_names_outside_the_list",
       OnePage("BT /F1 12 Tf 20 200 Td (0123456789) Tj 0 -20 Td (ABC) Tj ET",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences [48 /zero.pnum "
               "/one.pnum /two.pnum /three.pnum /four.pnum /five.pnum /six.pnum /seven.pnum /eight.pnum /nine.pnum "
               "65 /uni004B /e.sc /u006C] >> >>"),
       {"0123456789", "Kel"},
       ""},
      {"run_behind_the_one_before",
       OnePage("BT /F1 12 Tf 200 200 Td (Right) Tj -150 0 Td (Left) Tj ET "
               "BT /F1 12 Tf 200 150 Td (Ahead) Tj -31 0 Td (Back) Tj ET",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"),
       {"Ahead", "Back", "Left", "Right"},
       ""},
      {"push_buttons_show_their_captions", ButtonsPage(), {"Next", "Questions", "Submit"}, ""},
      {"large_letter_then_small_text",
       OnePage("BT /F1 150 Tf 80 131 Td (W) Tj ET BT /F1 10 Tf 230 100 Td (small) Tj ET",
               "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"),
       {"W", "small"},
       ""},
  };
}

TEST(KeloBenchTextWordsOracleTest, WordsEqualThoseOfPdftotextAndMutool) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder scratch;
  for (const WordsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const fs::path pdf = scratch / (std::string(c.name) + ".pdf");
    KeloTest::WriteFile(pdf, c.pdf);
    const Texts texts = ReadAll(pdf);
    EXPECT_EQ(Joined(Words(texts.pdftotext)), Joined(c.words));
    EXPECT_EQ(Joined(Words(texts.mutool)), Joined(c.words));
    EXPECT_EQ(Joined(Words(texts.ours)), Joined(c.words));
    if (*c.warning) {
      EXPECT_NE(texts.errors.find(c.warning), std::string::npos) << texts.errors;
    } else {
      EXPECT_EQ(texts.errors, "");
    }
  }
}

// The peers part on a large letter set above small text that comes first: pdftotext keeps them
// apart, mutool joins them when the letter's own size calls the two one line. Two words are
// taken, as pdftotext has them.
TEST(KeloBenchTextWordsOracleTest, LargeLetterAboveSmallTextIsAWordOfItsOwn) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "large.pdf";
  KeloTest::WriteFile(pdf, OnePage("BT /F1 10 Tf 50 100 Td (small) Tj ET BT /F1 150 Tf 80 131 Td (W) Tj ET",
                                   "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
  const Texts texts = ReadAll(pdf);
  EXPECT_EQ(Joined(Words(texts.pdftotext)), "[W][small]");
  EXPECT_EQ(Joined(Words(texts.ours)), "[W][small]");
}

// A code mapped to U+0000 is written as U+FFFD, as mutool writes it; pdftotext leaves it out.
TEST(KeloBenchTextWordsOracleTest, CodeMappedToZeroIsWrittenAsReplacement) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "zero.pdf";
  const std::string toUnicode =
      "stream\nbegincmap 1 begincodespacerange <00> <FF> endcodespacerange "
      "2 beginbfchar <41> <0000> <42> <0058> endbfchar endcmap";
  KeloTest::WriteFile(pdf,
                      OnePage("BT /F1 12 Tf 20 200 Td (BAB) Tj 0 -20 Td (B A B) Tj ET",
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 6 0 R >>", {toUnicode}));
  const Texts texts = ReadAll(pdf);
  EXPECT_EQ(texts.ours.find('\0'), std::string::npos);
  EXPECT_EQ(Joined(Words(texts.ours)), Joined(Words(texts.mutool)));
  // pdftotext leaves a gap where the character stands.
  std::string gapped = texts.ours;
  for (std::size_t at; (at = gapped.find(kReplacement)) != std::string::npos;) gapped.replace(at, 3, " ");
  EXPECT_EQ(Joined(Words(gapped)), Joined(Words(texts.pdftotext)));
  EXPECT_EQ(Joined(Words(texts.ours)), Joined(Words("X" + kReplacement + "X X " + kReplacement + " X")));
}

}  // namespace
}  // namespace kelo_bench_text_words_oracle_test

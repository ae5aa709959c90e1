// Typing into page text through kelo-bench as a user runs it: ", again" typed before the "!" of a
// sample and saved reads "Hello, world, again!" in pdftotext and passes qpdf --check; a point with
// no text under it, text that a form draws and a bad command line are reported, with nothing
// written. Text that the
// page's font cannot show goes into an installed Type 1 face, embedded as a subset that poppler,
// Ghostscript and MuPDF read without a complaint and draw.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_edit_oracle_test {
namespace {

namespace fs = std::filesystem;

Platform::ProgramResult RunBench(const std::vector<std::string>& arguments) {
  return Platform::RunProgram(KELO_BENCH_PROGRAM, arguments);
}

TEST(KeloBenchEditOracleTest, TextTypedAtAPointIsSavedAndMissesAreReported) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "typed.pdf";
  // The "!" stands at x 131 to 135 on the baseline at y 50.
  const auto typed = RunBench(
      {"edit", sample.string(), "--page", "1", "--at", "131.5,53", "--type", ", again", "--out", out.string()});
  ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
  EXPECT_NE(typed.output.find("typed=7"), std::string::npos) << typed.output;
  EXPECT_TRUE(KeloTest::QpdfCheck(out));
  const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {out.string(), "-"});
  EXPECT_EQ(text.output.substr(0, 21), "Hello, world, again!\n") << text.output;

  const fs::path missed = folder / "missed.pdf";
  const auto nothing =
      RunBench({"edit", sample.string(), "--page", "1", "--at", "500,500", "--type", "x", "--out", missed.string()});
  EXPECT_EQ(nothing.exitStatus, 1);
  EXPECT_NE(nothing.errors.find("no text at 500,500 on page 1"), std::string::npos) << nothing.errors;
  EXPECT_FALSE(fs::exists(missed));
  EXPECT_EQ(RunBench({"edit", sample.string(), "--page", "1", "--at", "1", "--type", "x", "--out", missed.string()})
                .exitStatus,
            2);
}

// Four lines a reader sees on one page: the page's own, one a form draws, one a clipped form draws
// (moved by the "cm" before it) and an invisible OCR layer that a form lays over the page.
std::string FormTextPage() {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
                "/XObject << /Fm1 6 0 R /Fm2 7 0 R /Ocr 8 0 R >> >> /Contents 4 0 R >>");
  pdf.AddStream(4, "", "BT /F1 12 Tf 72 600 Td (Page words) Tj ET /Fm1 Do q 1 0 0 1 0 -300 cm /Fm2 Do Q /Ocr Do");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  const std::string form = "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >>";
  pdf.AddStream(6, form, "BT /F1 12 Tf 72 725 Td (Form words) Tj ET");
  pdf.AddStream(7, form, "q 60 690 300 40 re W n BT /F1 12 Tf 72 700 Td (Clipped words) Tj ET Q");
  pdf.AddStream(8, form, "BT 3 Tr /F1 12 Tf 72 200 Td (Scanned words) Tj ET");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(KeloBenchEditOracleTest, TypingChangesTheSavedTextOrIsRefusedWithNothingWritten) {
  KELO_REQUIRE_TOOL("pdftotext");
  struct Row {
    const char* name;
    const char* at;  // just above the baseline of the line's first letter
    const char* words;  // the line as pdftotext reads it before
    bool edits;
  };
  const Row rows[] = {
      {"page text", "73,603", "Page words", true},
      {"form text", "73,728", "Form words", false},
      {"clipped form", "73,403", "Clipped words", false},
      {"OCR layer in a form", "73,203", "Scanned words", false},
  };
  KeloTest::ScratchFolder folder;
  const fs::path in = folder / "Café forms.pdf";
  KeloTest::WriteFile(in, FormTextPage());
  const std::string before = KeloTest::RunTool("pdftotext", {in.string(), "-"}).output;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(before.find(row.words), std::string::npos) << before;
    const fs::path out = folder / "typed.pdf";
    fs::remove(out);
    const auto typed =
        RunBench({"edit", in.string(), "--page", "1", "--at", row.at, "--type", "XQZ", "--out", out.string()});
    if (row.edits) {
      ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
      EXPECT_NE(typed.output.find("typed=3"), std::string::npos) << typed.output;
      const std::string after = KeloTest::RunTool("pdftotext", {out.string(), "-"}).output;
      EXPECT_NE(after.find(std::string("XQZ") + row.words), std::string::npos) << after;
    } else {
      EXPECT_EQ(typed.exitStatus, 1) << typed.output;
      EXPECT_EQ(typed.output, "");
      EXPECT_NE(typed.errors.find(std::string("the text at ") + row.at +
                                  " on page 1 is drawn by a form on the page and cannot be edited"),
                std::string::npos)
          << typed.errors;
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

// "Hello world" at 24 pt on a 300 x 200 page in a font the document does not embed, whose
// encoding lacks X, Q and Z (as a subset's does), so that those letters need another face too.
std::string HelloPage(const std::string& baseFont) {
  const std::string content = "BT /F1 24 Tf 20 100 Td (Hello world) Tj ET";
  std::string widths;
  for (int code = 32; code <= 126; ++code) widths += " 500";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /" + baseFont + " /FirstChar 32 /LastChar 126 /Widths [" +
                       widths +
                       " ] /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [81 /bullet 88 "
                       "/bullet 90 /bullet] >> /FontDescriptor 6 0 R >>");
  pdf.AddObject(6, "<< /Type /FontDescriptor /FontName /" + baseFont +
                       " /Flags 34 /FontBBox [-166 -283 1021 927] /ItalicAngle 0 /Ascent 726 /Descent -281 "
                       "/CapHeight 692 /StemV 84 >>");
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  return pdf.Bytes();
}

// A binary PGM ("P5 width height 255", comment lines allowed, then the samples); no rows for
// anything else.
struct GreyImage {
  std::size_t width = 0;
  std::vector<std::string> rows;
};

GreyImage ReadPgm(const std::string& pgm) {
  std::size_t at = 0;
  std::vector<std::string> fields;
  while (fields.size() < 4 && at < pgm.size()) {
    if (pgm[at] == '#') {
      at = pgm.find('\n', at);
      if (at == std::string::npos) return {};
    } else if (std::isspace(static_cast<unsigned char>(pgm[at]))) {
      ++at;
    } else {
      const std::size_t end = pgm.find_first_of(" \t\r\n", at);
      if (end == std::string::npos) return {};
      fields.push_back(pgm.substr(at, end - at));
      at = end;
    }
  }
  if (fields.size() < 4 || fields[0] != "P5") return {};
  GreyImage image;
  image.width = std::stoul(fields[1]);
  const std::size_t height = std::stoul(fields[2]);
  if (image.width == 0 || pgm.size() < at + 1 + image.width * height) return {};
  for (std::size_t row = 0; row < height; ++row)
    image.rows.push_back(pgm.substr(at + 1 + row * image.width, image.width));
  return image;
}

long DarkPixels(const std::string& pgm) {
  const GreyImage image = ReadPgm(pgm);
  if (image.rows.empty()) return -1;
  long dark = 0;
  for (const std::string& row : image.rows)
    for (unsigned char sample : row) dark += sample < 128 ? 1 : 0;
  return dark;
}

// A reader's complaints, less MuPDF's note that it was built without colour management.
std::string Complaints(const std::string& errors) {
  std::istringstream lines(errors);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find("ICC support is not available") == std::string::npos) kept += line + "\n";
  return kept;
}

TEST(KeloBenchEditOracleTest, TextInAnInstalledType1FaceIsAValidSubsetEveryReaderDraws) {
  for (const char* tool : {"pdffonts", "pdftotext", "pdftoppm", "gs", "mutool", "qpdf", "fc-list"})
    KELO_REQUIRE_TOOL(tool);
  struct Row {
    const char* baseFont;
    const char* family;  // the installed family that stands in for it
    const char* face;  // its PostScript name
    const char* typed;
  };
  const Row rows[] = {
      {"Times-Roman", "Nimbus Roman", "NimbusRoman-Regular", "Ж"},
      {"Times-Roman", "Nimbus Roman", "NimbusRoman-Regular", "XQZ"},
      {"Helvetica", "Nimbus Sans", "NimbusSans-Regular", "Ж"},
      {"Helvetica", "Nimbus Sans", "NimbusSans-Regular", "XQZ"},
      {"Palatino", "P052", "P052-Roman", "ЖXQZ"},
  };
  KeloTest::ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.baseFont) + " + " + row.typed);
    const KeloTest::ToolResult installed = KeloTest::RunTool("fc-list", {std::string(":family=") + row.family, "file"});
    if (installed.output.find(".pfb") == std::string::npos && installed.output.find(".t1") == std::string::npos) {
      std::printf("skipped: no Type 1 face of %s is installed\n", row.family);
      continue;
    }
    const fs::path in = folder / (std::string(row.baseFont) + ".pdf");
    const fs::path out = folder / "typed.pdf";
    KeloTest::WriteFile(in, HelloPage(row.baseFont));
    // The caret before the "H".
    const auto typed =
        RunBench({"edit", in.string(), "--page", "1", "--at", "30,105", "--type", row.typed, "--out", out.string()});
    ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
    EXPECT_TRUE(KeloTest::QpdfCheck(out));

    const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {out.string()});
    EXPECT_EQ(fonts.errors, "");
    bool found = false;
    std::istringstream lines(fonts.output);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream words(line);
      std::vector<std::string> columns;
      for (std::string word; words >> word;) columns.push_back(word);
      if (columns.empty() || columns[0].find(row.face) == std::string::npos) continue;
      found = true;
      ASSERT_GE(columns.size(), 9u) << line;
      EXPECT_EQ(columns[0].find('+'), 6u) << line;
      EXPECT_EQ(columns[1] + " " + columns[2] + " " + columns[3], "CID Type 0C") << line;
      EXPECT_EQ(columns[5] + columns[6] + columns[7], "yesyesyes") << "embedded, subset, ToUnicode: " << line;
    }
    EXPECT_TRUE(found) << fonts.output;

    const KeloTest::ToolResult text = KeloTest::RunTool("pdftotext", {out.string(), "-"});
    EXPECT_EQ(text.output.substr(0, text.output.find('\n')), std::string(row.typed) + "Hello world");
    EXPECT_EQ(text.errors, "");
    const KeloTest::ToolResult ghostscript =
        KeloTest::RunTool("gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=nullpage", out.string()});
    EXPECT_EQ(ghostscript.status, 0) << ghostscript;
    EXPECT_EQ(ghostscript.output + ghostscript.errors, "");

    // Each reader draws the typed glyphs: more ink than the page had.
    const auto ink = [](const fs::path& pdf, const std::string& reader) -> long {
      KeloTest::ToolResult drawn;
      if (reader == "pdftoppm") drawn = KeloTest::RunTool("pdftoppm", {"-gray", "-r", "72", pdf.string()});
      if (reader == "gs")
        drawn = KeloTest::RunTool(
            "gs", {"-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-sDEVICE=pgmraw", "-r72", "-o", "-", pdf.string()});
      if (reader == "mutool")
        drawn = KeloTest::RunTool("mutool", {"draw", "-q", "-r", "72", "-F", "pgm", "-o", "-", pdf.string()});
      EXPECT_EQ(drawn.status, 0) << reader << ": " << drawn;
      EXPECT_EQ(Complaints(drawn.errors), "") << reader;
      return DarkPixels(drawn.output);
    };
    for (const std::string reader : {"pdftoppm", "gs", "mutool"}) {
      const long before = ink(in, reader), after = ink(out, reader);
      ASSERT_GT(before, 0) << reader;
      EXPECT_GT(after, before + 20) << reader << " draws no typed glyph";
    }
  }
}

// The filter and stored size of a page's content streams, from qpdf.
struct StoredContent {
  std::string filters;
  std::size_t bytes = 0;
};

StoredContent ContentOfPage(const fs::path& pdf, int page) {
  StoredContent content;
  const KeloTest::ToolResult pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  std::istringstream lines(pages.output);
  bool inPage = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page ", 0) == 0) inPage = line.rfind("page " + std::to_string(page) + ":", 0) == 0;
    std::istringstream words(line);
    int number = 0;
    std::string generation, r;
    if (!inPage || line.rfind("    ", 0) != 0 || !(words >> number >> generation >> r) || r != "R") continue;
    const std::string object = "--show-object=" + std::to_string(number);
    const KeloTest::ToolResult dictionary = KeloTest::RunTool("qpdf", {object, pdf.string()});
    const std::size_t filter = dictionary.output.find("/Filter ");
    content.filters += filter == std::string::npos ? "none" : dictionary.output.substr(filter + 8, 12);
    content.bytes += KeloTest::RunTool("qpdf", {object, "--raw-stream-data", pdf.string()}).output.size();
  }
  return content;
}

TEST(KeloBenchEditOracleTest, AnEditedPageIsWrittenCompressedAndReadsAsBefore) {
  for (const char* tool : {"pdftotext", "pdftoppm", "qpdf"}) KELO_REQUIRE_TOOL(tool);
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "typed.pdf";
  // Into the word "is" of the second line of page 3, whose words each become phrases of their own.
  const auto typed =
      RunBench({"edit", sample.string(), "--page", "3", "--at", "205,698", "--type", "x", "--out", out.string()});
  ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
  EXPECT_TRUE(KeloTest::QpdfCheck(out));

  const StoredContent before = ContentOfPage(sample, 3), after = ContentOfPage(out, 3);
  ASSERT_GT(before.bytes, 0u);
  EXPECT_EQ(after.filters, "/FlateDecode");
  EXPECT_LE(after.bytes, 2 * before.bytes) << "stored " << after.bytes << " bytes, " << before.bytes << " before";

  // The text is the page's with the letter added.
  const auto pageText = [](const fs::path& pdf) {
    return KeloTest::RunTool("pdftotext", {"-f", "3", "-l", "3", "-layout", pdf.string(), "-"}).output;
  };
  const std::string had = pageText(sample);
  std::string has = pageText(out);
  ASSERT_EQ(has.size(), had.size() + 1);
  const std::size_t added =
      static_cast<std::size_t>(std::mismatch(had.begin(), had.end(), has.begin()).first - had.begin());
  EXPECT_EQ(has[added], 'x');
  EXPECT_EQ(has.erase(added, 1), had);

  // Every row of pixels away from the edited line is drawn as before.
  const auto render = [](const fs::path& pdf) {
    return ReadPgm(KeloTest::RunTool("pdftoppm", {"-f", "3", "-l", "3", "-gray", "-r", "72", pdf.string()}).output);
  };
  const GreyImage drawnBefore = render(sample), drawnAfter = render(out);
  ASSERT_FALSE(drawnBefore.rows.empty());
  ASSERT_EQ(drawnAfter.rows.size(), drawnBefore.rows.size());
  // The edited word's rows (pdftotext's box, from the top of the page as the rendering's rows).
  double lineTop = -1, lineBottom = -1;
  const auto words = KeloTest::PdftotextWords(out);
  ASSERT_GE(words.size(), 3u);
  const double pageHeight = 789.041;
  for (const KeloTest::BoxWord& word : words[2])
    if (word.xMin <= 205 && word.xMax >= 205 && word.yMin <= pageHeight - 698 && word.yMax >= pageHeight - 698) {
      lineTop = word.yMin - 2;
      lineBottom = word.yMax + 2;
    }
  ASSERT_GT(lineTop, 0) << "no word at the typed place";
  for (std::size_t row = 0; row < drawnBefore.rows.size(); ++row) {
    if (static_cast<double>(row) + 1 >= lineTop && static_cast<double>(row) <= lineBottom) continue;
    EXPECT_EQ(drawnAfter.rows[row], drawnBefore.rows[row]) << "row " << row;
  }
}

TEST(KeloBenchEditOracleTest, AStandInFaceEnteringALineMovesNeitherTheLineNorTheBlock) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const fs::path out = folder / "typed.pdf";
  // The page's fonts are subsets: "Ж" comes from an installed face, taller than the text's font.
  const auto typed =
      RunBench({"edit", sample.string(), "--page", "3", "--at", "205,698", "--type", "Ж", "--out", out.string()});
  ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
  const auto before = KeloTest::PdftotextWords(sample), after = KeloTest::PdftotextWords(out);
  ASSERT_GE(before.size(), 3u);
  ASSERT_EQ(after.size(), before.size());
  const double pageHeight = 789.041, x = 205, y = pageHeight - 698;
  double lineTop = 0, lineBottom = 0;
  for (const KeloTest::BoxWord& word : before[2])
    if (word.xMin <= x && word.xMax >= x && word.yMin <= y && word.yMax >= y) {
      lineTop = word.yMin;
      lineBottom = word.yMax;
    }
  ASSERT_GT(lineTop, 0) << "no word at the typed place";
  // The typed word's box is the taller face's: a word is on the line where it overlaps it.
  const auto onLine = [&](const KeloTest::BoxWord& word) { return word.yMin < lineBottom && word.yMax > lineTop; };

  // Every other line's words stay, box for box.
  std::vector<KeloTest::BoxWord> others, othersAfter, line, lineAfter;
  for (const KeloTest::BoxWord& word : before[2]) (onLine(word) ? line : others).push_back(word);
  for (const KeloTest::BoxWord& word : after[2]) (onLine(word) ? lineAfter : othersAfter).push_back(word);
  ASSERT_EQ(othersAfter.size(), others.size());
  for (std::size_t i = 0; i < others.size(); ++i) {
    SCOPED_TRACE(others[i].text);
    EXPECT_EQ(othersAfter[i].text, others[i].text);
    EXPECT_NEAR(othersAfter[i].xMin, others[i].xMin, 0.01);
    EXPECT_NEAR(othersAfter[i].yMin, others[i].yMin, 0.01);
    EXPECT_NEAR(othersAfter[i].xMax, others[i].xMax, 0.01);
    EXPECT_NEAR(othersAfter[i].yMax, others[i].yMax, 0.01);
  }
  // On the edited line the words keep their height: the baseline stays.
  ASSERT_FALSE(line.empty());
  for (const KeloTest::BoxWord& word : line) {
    SCOPED_TRACE(word.text);
    const auto same = std::find_if(lineAfter.begin(), lineAfter.end(), [&](const KeloTest::BoxWord& moved) {
      return moved.text == word.text && moved.xMin >= word.xMin - 0.01;
    });
    ASSERT_NE(same, lineAfter.end());
    EXPECT_NEAR(same->yMin, word.yMin, 0.01);
    EXPECT_NEAR(same->yMax, word.yMax, 0.01);
  }
}

// A justified paragraph of Courier lines 380 wide directly above another paragraph, justified as
// word spacing ("Tw") or as TJ gaps between words, the lower one in 10 points or (a block of its
// own) in 9: what typing adds to the upper one stays off the lower paragraph, which keeps its
// words where they were.
std::string JustifiedPage(bool gaps, bool smallerBelow) {
  constexpr double kWidth = 380;
  const std::vector<std::string> lines = {"The quick brown fox jumps over the lazy dog and then it runs",
                                          "away into the deep dark forest where nobody can find it again",
                                          "because the trees are tall and the paths between them are all",
                                          "narrow winding and covered with moss leaves and fallen twigs.",
                                          "A second paragraph starts right below the first one with",
                                          "indent of its own and no gap between the two paragraphs here.",
                                          "It ends on this short line."};
  std::ostringstream content;
  content << "BT /F1 10 Tf 12 TL 72 700 Td\n";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::vector<std::string> words;
    std::istringstream in(lines[i]);
    for (std::string word; in >> word;) words.push_back(word);
    std::size_t letters = 0;
    for (const std::string& word : words) letters += word.size();
    const double width = i == 4 ? kWidth - 24 : kWidth;
    const double stretch = i + 1 == lines.size() ? 0
                                                 : (width - static_cast<double>(letters + words.size() - 1) * 6) /
                                                       static_cast<double>(words.size() - 1);
    if (i == 4) content << (smallerBelow ? "/F1 9 Tf 24 0 Td " : "24 0 Td ");
    if (gaps) {
      content << "0 Tw [";
      for (std::size_t w = 0; w < words.size(); ++w)
        content << "(" << words[w] << ")" << (w + 1 < words.size() ? " " + std::to_string(-(6 + stretch) * 100) : "");
      content << "] TJ";
    } else {
      content << stretch << " Tw (" << lines[i] << ") Tj";
    }
    content << (i == 4 ? " -24 0 Td T*\n" : " T*\n");
  }
  content << "ET";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", content.str());
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

TEST(KeloBenchEditOracleTest, TypingIntoAJustifiedParagraphLeavesTheParagraphBelowInPlace) {
  KELO_REQUIRE_TOOL("pdftotext");
  struct Row {
    const char* name;
    bool gaps;
    bool smallerBelow;
    const char* typed;
    std::size_t below;  // the words, from the page's last, that the edit must leave alone
  };
  const Row rows[] = {
      {"word spacing", false, false, "XQZ ", 28},
      {"TJ gaps", true, false, "XQZ ", 6},
      {"TJ gaps over a block of smaller type", true, true, "XQZ ", 28},
  };
  KeloTest::ScratchFolder folder;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path in = folder / "justified.pdf";
    const fs::path out = folder / "typed.pdf";
    KeloTest::WriteFile(in, JustifiedPage(row.gaps, row.smallerBelow));
    // The caret before "away", the second line's first word.
    const auto typed =
        RunBench({"edit", in.string(), "--page", "1", "--at", "73,691", "--type", row.typed, "--out", out.string()});
    ASSERT_EQ(typed.exitStatus, 0) << typed.errors;
    const auto before = KeloTest::PdftotextWords(in);
    const auto after = KeloTest::PdftotextWords(out);
    ASSERT_EQ(before.size(), 1u);
    ASSERT_EQ(after.size(), 1u);
    ASSERT_EQ(after[0].size(), before[0].size() + 1);
    const std::size_t lowerBefore = before[0].size() - row.below, lowerAfter = after[0].size() - row.below;
    EXPECT_EQ(after[0][1 + 12].text, "XQZ");
    for (std::size_t i = 0; i < row.below; ++i) {
      const KeloTest::BoxWord& was = before[0][lowerBefore + i];
      const KeloTest::BoxWord& now = after[0][lowerAfter + i];
      SCOPED_TRACE(was.text);
      EXPECT_EQ(now.text, was.text);
      EXPECT_NEAR(now.xMin, was.xMin, 0.01);
      EXPECT_NEAR(now.yMin, was.yMin, 0.01);
      EXPECT_NEAR(now.xMax, was.xMax, 0.01);
      // No word of the typed paragraph is drawn over it.
      for (std::size_t k = 0; k < lowerAfter; ++k) {
        const KeloTest::BoxWord& other = after[0][k];
        const bool overlaps = other.xMin < now.xMax - 0.5 && now.xMin < other.xMax - 0.5 &&
                              other.yMin < now.yMax - 0.5 && now.yMin < other.yMax - 0.5;
        EXPECT_FALSE(overlaps) << other.text << " over " << now.text;
      }
    }
  }
}

}  // namespace
}  // namespace kelo_bench_edit_oracle_test

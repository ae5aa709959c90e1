// kelo-bench analyse as a user runs it: the phrase groups of real pages hold the words pdftotext
// finds, one group each; a page of known runs written with reportlab gives back exactly those runs;
// text drawn through a scaled form lies where pdftotext puts it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace kelo_bench_analyse_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Box {
  double left = 0, bottom = 0, right = 0, top = 0;

  bool Near(const Box& other, double tolerance) const {
    return std::fabs(left - other.left) <= tolerance && std::fabs(right - other.right) <= tolerance &&
           std::fabs(bottom - other.bottom) <= tolerance && std::fabs(top - other.top) <= tolerance;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.left << ", " << b.bottom << ", " << b.right << ", " << b.top << "]";
}

Box FromJson(const Json& array) {
  return Box{array.at(0).get<double>(), array.at(1).get<double>(), array.at(2).get<double>(),
             array.at(3).get<double>()};
}

struct Group {
  std::string text;
  double angle = 0;
  Box bounds;
};

struct AnalysedPage {
  Box cropBox;
  std::vector<Group> groups;
};

std::vector<AnalysedPage> Analyse(const fs::path& pdf) {
  const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"analyse", pdf.string(), "--all", "--quiet"});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::vector<AnalysedPage> pages;
  const Json json = Json::parse(run.output, nullptr, false);
  EXPECT_TRUE(json.is_array()) << run.output.substr(0, 400);
  if (!json.is_array()) return pages;
  for (const Json& page : json) {
    AnalysedPage analysed;
    analysed.cropBox = FromJson(page.at("cropBox"));
    for (const Json& group : page.at("groups")) {
      analysed.groups.push_back(
          {group.at("text").get<std::string>(), group.at("angle").get<double>(), FromJson(group.at("bounds"))});
    }
    pages.push_back(std::move(analysed));
  }
  return pages;
}

struct Word {
  std::string text;
  Box box;  // PDF user space
};

// The words (or the lines) of each page as pdftotext -bbox-layout gives them, turned from its
// top-down crop-box coordinates into user space.
std::vector<std::vector<Word>> PdftotextBoxes(const fs::path& pdf, const std::vector<AnalysedPage>& pages,
                                              const std::string& element) {
  const auto run = KeloTest::RunTool("pdftotext", {"-bbox-layout", "-enc", "UTF-8", pdf.string(), "-"});
  EXPECT_TRUE(run.Succeeded()) << run;
  std::vector<std::vector<Word>> result;
  static const std::regex kPage("<page ");
  const std::regex item("<" + element +
                        " xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)");
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, kPage)) result.emplace_back();
    std::smatch m;
    if (result.empty() || !std::regex_search(line, m, item)) continue;
    const std::size_t index = result.size() - 1;
    const Box crop = index < pages.size() ? pages[index].cropBox : Box{};
    result.back().push_back({m[5].str(), Box{crop.left + std::stod(m[1]), crop.top - std::stod(m[4]),
                                             crop.left + std::stod(m[3]), crop.top - std::stod(m[2])}});
  }
  return result;
}

// A word lies in a group when its extent along the line is inside the group's bounds grown by 1
// and its middle height is too: the fonts' ascents and descents that the two readers take differ
// by more than a unit on some pages. Leader dots that a producer draws one text object each, and
// pdftotext joins into one word with the text beside them, are left out: groups never reach
// across text objects.
TEST(KeloBenchAnalyseOracleTest, WordsOfRealPagesLieInExactlyOneGroup) {
  KELO_REQUIRE_TOOL("pdftotext");
  struct Exception {
    const char* file;
    std::size_t page;
    std::size_t once;
  };
  // Pages where words cross baselines or fonts, which groups do not: words such as "4*N_PARENTS"
  // whose asterisk comes from a font whose ascent and descent sit more than a fifth of the line's
  // height away from the text's (a group of its own), and the TeX logo with its lowered E (three
  // baselines) on a page of 25 words.
  const Exception exceptions[] = {{"pdftex-outlines-labels.pdf", 12, 117}, {"linearized-groff-gs.pdf", 4, 24}};
  for (const char* name : {"std14-helloworld-v17.pdf", "truetype-quartz-v13.pdf", "pdftex-outlines-labels.pdf",
                           "linearized-groff-gs.pdf", "cjk-korean-xetex.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path pdf = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(pdf);
    const std::vector<AnalysedPage> pages = Analyse(pdf);
    const auto words = PdftotextBoxes(pdf, pages, "word");
    ASSERT_EQ(words.size(), pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      std::size_t counted = 0, once = 0;
      std::string strays;
      for (const Word& word : words[p]) {
        if (word.text.find(".....") != std::string::npos) continue;
        ++counted;
        const double middle = (word.box.bottom + word.box.top) / 2;
        const auto count = std::count_if(pages[p].groups.begin(), pages[p].groups.end(), [&](const Group& g) {
          return word.box.left >= g.bounds.left - 1 && word.box.right <= g.bounds.right + 1 &&
                 middle >= g.bounds.bottom - 1 && middle <= g.bounds.top + 1;
        });
        if (count == 1) {
          ++once;
        } else if (strays.size() < 600) {
          std::ostringstream stray;
          stray << " " << word.text << word.box << "x" << count;
          strays += stray.str();
        }
      }
      std::size_t least = static_cast<std::size_t>(std::ceil(0.98 * static_cast<double>(counted)));
      for (const Exception& e : exceptions) {
        if (name == std::string(e.file) && p + 1 == e.page) least = e.once;
      }
      EXPECT_GE(once, least) << "page " << p + 1 << ": " << once << " of " << counted << " words;" << strays;
    }
  }
}

TEST(KeloBenchAnalyseOracleTest, GroupsAreTheRunsReportlabPlaced) {
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "runs.pdf";
  // Not through the tool lookup: PATH may lead to another interpreter without reportlab.
  const auto made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("tools/kelo-bench/tests/make_phrase_runs.py").string(), pdf.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << " (python3-reportlab is needed)";
  const Json expected = Json::parse(made.output);
  const std::vector<AnalysedPage> pages = Analyse(pdf);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<Group> found = pages[0].groups;
  ASSERT_EQ(found.size(), expected.size());
  for (const Json& run : expected) {
    const std::string text = run.at("text").get<std::string>();
    const Box box = FromJson(run.at("box"));
    SCOPED_TRACE(text);
    const auto match = std::find_if(found.begin(), found.end(), [&](const Group& g) { return g.text == text; });
    ASSERT_NE(match, found.end());
    EXPECT_TRUE(match->bounds.Near(box, 0.5)) << match->bounds << " against " << box;
    found.erase(match);
  }
}

TEST(KeloBenchAnalyseOracleTest, TextOfAFormDrawnAtScaleTwoLiesWherePdftotextPutsIt) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::PdfBuilder builder;
  builder.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  builder.AddObject(3,
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                    "/Resources << /Font << /F1 5 0 R >> /XObject << /Fm 6 0 R >> >> >>");
  builder.AddStream(4, "",
                    "BT /F1 12 Tf 50 700 Td (Scaled form text) Tj ET q 2 0 0 2 0 0 cm /Fm Do Q "
                    "BT /F1 12 Tf 50 100 Td (After the form) Tj ET");
  builder.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  builder.AddStream(6, "/Type /XObject /Subtype /Form /BBox [0 0 306 396] /Resources << /Font << /F1 5 0 R >> >>",
                    "BT /F1 12 Tf 25 200 Td (Scaled form text) Tj ET");
  builder.AddXrefSection("/Size 7 /Root 1 0 R");
  KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "form.pdf";
  KeloTest::WriteFile(pdf, builder.Bytes());

  const std::vector<AnalysedPage> pages = Analyse(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const auto lines = PdftotextBoxes(pdf, pages, "line");
  ASSERT_EQ(lines.size(), 1u);
  // pdftotext's lines hold their words' boxes; match each of ours by its place.
  ASSERT_EQ(pages[0].groups.size(), 3u);
  for (const Group& group : pages[0].groups) {
    SCOPED_TRACE(group.text);
    const auto line = std::find_if(lines[0].begin(), lines[0].end(), [&](const Word& w) {
      return std::fabs(w.box.bottom - group.bounds.bottom) < 3 && std::fabs(w.box.left - group.bounds.left) < 3;
    });
    ASSERT_NE(line, lines[0].end());
    EXPECT_TRUE(line->box.Near(group.bounds, 0.5)) << group.bounds << " against " << line->box;
  }
  const Group& direct = pages[0].groups[0];
  const Group& scaled = pages[0].groups[1];
  EXPECT_EQ(scaled.text, direct.text);
  EXPECT_NEAR(scaled.bounds.right - scaled.bounds.left, 2 * (direct.bounds.right - direct.bounds.left), 0.01);
  EXPECT_NEAR(scaled.bounds.top - scaled.bounds.bottom, 2 * (direct.bounds.top - direct.bounds.bottom), 0.01);
}

}  // namespace
}  // namespace kelo_bench_analyse_oracle_test

namespace kelo_bench_analyse_oracle_test {
namespace {

// The words of every block of `analyse --blocks` (its own parse of each page) in order.
std::vector<std::string> BlockWords(const fs::path& pdf) {
  const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"analyse", pdf.string(), "--all", "--blocks", "--quiet"});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::vector<std::string> words;
  const Json json = Json::parse(run.output, nullptr, false);
  EXPECT_TRUE(json.is_array()) << run.output.substr(0, 400);
  if (!json.is_array()) return words;
  for (const Json& page : json) {
    for (const Json& block : page.at("blocks")) {
      for (const Json& paragraph : block.at("paragraphs")) {
        for (const Json& line : paragraph.at("lines")) {
          for (const Json& word : line) {
            if (!word.get<std::string>().empty()) words.push_back(word.get<std::string>());
          }
        }
      }
    }
  }
  return words;
}

// The words `text --blocks` prints (the pages' own blocks).
std::vector<std::string> PrintedWords(const fs::path& pdf) {
  const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"text", "--blocks", pdf.string(), "--quiet"});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::vector<std::string> words;
  std::istringstream in(run.output);
  for (std::string line; std::getline(in, line);) {
    line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
    if (line == "--") continue;
    std::istringstream split(line);
    for (std::string word; split >> word;) words.push_back(word);
  }
  return words;
}

TEST(KeloBenchAnalyseOracleTest, BothCommandsPrintTheSameBlocksHoldingPdftotextsWords) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path pdf = KeloTest::SamplePath("tagged-v20.pdf");
  KELO_REQUIRE_FILE(pdf);
  const std::vector<std::string> analysed = BlockWords(pdf);
  EXPECT_EQ(PrintedWords(pdf), analysed);
  // pdftotext's words, in any order, are the blocks' words.
  std::vector<std::string> expected;
  for (const auto& page : PdftotextBoxes(pdf, Analyse(pdf), "word")) {
    for (const Word& word : page) expected.push_back(word.text);
  }
  std::vector<std::string> sorted = analysed;
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
}

// The blocks of `analyse --blocks` (each page parsed whole, its paths too) written as `text
// --blocks` writes a page's blocks.
std::string AnalysedBlocksText(const fs::path& pdf) {
  const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"analyse", pdf.string(), "--all", "--blocks", "--quiet"});
  EXPECT_EQ(run.exitStatus, 0) << run.errors;
  std::string out;
  const Json json = Json::parse(run.output, nullptr, false);
  if (!json.is_array()) return out;
  for (const Json& page : json) {
    for (const Json& block : page.at("blocks")) {
      for (const Json& paragraph : block.at("paragraphs")) {
        for (const Json& line : paragraph.at("lines")) {
          std::string text;
          for (const Json& word : line) text += (text.empty() ? "" : " ") + word.get<std::string>();
          out += text + "\n";
        }
        out += "\n";
      }
      out += "--\n";
    }
    out += "\f";
  }
  return out;
}

// Pages whose text is cut by painted paths, clipped, and drawn beside an image and a form: the
// blocks `text --blocks` reads from the text alone are those of the page parsed whole, and hold
// mutool's words (poppler drops the string after a path painted inside a text object).
TEST(KeloBenchAnalyseOracleTest, BlocksReadFromTheTextAloneAreThoseOfTheWholePage) {
  KELO_REQUIRE_TOOL("mutool");
  KeloTest::PdfBuilder builder;
  builder.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  builder.AddObject(2, "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  const std::string resources = "/Resources << /Font << /F1 7 0 R >> /XObject << /Fm 8 0 R /Im 9 0 R >> >>";
  builder.AddObject(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R " + resources + " >>");
  builder.AddObject(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R " + resources + " >>");
  builder.AddStream(5, "",
                    "BT /F1 12 Tf 72 700 Td (A line of words) Tj 0 0 m 600 780 l S ( that a path cuts in two) Tj "
                    "0 -14 Td (and the line below it) Tj ET\n"
                    "q 1 0 0 rg 60 560 m 300 690 l 540 560 l f 0 0 1 RG 3 w 60 640 m 540 640 l S Q\n"
                    "BT /F1 12 Tf 72 620 Td (Words drawn over the shapes) Tj 0 -14 Td (on two lines) Tj ET\n"
                    "q 100 100 200 200 re W n 0 g 100 100 200 200 re f "
                    "BT /F1 12 Tf 1 g 110 250 Td (Clipped white words) Tj ET Q\n"
                    "q 200 0 0 100 350 150 cm /Im Do Q q /Fm Do Q\n"
                    "BT /F1 12 Tf 350 120 Td (Caption of the picture) Tj ET");
  std::string curves;
  for (int i = 0; i < 400; ++i) {
    curves += std::to_string(20 + i) + " 100 m " + std::to_string(40 + i) + " 500 " + std::to_string(60 + i) + " 300 " +
              std::to_string(80 + i) + " 700 c S\n";
    if (i % 100 == 50)
      curves += "BT /F1 10 Tf 72 " + std::to_string(740 - i / 10) + " Td (Among the curves " + std::to_string(i) +
                ") Tj ET\n";
  }
  builder.AddStream(6, "", curves);
  builder.AddObject(7, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  builder.AddStream(8, "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 7 0 R >> >>",
                    "0 0 1 rg 350 60 m 550 60 l 450 100 l f BT /F1 12 Tf 360 70 Td (Text of the form) Tj ET");
  builder.AddStream(9, "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
                    std::string("\x00\x80\x80\xff", 4));
  builder.AddXrefSection("/Size 10 /Root 1 0 R");
  KeloTest::ScratchFolder scratch;
  const fs::path pdf = scratch / "paths and text.pdf";
  KeloTest::WriteFile(pdf, builder.Bytes());

  const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"text", "--blocks", pdf.string(), "--quiet"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  EXPECT_EQ(run.output, AnalysedBlocksText(pdf));
  std::vector<std::string> printed = PrintedWords(pdf);
  const auto peer = KeloTest::RunTool("mutool", {"draw", "-q", "-F", "txt", "-o", "-", pdf.string()});
  ASSERT_TRUE(peer.Succeeded()) << peer;
  std::vector<std::string> expected;
  std::istringstream words(peer.output);
  for (std::string word; words >> word;) expected.push_back(word);
  std::sort(printed.begin(), printed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(printed, expected);
  EXPECT_NE(std::find(printed.begin(), printed.end(), "cuts"), printed.end());
  EXPECT_NE(std::find(printed.begin(), printed.end(), "form"), printed.end());
}

// With --drawings each page also lists its drawings' classes, the ruling lines of their pieces and
// the grid those make: as the reportlab generator of the drawings fixture says.
TEST(KeloBenchAnalyseOracleTest, DrawingsComeWithTheClassesAndGridTheirGeneratorSays) {
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  KeloTest::ScratchFolder scratch;
  const auto made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("core/analysis/tables/tests/make_drawings_fixture.py").string(), scratch.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << " (python3-reportlab is needed)";
  const Json expected = Json::parse(KeloTest::ReadFile(scratch / "drawings.json"))["pages"];
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"analyse", (scratch / "drawings.pdf").string(), "--all", "--drawings", "--quiet"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const Json pages = Json::parse(run.output);
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(expected[i]["name"].get<std::string>());
    std::vector<std::string> classes;
    for (const Json& drawing : pages[i]["drawings"]) classes.push_back(drawing["class"]);
    EXPECT_EQ(classes, expected[i]["classes"].get<std::vector<std::string>>());
    std::size_t segments = 0;
    for (const Json& piece : pages[i]["pieces"]) segments += piece["segments"].size();
    EXPECT_EQ(segments, expected[i].value("segments", Json::array()).size());
    const Json& grid = pages[i]["grid"];
    EXPECT_TRUE(grid["built"].get<bool>());
    EXPECT_EQ(grid["columns"].get<std::vector<double>>(), expected[i]["columns"].get<std::vector<double>>());
    EXPECT_EQ(grid["rows"].get<std::vector<double>>(), expected[i]["rows"].get<std::vector<double>>());
    EXPECT_EQ(grid["sides"].size(), expected[i]["rows"].size());
  }
}

// With --tables each page also lists its tables as the table model's dump: as many as the
// generator of the table fixture drew, each with its cells.
TEST(KeloBenchAnalyseOracleTest, TablesComeAsTheTableModelsDump) {
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  KeloTest::ScratchFolder scratch;
  const auto made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("core/analysis/tables/tests/make_tables_fixture.py").string(), scratch.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << " (python3-reportlab is needed)";
  const Json expected = Json::parse(KeloTest::ReadFile(scratch / "tables.json"))["pages"];
  const auto run = Platform::RunProgram(KELO_BENCH_PROGRAM,
                                        {"analyse", (scratch / "tables.pdf").string(), "--all", "--tables", "--quiet"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const Json pages = Json::parse(run.output);
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(expected[i]["name"].get<std::string>());
    const Json& tables = pages[i]["tables"];
    ASSERT_EQ(tables.size(), expected[i]["tables"].size());
    for (std::size_t t = 0; t < tables.size(); ++t) {
      const std::string dump = tables[t];
      EXPECT_EQ(dump.rfind("table ", 0), 0u) << dump;
      std::size_t cells = 0;
      for (std::size_t at = dump.find("cell "); at != std::string::npos; at = dump.find("cell ", at + 1)) ++cells;
      EXPECT_EQ(cells, expected[i]["tables"][t].size()) << dump;
    }
  }
}

// With --analyser each page also gives its table detection as that converter gets it: for the
// spreadsheet converter, every table and nested table the generator of the page corpus drew and,
// as free text, the words it meant to be free; the overlays are pictures of the pages.
TEST(KeloBenchAnalyseOracleTest, DetectionGivesTheTablesAndFreeTextOfTheCorpus) {
  KELO_REQUIRE_FILE(fs::path("/usr/bin/python3"));
  KeloTest::ScratchFolder scratch;
  const auto made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("core/analysis/tables/tests/make_page_tables_fixture.py").string(),
                           scratch.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << " (python3-reportlab is needed)";
  const Json expected = Json::parse(KeloTest::ReadFile(scratch / "page_tables.json"))["pages"];
  const auto run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"analyse", (scratch / "page_tables.pdf").string(), "--all", "--tables", "--analyser",
                           "sheet", "--overlay", (scratch / "p%d.png").string(), "--quiet"});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const Json pages = Json::parse(run.output);
  ASSERT_EQ(pages.size(), expected.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(expected[i]["name"].get<std::string>());
    const Json& detection = pages[i]["detection"];
    EXPECT_EQ(detection["analyser"], "sheet");
    std::size_t tables = 0;
    for (const Json& table : expected[i]["tables"]) tables += 1 + table["nested"].size();
    EXPECT_EQ(detection["tables"].size(), tables);
    std::vector<std::string> free;
    for (const Json& block : detection["free"]) {
      std::istringstream in(block.get<std::string>());
      for (std::string word; in >> word;) free.push_back(word);
    }
    std::vector<std::string> theirs = expected[i]["free"];
    std::sort(free.begin(), free.end());
    std::sort(theirs.begin(), theirs.end());
    EXPECT_EQ(free, theirs);
    EXPECT_TRUE(fs::is_regular_file(scratch / ("p" + std::to_string(i + 1) + ".png")));
  }
}

// A page of Helvetica text over drawings that are given.
std::string DrawnPage(const std::string& drawings, const std::string& text) {
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", drawings + "\n0 g BT /F1 10 Tf\n" + text + "ET");
  pdf.AddObject(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  return pdf.Bytes();
}

// Tables with no rule down: rows told apart by their fills alone (grey and white by turns, no
// rule), or rules across alone. A page's background under a header bar and a column rule, with
// two bands beside the text, is none, as are the leaders of a table of contents; a double rule
// under a ruled table's header leaves it one table.
TEST(KeloBenchAnalyseOracleTest, TablesWithNoRuleDownAreFoundAndPageDecorationIsNone) {
  std::string zebra, cellsText;
  std::vector<std::string> words;
  for (int row = 0; row < 6; ++row) {
    const int bottom = 700 - (row + 1) * 18;
    zebra += (row % 2 == 0 ? "0.85 g 72 " : "1 g 72 ") + std::to_string(bottom) + " 300 18 re f\n";
    for (int column = 0; column < 3; ++column) {
      const std::string word = "R" + std::to_string(row) + "C" + std::to_string(column);
      cellsText +=
          "1 0 0 1 " + std::to_string(76 + column * 100) + " " + std::to_string(bottom + 5) + " Tm (" + word + ") Tj\n";
      words.push_back(word);
    }
  }
  // The page's colour, a header bar, a rule between the columns of text and two bands of a side
  // panel: no table.
  const std::string background =
      "0.95 g 0 0 612 792 re f 0.2 0.3 0.6 rg 0 742 612 50 re f 0.8 g 40 600 100 30 re f 40 560 100 30 re f "
      "0 G 306 80 m 306 700 l S";
  std::string bodyText;
  for (int line = 0; line < 20; ++line)
    bodyText += "1 0 0 1 " + std::string(line % 2 ? "320 " : "72 ") + std::to_string(680 - line * 24) +
                " Tm (Body text of the page) Tj\n";
  // Ruled only across: a thick rule above, a thin one under the header and a thick one below, no
  // rule down; drawn as strokes or as bars (as TeX draws its rules). Three rules of the text's
  // width far apart (a running head, one under the title, a footer) are no table.
  std::string ruledText;
  std::vector<std::string> ruledWords;
  for (int row = 0; row < 5; ++row) {
    const int baseline = row == 0 ? 681 : 678 - row * 14;
    for (int column = 0; column < 3; ++column) {
      const std::string word = (row == 0 ? "H" : "R" + std::to_string(row) + "C") + std::to_string(column);
      ruledText +=
          "1 0 0 1 " + std::to_string(76 + column * 100) + " " + std::to_string(baseline) + " Tm (" + word + ") Tj\n";
      if (row <= 1) ruledWords.push_back(word);
    }
  }
  const std::string strokedRules = "0 G 1 w 72 692 m 372 692 l S 0.5 w 72 676 m 372 676 l S 1 w 72 616 m 372 616 l S";
  const std::string barRules = "0 g 72 691.6 300 0.8 re f 72 675.8 300 0.4 re f 72 615.6 300 0.8 re f";
  const std::string pageRules = "0 G 0.5 w 72 750 m 540 750 l S 72 700 m 540 700 l S 72 60 m 540 60 l S";
  // A table of contents whose leaders are dotted lines of one length, each from a title to its
  // page number: no table.
  std::string leaders, contents;
  for (int line = 0; line < 9; ++line) {
    const std::string y = std::to_string(700 - line * 20);
    leaders += "0 G 0.5 w [1 3] 0 d 103 " + y + " m 496 " + y + " l S\n";
    contents += "1 0 0 1 72 " + std::to_string(697 - line * 20) + " Tm (Part " + std::to_string(line + 1) +
                ") Tj 1 0 0 1 500 " + std::to_string(697 - line * 20) + " Tm (" + std::to_string(line + 1) + ") Tj\n";
  }
  // A ruled table of 23 rows and 3 columns whose header is closed by a double rule 2.5 apart.
  std::string doubleRuled = "0 G 0.5 w 72 780 m 522 780 l S 72 759.5 m 522 759.5 l S\n", doubleText;
  std::vector<std::string> doubleWords;
  for (int row = 0; row <= 23; ++row) {
    const std::string y = std::to_string(780 - 18 * row);
    doubleRuled += "72 " + y + " m 522 " + y + " l S\n";
  }
  for (int x = 72; x <= 522; x += 150) doubleRuled += std::to_string(x) + " 780 m " + std::to_string(x) + " 366 l S\n";
  for (int row = 0; row < 23; ++row) {
    for (int column = 0; column < 3; ++column) {
      const std::string word = "D" + std::to_string(row) + "C" + std::to_string(column);
      doubleText += "1 0 0 1 " + std::to_string(76 + column * 150) + " " + std::to_string(780 - 18 * row - 14) +
                    " Tm (" + word + ") Tj\n";
      doubleWords.push_back(word);
    }
  }
  struct Row {
    const char* name;
    std::string pdf;
    std::size_t cells;  // of the one table found, 0 for none
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {"rows filled by turns", DrawnPage(zebra, cellsText), 18, words},
      {"a page background, a header bar, a column rule and two bands", DrawnPage(background, bodyText), 0, {}},
      {"rules across drawn as strokes", DrawnPage(strokedRules, ruledText), 6, ruledWords},
      {"rules across drawn as bars", DrawnPage(barRules, ruledText), 6, ruledWords},
      {"a running head, a rule under the title and a footer rule", DrawnPage(pageRules, bodyText), 0, {}},
      {"a table of contents with dotted leaders", DrawnPage(leaders, contents), 0, {}},
      {"a double rule under the header", DrawnPage(doubleRuled, doubleText), 69, doubleWords},
  };
  KeloTest::ScratchFolder scratch;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path pdf = scratch / "drawn.pdf";
    KeloTest::WriteFile(pdf, row.pdf);
    const auto run = Platform::RunProgram(
        KELO_BENCH_PROGRAM, {"analyse", pdf.string(), "--all", "--tables", "--analyser", "word", "--quiet"});
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    const Json page = Json::parse(run.output)[0];
    const Json& found = page["detection"]["tables"];
    if (row.cells == 0) {
      EXPECT_EQ(page["tables"].size(), 0u) << run.output;
      EXPECT_EQ(found.size(), 0u) << run.output;
      continue;
    }
    ASSERT_EQ(found.size(), 1u) << run.output;
    const Json& cells = found[0]["cells"];
    ASSERT_EQ(cells.size(), row.cells) << run.output;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      std::istringstream in(cells[i]["text"].get<std::string>());
      std::string word;
      in >> word;
      EXPECT_EQ(word, row.words[i]) << "cell " << i;
    }
  }
}

}  // namespace
}  // namespace kelo_bench_analyse_oracle_test

// kelo-bench objects as a user runs it, on reportlab-drawn ruled tables: each page lists one table
// whose cells, row by row, hold the words pdftotext places inside the generator's cell rectangles.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/child_process.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace kelo_bench_objects_oracle_test {
namespace {

using Json = nlohmann::json;

// Per page, per table row, the cells by first column: their text with runs of blanks as one
// space and no blank at either end.
using Rows = std::map<int, std::map<int, std::string>>;

std::string Squeezed(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool escapedBreak = text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r');
    const bool blank = text[i] == ' ' || escapedBreak;
    if (escapedBreak) ++i;
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : text[i];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<Rows> ParseObjects(const std::string& output) {
  static const std::regex kRow(R"(^  row (\d+):(.*)$)");
  static const std::regex kCell(R"re(\[(\d+) \d+x\d+ "((?:[^"\\]|\\.)*)"\])re");
  std::vector<Rows> pages;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("page ", 0) == 0) {
      pages.emplace_back();
      continue;
    }
    std::smatch row;
    if (pages.empty() || !std::regex_match(line, row, kRow)) continue;
    const std::string cells = row.str(2);
    for (std::sregex_iterator it(cells.begin(), cells.end(), kCell), end; it != end; ++it) {
      pages.back()[std::stoi(row.str(1))][std::stoi(it->str(1))] = Squeezed(it->str(2));
    }
  }
  return pages;
}

TEST(KeloBenchObjectsOracleTest, TableCellsHoldTheWordsPdftotextFindsInThem) {
  KeloTest::ScratchFolder folder;
  const auto pdf = folder / "grids.pdf";
  const auto truthPath = folder / "grids.json";
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3", {KeloTest::SourcePath("main/convert/excel/tests/make_grid_fixture.py").string(), pdf.string(),
                           truthPath.string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  std::ifstream in(truthPath);
  const Json truth = Json::parse(in);

  const Platform::ProgramResult run = Platform::RunProgram(KELO_BENCH_PROGRAM, {"objects", pdf.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const std::vector<Rows> pages = ParseObjects(run.output);
  const auto words = KeloTest::PdftotextWords(pdf);
  ASSERT_EQ(pages.size(), truth["pages"].size());
  ASSERT_EQ(words.size(), pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Json& page = truth["pages"][p];
    EXPECT_EQ(pages[p].size(), page["rows"].get<std::size_t>());
    for (const Json& cell : page["cells"]) {
      const auto at = cell["grid"].get<std::vector<int>>();
      ASSERT_TRUE(pages[p].count(at[0]) && pages[p].at(at[0]).count(at[1])) << cell["text"].get<std::string>();
      const std::string& ours = pages[p].at(at[0]).at(at[1]);
      EXPECT_EQ(ours, cell["sheetText"].get<std::string>());
      // pdftotext keeps only some words of a turned page and cuts slanted words into pieces.
      const double angle = cell["angle"];
      if (page["rotation"].get<int>() != 0 || ours.empty() || (angle != 0 && angle != 90)) continue;
      const auto rect = cell["rect"].get<std::vector<double>>();  // left, bottom, right, top
      std::string theirs;
      for (const KeloTest::BoxWord& word : words[p]) {
        const double x = (word.xMin + word.xMax) / 2;
        const double y = 842 - (word.yMin + word.yMax) / 2;
        if (x > rect[0] && x < rect[2] && y > rect[1] && y < rect[3]) theirs += (theirs.empty() ? "" : " ") + word.text;
      }
      EXPECT_EQ(ours, theirs);
    }
  }
}

}  // namespace
}  // namespace kelo_bench_objects_oracle_test

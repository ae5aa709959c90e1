// Texts poured onto new pages by the program's paginator, read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "main/convert/import/convert_text_file_to_pdf.h"
#include "main/document/text/text_paginator.h"
#include "platform/child_process.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace ConvertTest::text_pouring_oracle_test {
namespace {

namespace fs = std::filesystem;
using Converter::Import::ConvertTextFileToPdf;
using Converter::Import::TextFileConversion;

constexpr double kPageWidth = 612, kPageHeight = 792;
constexpr double kSlack = 0.5;
// UTF-8 after its mark, as some editors write it.
constexpr const char* kMark = "\xEF\xBB\xBF";

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class TextPouringOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!KeloTest::HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  }
  // Converts the bytes; the undo steps left in the document after pouring go to `steps`, the
  // missing-font notices to `notices`.
  bool Convert(const std::string& bytes, const fs::path& target, int* steps = nullptr, int* notices = nullptr) {
    WriteFile(folder_ / "Café.txt", bytes);
    TextFileConversion conversion;
    conversion.templatePath = KeloTest::SourcePath("main/document/resources/Templates/Empty.template");
    conversion.sizeLimit = 1 << 20;
    conversion.pour = [steps, notices](Core::Document& document, Core::Document& blank, const std::wstring& text) {
      const bool poured = Documents::TextPaginator(document, blank, text, [notices](const std::u32string&) {
                            if (notices) ++*notices;
                          }).Run();
      if (steps) *steps = document.GetActionHistory().GetLast() + 1;
      return poured;
    };
    return ConvertTextFileToPdf(folder_ / "Café.txt", target, conversion);
  }

  KeloTest::ScratchFolder folder_;
};

TEST_F(TextPouringOracleTest, ALongTextKeepsEveryLineInOrderInsideTheMargins) {
  std::string bytes = kMark;
  for (int line = 1; line <= 300; ++line) {
    bytes += "line " + std::to_string(line) + " Café Документы";
    // Now and then a paragraph long enough to wrap.
    if (line % 25 == 0)
      for (int word = 0; word < 40; ++word) bytes += " wrapped" + std::to_string(word);
    bytes += "\n";
  }
  const fs::path target = folder_ / "Документы.pdf";
  ASSERT_TRUE(Convert(bytes, target));
  const auto pages = KeloTest::PdftotextWords(target);
  ASSERT_GT(pages.size(), 1u);
  std::vector<std::string> found;
  double widest = 0;
  for (const auto& page : pages) {
    ASSERT_FALSE(page.empty()) << "every page takes some text";
    for (const KeloTest::BoxWord& word : page) {
      found.push_back(word.text);
      EXPECT_GE(word.xMin, 25 - kSlack) << word.text;
      EXPECT_LE(word.xMax, kPageWidth - 25 + kSlack) << word.text;
      EXPECT_GE(word.yMin, 15 - kSlack) << word.text;
      EXPECT_LE(word.yMax, kPageHeight) << word.text;
      widest = std::max(widest, word.xMax);
    }
  }
  EXPECT_EQ(found, Words(bytes.substr(std::string(kMark).size())));
  EXPECT_GT(widest, kPageWidth - 25 - 72) << "long paragraphs wrap at the block's right edge";

#ifdef KELO_BENCH_PROGRAM
  // The bench's conversion pours with the same paginator: the same words in the same places.
  const fs::path bench = folder_ / "bench Café.pdf";
  const Platform::ProgramResult run = Platform::RunProgram(
      KELO_BENCH_PROGRAM, {"convert", "--to", "pdf", (folder_ / "Café.txt").string(), bench.string()});
  ASSERT_EQ(run.exitStatus, 0) << run.errors;
  const auto benchPages = KeloTest::PdftotextWords(bench);
  ASSERT_EQ(benchPages.size(), pages.size());
  for (std::size_t page = 0; page < pages.size(); ++page) {
    ASSERT_EQ(benchPages[page].size(), pages[page].size()) << page;
    for (std::size_t word = 0; word < pages[page].size(); ++word) {
      const KeloTest::BoxWord& a = pages[page][word];
      const KeloTest::BoxWord& b = benchPages[page][word];
      EXPECT_EQ(b.text, a.text);
      EXPECT_EQ(std::tie(b.xMin, b.yMin, b.xMax, b.yMax), std::tie(a.xMin, a.yMin, a.xMax, a.yMax)) << a.text;
    }
  }
#endif
}

TEST_F(TextPouringOracleTest, AShortTextGivesOnePageAndNothingToUndo) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> words;
    int notices;
  };
  const Case cases[] = {
      {"line feeds", std::string(kMark) + "Café\nДокументы\n", {"Café", "Документы"}, 0},
      {"carriage returns and line feeds", std::string(kMark) + "Café\r\nДокументы", {"Café", "Документы"}, 0},
      {"UTF-16 after its mark",
       std::string("\xFF\xFE"
                   "C\0a\0f\0\xE9\0 \0\x14\x04",
                   14),
       {"Café", "Д"},
       0},
      // U+0378 is no character: no font shows it, and only it is left out.
      {"a character no font shows", std::string(kMark) + "Café\n\xCD\xB8x\nДокументы\n", {"Café", "x", "Документы"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int steps = -1;
    int notices = 0;
    const fs::path target = folder_ / "short.pdf";
    ASSERT_TRUE(Convert(c.bytes, target, &steps, &notices));
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(notices, c.notices);
    const auto pages = KeloTest::PdftotextWords(target);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> found;
    for (const KeloTest::BoxWord& word : pages[0]) found.push_back(word.text);
    EXPECT_EQ(found, c.words);
  }
}

}  // namespace
}  // namespace ConvertTest::text_pouring_oracle_test

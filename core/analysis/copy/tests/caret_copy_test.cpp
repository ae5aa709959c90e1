// The caret's copy: the plain text and the run list it hands to the copy writers (a recording
// fake), then the real writers over real files against independent readers: pdftotext for the
// plain text, unrtf and pandoc for the RTF, and a reportlab table for the copy as table.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/copy/selection_copy.h"
#include "core/content/text/phrase.h"
#include "core/engine/engine_services.h"
#include "core/text/caret.h"
#include "core/text/tests/text_fixture.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace caret_copy_test {
namespace {

namespace fs = std::filesystem;

// Records what the caret hands over.
class FakeCopy : public ISelectionCopy {
 public:
  std::string WriteRTF(const std::vector<CopiedRun>& given, const Symbol& from, const Symbol& to) const override {
    runs = given;
    start = from;
    end = to;
    return "rtf";
  }
  void CopyAsTable(const std::vector<Range>& given, std::wstring& text, std::string& rtf) const override {
    tableRanges = given.size();
    text = L"table";
    rtf = "table rtf";
  }
  mutable std::vector<CopiedRun> runs;
  mutable Symbol start, end;
  mutable std::size_t tableRanges = 0;
};

// White space of any kind as one space, none at the ends.
std::string Normalised(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

class CaretCopyTest : public ::testing::Test {
 protected:
  void Open(const fs::path& file, DocumentServices services) {
    document_ = std::make_unique<KeloTest::OpenDocument>(std::move(services));
    ASSERT_TRUE(document_->Load(file));
    caret_ = dynamic_cast<CCaret*>(&document_->GetCaret());
    ASSERT_NE(caret_, nullptr);
    caret_->BindPageContainer();
  }
  void TearDown() override {
    if (caret_) caret_->Detach();
  }
  TextPosition At(TextIndices indices) const { return TextPosition(&caret_->GetPageContainer(), indices); }
  std::string Text(const std::string& rtf, const std::string& tool, const std::vector<std::string>& arguments) {
    const fs::path file = folder_ / "copied.rtf";
    std::ofstream(file, std::ios::binary) << rtf;
    std::vector<std::string> all = arguments;
    all.push_back(file.string());
    const KeloTest::ToolResult read = KeloTest::RunTool(tool, all);
    EXPECT_TRUE(read.Succeeded()) << read;
    return read.output;
  }

  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

// Tests that read samples or run outside tools.
class CaretCopyOracleTest : public CaretCopyTest {};

// unrtf's text mode shows \\u characters as "?": its HTML, tags dropped and character references
// decoded, is its text.
std::string UnrtfText(const std::string& html) {
  static const std::map<std::string, char32_t> named = {
      {"amp", U'&'},        {"lt", U'<'},          {"gt", U'>'},         {"quot", U'"'},
      {"nbsp", U' '},       {"rsquo", U'\u2019'},  {"lsquo", U'\u2018'}, {"rdquo", U'\u201D'},
      {"ldquo", U'\u201C'}, {"eacute", U'\u00E9'}, {"copy", U'\u00A9'}};
  const std::size_t start = html.find("<body>");
  // Line breaks part words; the other tags only change fonts, in the middle of words too.
  const std::string lines =
      std::regex_replace(html.substr(start == std::string::npos ? 0 : start), std::regex("<(br|/p|p)[^>]*>"), " ");
  const std::string body = std::regex_replace(lines, std::regex("<[^>]*>"), "");
  std::wstring text;
  for (std::size_t i = 0; i < body.size();) {
    const std::size_t semicolon = body[i] == '&' ? body.find(';', i) : std::string::npos;
    if (semicolon != std::string::npos && semicolon - i < 10) {
      const std::string name = body.substr(i + 1, semicolon - i - 1);
      if (!name.empty() && name[0] == '#') {
        text += static_cast<wchar_t>(std::stoul(name.substr(1)));
      } else if (const auto found = named.find(name); found != named.end()) {
        text += static_cast<wchar_t>(found->second);
      } else {
        text += L'?';
      }
      i = semicolon + 1;
      continue;
    }
    const std::size_t next = body.find('&', i + 1);
    text += Common::Utf8ToWide(body.substr(i, next == std::string::npos ? std::string::npos : next - i));
    i = next == std::string::npos ? body.size() : next;
  }
  return Common::WideToUtf8(text);
}

TEST_F(CaretCopyTest, RangesAreJoinedByOneLineBreakAndARunBreak) {
  auto services = TextTest::Services();
  auto fake = std::make_shared<FakeCopy>();
  {
    // The fixture's page support, with the fake writers.
    PageSupport support;
    support.buildTextBlocks = [](PageElementSequence& content, std::vector<TextBlock>& blocks,
                                 const std::function<void(float)>&) { TextTest::BuildBlocks(content, blocks, 1000); };
    support.copySelection = fake;
    PageSupport::Install(services, std::move(support));
  }
  TextTest::WritePdf(folder_ / "text.pdf", {{{72, 700, {"alpha beta", "gamma"}}}});
  ASSERT_NO_FATAL_FAILURE(Open(folder_ / "text.pdf", std::move(services)));
  std::wstring text;
  std::string rtf;
  // "pha be" inside the first paragraph: no line break at its end.
  caret_->CopySelection({{At({0, 0, 0, 1, 0, 2}), At({0, 0, 0, 0, 0, 2})}}, text, rtf);
  EXPECT_EQ(text, L"pha be");
  EXPECT_EQ(rtf, "rtf");
  ASSERT_EQ(fake->runs.size(), 3u) << "alpha, the space, beta";
  EXPECT_EQ(fake->start.index, 2);
  EXPECT_EQ(fake->end.index, 1);
  EXPECT_EQ(fake->end.phrase->GetText(), L"beta");

  // Over the paragraph end, and a second range: one "\r\n" each, and a break run of its own.
  caret_->CopySelection(
      {{At({0, 0, 0, 1, 0, 0}), At({0, 0, 1, 0, 0, 2})}, {At({0, 0, 1, 0, 0, 3}), At({0, 0, 1, 0, 0, 5})}}, text, rtf);
  EXPECT_EQ(text, L"beta\r\nga\r\nma");
  std::vector<std::pair<std::wstring, bool>> runs;
  for (const CopiedRun& run : fake->runs) runs.emplace_back(run.phrase->GetText(), run.paragraphEnd);
  const std::vector<std::pair<std::wstring, bool>> expected = {
      {L"beta", false}, {L" ", true}, {L"gamma", false}, {L"gamma", true}, {L"gamma", false}};
  EXPECT_EQ(runs, expected) << "the paragraph end is the separator's run, the range's end a break of its own";

  caret_->CopySelectionAsTable({{At({0, 0, 0, 0, 0, 0}), At({0, 0, 1, 0, 0, 2})}}, text, rtf);
  EXPECT_EQ(fake->tableRanges, 1u);
  EXPECT_EQ(text, L"table");
}

TEST_F(CaretCopyOracleTest, PlainTextIsPdftotextsAndTheRTFReadsBackTheSame) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("unrtf");
  KELO_REQUIRE_TOOL("pandoc");
  for (const char* name : {"truetype-quartz-v13.pdf", "pdftex-outlines-labels.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path sample = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(sample);
    ASSERT_NO_FATAL_FAILURE(Open(sample, EngineServices()));
    caret_->SelectPages(0, 0);
    std::wstring text;
    std::string rtf;
    caret_->CopySelection({caret_->GetSelectionRange()}, text, rtf);
    const KeloTest::ToolResult region = KeloTest::RunTool(
        "pdftotext", {"-f", "1", "-l", "1", "-x", "0", "-y", "0", "-W", "2000", "-H", "2000", sample.string(), "-"});
    ASSERT_TRUE(region.Succeeded()) << region;
    const std::string plain = Normalised(Common::WideToUtf8(text));
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain, Normalised(region.output)) << "a ligature glyph gives all its letters, as pdftotext reads them";
    EXPECT_EQ(Normalised(UnrtfText(Text(rtf, "unrtf", {"--html"}))), plain);
    EXPECT_EQ(Normalised(Text(rtf, "pandoc", {"-f", "rtf", "-t", "plain", "--wrap=none"})), plain);
    caret_->Detach();
    caret_ = nullptr;
  }
}

TEST_F(CaretCopyOracleTest, ATableCopyHasTheGeneratorsRowsAndCells) {
  KELO_REQUIRE_TOOL("pandoc");
  const fs::path generator = KeloTest::SourcePath("core/analysis/copy/tests/make_copy_table_fixture.py");
  const Platform::ProgramResult made =
      Platform::RunProgram("/usr/bin/python3", {generator.string(), folder_.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  ASSERT_NO_FATAL_FAILURE(Open(folder_ / "copy_table.pdf", EngineServices()));
  caret_->SelectPages(0, 0);
  std::wstring text;
  std::string rtf;
  caret_->CopySelectionAsTable({caret_->GetSelectionRange()}, text, rtf);
  const std::string plain = Common::WideToUtf8(text);
  // Each word's separator is a phrase of the line too: the space before each tab.
  EXPECT_EQ(std::regex_replace(plain, std::regex(" \t"), "\t"),
            "Name\tKind\tSize\t\nalpha\tfile\t12\t\nbeta\tfolder\t7\t\n\tupper\t\t\ngamma\tlower\t\t\n");
  const std::string html = Text(rtf, "pandoc", {"-f", "rtf", "-t", "html"});
  std::vector<std::vector<std::string>> rows;
  const std::regex rowPattern("<tr[^>]*>([\\s\\S]*?)</tr>");
  const std::regex cellPattern("<t[dh][^>]*>([\\s\\S]*?)</t[dh]>");
  for (auto row = std::sregex_iterator(html.begin(), html.end(), rowPattern); row != std::sregex_iterator(); ++row) {
    const std::string cells = (*row)[1].str();
    std::vector<std::string> texts;
    for (auto cell = std::sregex_iterator(cells.begin(), cells.end(), cellPattern); cell != std::sregex_iterator();
         ++cell)
      texts.push_back(Normalised(std::regex_replace((*cell)[1].str(), std::regex("<[^>]*>"), " ")));
    rows.push_back(texts);
  }
  ASSERT_GE(rows.size(), 3u) << html;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Name", "Kind", "Size"})) << html;
  EXPECT_EQ(rows[1], (std::vector<std::string>{"alpha", "file", "12"})) << html;
  EXPECT_EQ(rows[2], (std::vector<std::string>{"beta", "folder", "7"})) << html;
  // The rows of "gamma" and the two lines beside it: its cell starts a vertical merge. pandoc's
  // reader ignores merges and shows each RTF row on its own.
  EXPECT_NE(rtf.find("\\clvmgf"), std::string::npos) << rtf;
  EXPECT_NE(rtf.find("\\clvmrg"), std::string::npos) << rtf;
  const auto rowWith = [&](std::size_t column, const std::string& word) {
    return std::any_of(rows.begin() + 3, rows.end(),
                       [&](const auto& row) { return row.size() == 3 && row[column] == word; });
  };
  EXPECT_TRUE(rowWith(0, "gamma")) << html;
  EXPECT_TRUE(rowWith(1, "upper")) << html;
  EXPECT_TRUE(rowWith(1, "lower")) << html;
}

}  // namespace
}  // namespace caret_copy_test
}  // namespace Core

// The caret's searches and selection queries over text built the way the program builds it (the
// engine's services) against independent truths: where a reportlab generator put the matches of
// a quick find, how many times pdftotext's text holds a word (as `pdftotext FILE - | grep -o -i
// WORD | wc -l` counts it) for find all, the text pdftotext reads in a region for the selected
// text, and the character quads mutool reports for the selection's quadrilaterals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/text_conversion.h"
#include "core/document/document/document.h"
#include "core/document/history/action_history.h"
#include "core/engine/engine_services.h"
#include "core/text/caret.h"
#include "core/text/locked_read.h"
#include "core/text/tests/search_fixture.h"
#include "core/text/tests/text_fixture.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/pdf_builder.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace Core {
namespace caret_find_oracle_test {
namespace {

namespace fs = std::filesystem;

// The document's text symbol by symbol, to find where a text stands.
struct Walked {
  std::wstring text;
  std::vector<TextPosition> at;

  explicit Walked(const PageContainer& pages) {
    for (TextPosition p = pages.Begin(); !p.IsEnd(); p.NextSymbol()) {
      char32_t c = 0;
      ReadCharacter(p, c);
      text += static_cast<wchar_t>(c == 0 ? U' ' : c);
      at.push_back(p);
    }
    at.push_back(pages.End());
  }
  // The start and the end of the n-th occurrence.
  std::pair<TextPosition, TextPosition> Find(const std::wstring& what, int n = 0) const {
    std::size_t from = 0;
    for (int i = 0;; ++i) {
      from = text.find(what, i == 0 ? 0 : from + 1);
      EXPECT_NE(from, std::wstring::npos) << Common::WideToUtf8(what);
      if (from == std::wstring::npos) return {at.back(), at.back()};
      if (i == n) return {at[from], at[from + what.size()]};
    }
  }
};

// White space of any kind as one space, none at the ends.
std::string Normalised(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// How often `word` stands in pdftotext's text of the file, case ignored (ASCII words).
std::size_t PdftotextCount(const fs::path& file, std::string word) {
  const KeloTest::ToolResult read = KeloTest::RunTool("pdftotext", {file.string(), "-"});
  EXPECT_TRUE(read.Succeeded()) << read;
  std::string text = read.output;
  const auto lower = [](std::string& s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  lower(text);
  lower(word);
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

struct MutoolChar {
  float left, bottom, right, top;  // page space, y up
  std::string c;
};

// The characters of one page as `mutool draw -F stext` reports them.
std::vector<MutoolChar> MutoolChars(const fs::path& file, int pageNumber, float pageHeight) {
  const KeloTest::ToolResult read =
      KeloTest::RunTool("mutool", {"draw", "-q", "-F", "stext", "-o", "-", file.string(), std::to_string(pageNumber)});
  EXPECT_TRUE(read.Succeeded()) << read;
  static const std::regex pattern(R"re(<char quad="([^"]+)"[^>]*c="([^"]*)")re");
  std::vector<MutoolChar> chars;
  for (auto it = std::sregex_iterator(read.output.begin(), read.output.end(), pattern); it != std::sregex_iterator();
       ++it) {
    std::istringstream numbers((*it)[1].str());
    float q[8];
    for (float& v : q) numbers >> v;
    chars.push_back({std::min(q[0], q[4]), pageHeight - std::max(q[5], q[7]), std::max(q[2], q[6]),
                     pageHeight - std::min(q[1], q[3]), (*it)[2].str()});
  }
  return chars;
}

class CaretFindOracleTest : public ::testing::Test {
 protected:
  void OpenFixture() {
    const fs::path generator = KeloTest::SourcePath("core/text/tests/make_find_fixture.py");
    const Platform::ProgramResult made =
        Platform::RunProgram("/usr/bin/python3", {generator.string(), folder_.Path().string()});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    std::ifstream in(folder_ / "find.json");
    fixture_ = nlohmann::json::parse(in);
    Open(folder_ / "find.pdf");
  }
  void Open(const fs::path& file) {
    document_ = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    ASSERT_TRUE(document_->Load(file));
    caret_ = dynamic_cast<CCaret*>(&document_->GetCaret());
    ASSERT_NE(caret_, nullptr);
    caret_->BindPageContainer();
  }
  void TearDown() override {
    if (caret_) {
      caret_->StopFindAll();
      caret_->Detach();
    }
  }
  std::vector<bool> Pass(const std::wstring& text, bool backward = false, bool restart = false,
                         bool continuing = false) {
    return TextTest::QuickFindPass(*caret_, text, backward, restart, continuing);
  }
  std::vector<std::shared_ptr<SearchResult>> FindAll(const std::wstring& text, bool matchCase = false) {
    return TextTest::RunFindAll(*caret_, text, matchCase)->results;
  }
  void Select(const TextPosition& from, const TextPosition& to) {
    caret_->SetAnchor(from);
    caret_->SetPosition(to);
  }
  std::wstring Selected() {
    std::wstring text;
    caret_->GetSelectedText(text);
    return text;
  }
  // The selection's box on a page.
  Math::Rectangle Bound(int page) {
    Math::Rectangle bound;
    std::vector<Math::Tetragon> quads;
    caret_->GetSelectionQuads(page, bound, quads, 0);
    EXPECT_FALSE(quads.empty());
    return bound;
  }

  KeloTest::ScratchFolder folder_;
  nlohmann::json fixture_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  CCaret* caret_ = nullptr;
};

TEST_F(CaretFindOracleTest, QuickFindWalksTheMatchesWhereTheGeneratorPutThem) {
  ASSERT_NO_FATAL_FAILURE(OpenFixture());
  const Walked walked(caret_->GetPageContainer());
  const auto a = walked.Find(L"needle", 0);
  const auto b = walked.Find(L"needle", 1);
  const auto& needles = fixture_["needles"];
  ASSERT_EQ(needles.size(), 2u);
  const auto expectAt = [&](const std::pair<TextPosition, TextPosition>& match, const nlohmann::json& needle) {
    EXPECT_EQ(TextTest::ShowPosition(caret_->GetAnchor()), TextTest::ShowPosition(match.first));
    EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), TextTest::ShowPosition(match.second));
    EXPECT_EQ(Selected(), L"needle");
    const Math::Rectangle box = Bound(needle["page"].get<int>());
    EXPECT_NEAR(box.left, needle["x"].get<float>(), 0.5);
    EXPECT_LT(box.bottom, needle["y"].get<float>());
    EXPECT_GT(box.top, needle["y"].get<float>());
  };

  // From the start of the first page: A, B, then after one wrap nothing, at once from then on.
  EXPECT_EQ(Pass(L"needle"), std::vector<bool>{true});
  expectAt(a, needles[0]);
  EXPECT_EQ(Pass(L"needle"), std::vector<bool>{true});
  expectAt(b, needles[1]);
  EXPECT_EQ(Pass(L"needle"), std::vector<bool>{false});
  EXPECT_FALSE(caret_->HasSelection());
  const std::string after = TextTest::ShowPosition(caret_->GetPosition());
  EXPECT_EQ(Pass(L"needle"), std::vector<bool>{false});
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), after);
  EXPECT_EQ(Pass(L"needle", false, true), std::vector<bool>{true}) << "the restart flag starts over";
  expectAt(a, needles[0]);

  // From inside A: B, then A, which straddles the origin, after the wrap; then nothing.
  caret_->MoveTo(a.first.Advanced(2));
  EXPECT_EQ(Pass(L"needle", false, true, true), std::vector<bool>{true});
  expectAt(b, needles[1]);
  EXPECT_EQ(Pass(L"needle"), std::vector<bool>{true});
  expectAt(a, needles[0]);
  EXPECT_EQ(Pass(L"needle"), std::vector<bool>{false});

  // Backward from the end of the last page: B, then A, the caret at each match's start.
  caret_->SetCurrentPage(2);
  EXPECT_EQ(Pass(L"needle", true, true), std::vector<bool>{true});
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), TextTest::ShowPosition(b.first));
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetAnchor()), TextTest::ShowPosition(b.second));
  EXPECT_EQ(Selected(), L"needle");
  EXPECT_EQ(Pass(L"needle", true), std::vector<bool>{true});
  EXPECT_EQ(TextTest::ShowPosition(caret_->GetPosition()), TextTest::ShowPosition(a.first));
  EXPECT_EQ(Pass(L"needle", true), std::vector<bool>{false});
  EXPECT_EQ(Pass(L"needle", true), std::vector<bool>{false});

  // Another text starts a new search; quick find ignores case, folded by Unicode's rules.
  EXPECT_EQ(Pass(L"NEEDLE"), std::vector<bool>{true});
  EXPECT_EQ(Selected(), L"needle");
  caret_->SetCurrentPage(0);
  EXPECT_EQ(Pass(L"ärger", false, true), std::vector<bool>{true});
  EXPECT_EQ(Selected(), L"Ärger");
  EXPECT_EQ(FindAll(L"ärger").size(), 2u);
  const auto exact = FindAll(L"ärger", true);
  ASSERT_EQ(exact.size(), 1u) << "with match case only the lower-case one";
  EXPECT_EQ(exact[0]->match, L"ärger");
}

TEST_F(CaretFindOracleTest, FindAllCountsWhatPdftotextHolds) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  ASSERT_NO_FATAL_FAILURE(Open(sample));
  // The sample is set by pdfTeX, whose fi and fl are ligature glyphs that its ToUnicode maps to two
  // letters each.
  for (const char* word : {"database", "MIME", "glob", "file", "first", "define", "fi", "fl", "ile"}) {
    SCOPED_TRACE(word);
    const auto results = FindAll(Common::Utf8ToWide(word));
    EXPECT_EQ(results.size(), PdftotextCount(sample, word));
  }

  // 200 generated pages with one to three matches each, some between braces and backslashes.
  std::vector<TextTest::PageSpec> pages;
  for (int i = 0; i < 200; ++i) {
    TextTest::BlockSpec block{72, 700, {"a haystack with a needle in it"}};
    if (i % 3 > 0) block.paragraphs.push_back("two {needle} \\\\ more");
    if (i % 3 > 1) block.paragraphs.push_back("Needles everywhere");
    pages.push_back({block});
  }
  TextTest::WritePdf(folder_ / "pages.pdf", pages);
  ASSERT_NO_FATAL_FAILURE(Open(folder_ / "pages.pdf"));
  const auto results = FindAll(L"needle");
  EXPECT_EQ(results.size(), PdftotextCount(folder_ / "pages.pdf", "needle"));
  ASSERT_GE(results.size(), 6u);
  EXPECT_EQ(results[2]->before, L"\\{");
  EXPECT_EQ(results[2]->after, L"\\} \\\\ ");
  EXPECT_EQ(results[5]->match, L"Needle");
}

// A word broken over a line's end by a hyphen is found whole, both ways, as pdftotext reads it;
// a hyphen inside a line is found as written, and a line that ends a block with a hyphen is not
// joined to the next block.
TEST_F(CaretFindOracleTest, AWordHyphenatedAtALineEndIsFoundWhole) {
  KELO_REQUIRE_TOOL("pdftotext");
  TextTest::WritePdf(folder_ / "hyphens.pdf",
                     {{{72, 700, {"a word broken by hyphen-", "ation and a well-known line", "with Caf\\351-"}},
                       {72, 400, {"au lait at the end"}}}});
  ASSERT_NO_FATAL_FAILURE(Open(folder_ / "hyphens.pdf"));
  for (const char* word : {"hyphenation", "well-known", "wellknown", "caf\u00e9au", "caf\u00e9"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(FindAll(Common::Utf8ToWide(word)).size(), PdftotextCount(folder_ / "hyphens.pdf", word));
  }
  ASSERT_EQ(FindAll(L"hyphenation").size(), 1u);
  EXPECT_EQ(FindAll(L"hyphenation")[0]->match.substr(0, 6), L"hyphen");
  // Quick find forward and back stops on it.
  EXPECT_EQ(Pass(L"hyphenation", false, true), std::vector<bool>{true});
  EXPECT_EQ(Pass(L"hyphenation", true, true), std::vector<bool>{true});
}

// A line in Helvetica whose codes 1 and 2 show its fi and fl glyphs, which a ToUnicode map gives as
// `fi` and `fl` (two letters each by default); without a map, the glyph names say what they are.
void WriteLigaturePage(const fs::path& file, const std::string& fi = "<00660069>", const std::string& fl = "<0066006C>",
                       bool toUnicode = true) {
  const std::string content = "BT /F1 12 Tf 72 700 Td (\\001le and \\002oat and \\001rst de\\001ne of\\001ce) Tj ET";
  const std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Ligatures def "
      "1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfchar <01> " +
      fi + " <02> " + fl + " endbfchar endcmap CMapName currentdict /CMap defineresource pop end end";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> >> >>");
  pdf.AddStream(4, "", content);
  pdf.AddObject(5,
                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
                "/BaseEncoding /WinAnsiEncoding /Differences [1 /fi /fl] >>" +
                    std::string(toUnicode ? " /ToUnicode 6 0 R" : "") + " >>");
  pdf.AddStream(6, "", cmap);
  pdf.AddXrefSection("/Size 7 /Root 1 0 R");
  KeloTest::WriteFile(file, pdf.Bytes());
}

TEST_F(CaretFindOracleTest, ALigatureGlyphIsFoundByEachOfItsLetters) {
  KELO_REQUIRE_TOOL("pdftotext");
  const fs::path file = folder_ / "ligatures.pdf";
  WriteLigaturePage(file);
  ASSERT_NO_FATAL_FAILURE(Open(file));
  // Matches that take whole ligatures, start inside one ("ile"), end inside one ("def"), or lie
  // inside one ("i", "l").
  for (const char* word : {"file", "float", "first", "define", "office", "fi", "ile", "def", "i", "l"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(FindAll(Common::Utf8ToWide(word)).size(), PdftotextCount(file, word));
  }
  const auto file_ = FindAll(L"file");
  ASSERT_EQ(file_.size(), 1u);
  EXPECT_EQ(file_[0]->match, L"file");
  EXPECT_EQ(TextTest::ShowPosition(file_[0]->start.Advanced(3)), TextTest::ShowPosition(file_[0]->end))
      << "the caret steps over the ligature as one glyph: three symbols spell four letters";
  const auto inside = FindAll(L"ile");
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(TextTest::ShowPosition(inside[0]->start), TextTest::ShowPosition(file_[0]->start))
      << "a match that starts inside a ligature takes the whole glyph";

  // Quick find both ways selects the whole word, and the selection's text has every letter.
  EXPECT_EQ(Pass(L"define", false, true), std::vector<bool>{true});
  EXPECT_EQ(Selected(), L"define");
  EXPECT_EQ(Pass(L"float", true, true), std::vector<bool>{true});
  EXPECT_EQ(Selected(), L"float");
  caret_->SelectPages(0, 0);
  const KeloTest::ToolResult read = KeloTest::RunTool("pdftotext", {file.string(), "-"});
  ASSERT_TRUE(read.Succeeded()) << read;
  EXPECT_EQ(Normalised(Common::WideToUtf8(Selected())), Normalised(read.output));
}

// A text that gives the ligature characters themselves (U+FB01, U+FB02), by its ToUnicode map or
// by the glyph names alone, is found by the letters they stand for, as MuPDF spells them out.
TEST_F(CaretFindOracleTest, ALigatureCharacterIsFoundByItsLetters) {
  KELO_REQUIRE_TOOL("mutool");
  const struct {
    const char* name;
    std::string fi, fl;
    bool toUnicode;
  } kCases[] = {
      {"a map to U+FB01 and U+FB02", "<FB01>", "<FB02>", true},
      {"glyph names only", "", "", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder_ / "Caf\xc3\xa9 ligatures.pdf";
    WriteLigaturePage(file, c.fi, c.fl, c.toUnicode);
    const KeloTest::ToolResult read = KeloTest::RunTool("mutool", {"draw", "-F", "txt", "-o", "-", file.string()});
    ASSERT_TRUE(read.Succeeded()) << read;
    ASSERT_NO_FATAL_FAILURE(Open(file));
    for (const char* word : {"file", "float", "first", "define", "office", "fi", "ile", "\xef\xac\x81"}) {
      SCOPED_TRACE(word);
      std::string spelt = word == std::string("\xef\xac\x81") ? "fi" : word;  // what the search box holds, spelt
      std::size_t count = 0;
      for (auto at = read.output.find(spelt); at != std::string::npos; at = read.output.find(spelt, at + spelt.size()))
        ++count;
      EXPECT_EQ(FindAll(Common::Utf8ToWide(word)).size(), count);
    }
    EXPECT_EQ(Pass(L"first", false, true), std::vector<bool>{true});
  }
}

TEST_F(CaretFindOracleTest, SelectedTextIsWhatPdftotextReadsInTheRegion) {
  KELO_REQUIRE_TOOL("pdftotext");
  ASSERT_NO_FATAL_FAILURE(OpenFixture());
  const Walked walked(caret_->GetPageContainer());
  // The second and third lines of page 1: baselines 600 and 480, 11 points high.
  Select(walked.Find(L"the first").first, walked.Find(L"case").second);
  const KeloTest::ToolResult region = KeloTest::RunTool(
      "pdftotext",
      {"-f", "1", "-l", "1", "-x", "0", "-y", "170", "-W", "612", "-H", "150", (folder_ / "find.pdf").string(), "-"});
  ASSERT_TRUE(region.Succeeded()) << region;
  EXPECT_EQ(Normalised(Common::WideToUtf8(Selected())), Normalised(region.output));
  EXPECT_NE(Selected().find(L"\r\n"), std::wstring::npos) << "the lines are paragraphs of their own";
}

TEST_F(CaretFindOracleTest, QuadsCoverTheCharactersMutoolReports) {
  KELO_REQUIRE_TOOL("mutool");
  ASSERT_NO_FATAL_FAILURE(OpenFixture());
  const Walked walked(caret_->GetPageContainer());
  const auto a = walked.Find(L"needle", 0);
  // "eedl" of the first "needle": one quadrilateral, from the first "e" to the "l".
  Select(a.first.Advanced(1), a.first.Advanced(5));
  Math::Rectangle bound;
  std::vector<Math::Tetragon> quads;
  caret_->GetSelectionQuads(0, bound, quads, 0);
  ASSERT_EQ(quads.size(), 1u);
  const std::vector<MutoolChar> chars = MutoolChars(folder_ / "find.pdf", 1, 792);
  std::string line;
  for (const MutoolChar& c : chars) line += c.c.size() == 1 ? c.c : "?";
  const std::size_t at = line.find("needle");
  ASSERT_NE(at, std::string::npos);
  const MutoolChar& e = chars[at + 1];
  const MutoolChar& l = chars[at + 4];
  const Math::Rectangle box = quads[0].GetBound();
  EXPECT_NEAR(box.left, e.left, 0.5);
  EXPECT_NEAR(box.right, l.right, 0.5);
  // Upright, our boxes run from the font's ascent to its descent, inside the taller boxes mutool
  // makes from the font's bounding box.
  EXPECT_LE(box.top, e.top + 0.5f);
  EXPECT_GE(box.bottom, e.bottom - 0.5f);
  EXPECT_GT(box.top, 600.0f);
  EXPECT_LT(box.bottom, 600.0f);
  EXPECT_NEAR(bound.left, e.left, 0.5);
  EXPECT_NEAR(bound.right, l.right, 0.5);

  // From A on page 1 to page 3: every character of page 2 lies in a quadrilateral.
  Select(a.first, walked.Find(L"third").second);
  caret_->GetSelectionQuads(1, bound, quads, 0);
  ASSERT_FALSE(quads.empty());
  const std::vector<MutoolChar> middle = MutoolChars(folder_ / "find.pdf", 2, 792);
  ASSERT_FALSE(middle.empty());
  for (const MutoolChar& c : middle) {
    if (c.c == " ") continue;
    const Math::Point centre((c.left + c.right) / 2, (c.top + c.bottom) / 2);
    const bool covered = std::any_of(quads.begin(), quads.end(), [&](const Math::Tetragon& quad) {
      const Math::Rectangle r = quad.GetBound();
      return r.left - 0.5f <= centre.x && centre.x <= r.right + 0.5f && r.bottom <= centre.y && centre.y <= r.top;
    });
    EXPECT_TRUE(covered) << c.c << " at " << c.left;
  }
  EXPECT_NEAR(bound.left, 72, 0.5);
}

// A page with a line of its own and "needle" drawn through forms: one form placed twice (at twice
// the size, and moved), and one form that draws another, each with its own matrix.
void WriteFormTextPage(const fs::path& file) {
  const char* const helvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                "/Resources << /Font << /F1 5 0 R >> /XObject << /Fm1 6 0 R /Fm2 7 0 R >> >> >>");
  pdf.AddStream(4, "",
                "BT /F1 12 Tf 72 720 Td (the page line) Tj ET "
                "q 2 0 0 2 72 500 cm /Fm1 Do Q q 1 0 0 1 300 300 cm /Fm1 Do Q /Fm2 Do");
  pdf.AddObject(5, helvetica);
  pdf.AddStream(6,
                "/Type /XObject /Subtype /Form /BBox [0 0 300 100] /Matrix [1 0 0 1 0 10] "
                "/Resources << /Font << /F1 5 0 R >> >>",
                "BT /F1 10 Tf 0 0 Td (a needle in a form) Tj ET");
  pdf.AddStream(7, "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << /Fm3 8 0 R >> >>",
                "q 1 0 0 1 100 100 cm /Fm3 Do Q");
  pdf.AddStream(8,
                "/Type /XObject /Subtype /Form /BBox [0 0 300 100] /Matrix [1.5 0 0 1.5 0 0] "
                "/Resources << /Font << /F1 5 0 R >> >>",
                "BT /F1 10 Tf 0 0 Td (the nested needle) Tj ET");
  pdf.AddXrefSection("/Size 9 /Root 1 0 R");
  KeloTest::WriteFile(file, pdf.Bytes());
}

// The words of a text, sorted: the order of blocks is the layout's.
std::vector<std::string> SortedWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  return words;
}

TEST_F(CaretFindOracleTest, TextInFormsIsFoundSelectedAndCopiedWhereThePageDrawsIt) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("mutool");
  const fs::path file = folder_ / "forms.pdf";
  WriteFormTextPage(file);
  ASSERT_NO_FATAL_FAILURE(Open(file));
  for (const char* word : {"needle", "the", "form", "nested needle"}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(FindAll(Common::Utf8ToWide(word)).size(), PdftotextCount(file, word));
  }

  // Each match lies where mutool reports the word's characters.
  const std::vector<MutoolChar> chars = MutoolChars(file, 1, 792);
  std::string line;
  for (const MutoolChar& c : chars) line += c.c.size() == 1 ? c.c : "?";
  std::vector<Math::Rectangle> expected;
  for (std::size_t at = line.find("needle"); at != std::string::npos; at = line.find("needle", at + 1)) {
    expected.push_back(Math::Rectangle(chars[at].left, chars[at].top, chars[at + 5].right, chars[at].bottom));
  }
  const auto needles = FindAll(L"needle");
  ASSERT_EQ(needles.size(), expected.size());
  for (const auto& needle : needles) {
    Math::Rectangle bound;
    std::vector<Math::Tetragon> quads;
    caret_->GetRangeQuads(needle->start, needle->end, 0, bound, quads, 0);
    ASSERT_FALSE(quads.empty());
    const bool placed = std::any_of(expected.begin(), expected.end(), [&](const Math::Rectangle& box) {
      const float middle = (bound.top + bound.bottom) / 2;
      return std::abs(bound.left - box.left) < 0.5f && std::abs(bound.right - box.right) < 0.5f &&
             box.bottom < middle && middle < box.top;
    });
    EXPECT_TRUE(placed) << bound.left << " " << bound.bottom << " " << bound.right << " " << bound.top;
  }

  // The page selected and copied: every word pdftotext reads.
  caret_->SelectPages(0, 0);
  const KeloTest::ToolResult read = KeloTest::RunTool("pdftotext", {file.string(), "-"});
  ASSERT_TRUE(read.Succeeded()) << read;
  EXPECT_EQ(SortedWords(Common::WideToUtf8(Selected())), SortedWords(read.output));
  std::wstring copied;
  std::string rtf;
  caret_->CopySelection({caret_->GetSelectionRange()}, copied, rtf);
  EXPECT_EQ(SortedWords(Common::WideToUtf8(copied)), SortedWords(read.output));

  // Typing, deleting and restyling in a form's text change nothing; the page's own text takes them.
  const ActionHistory& history = caret_->GetDocument().GetActionHistory();
  const int before = history.GetLast();
  caret_->MoveTo(needles[0]->start);
  EXPECT_TRUE(caret_->IsInPlacedText());
  caret_->TypeCharacter(U'x');
  caret_->DeleteForward();
  caret_->DeleteBackward();
  caret_->InsertText(L"typed");
  EXPECT_EQ(history.GetLast(), before);
  EXPECT_EQ(FindAll(L"needle").size(), needles.size());
  EXPECT_FALSE(caret_->GetDocument().GetPage(0)->IsModified());
  const auto own = FindAll(L"page line");
  ASSERT_EQ(own.size(), 1u);
  caret_->MoveTo(own[0]->start);
  EXPECT_FALSE(caret_->IsInPlacedText());
  caret_->TypeCharacter(U'x');
  EXPECT_NE(history.GetLast(), before);
}

}  // namespace
}  // namespace caret_find_oracle_test
}  // namespace Core

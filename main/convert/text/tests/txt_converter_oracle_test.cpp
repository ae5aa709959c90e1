// The plain-text converter against pdftotext -layout on real files: the words of every page, in
// order, with white space normalised.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <set>

#include "common/text_conversion.h"
#include "main/convert/tests/converter_fixtures.h"
#include "main/convert/tests/form_text_fixture.h"
#include "main/convert/text/tests/text_fixtures.h"
#include "main/convert/text/txt_converter.h"
#include "platform/wide_path.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace txt_converter_oracle_test {
namespace {

using Words = std::vector<std::wstring>;

// The pages of a text whose pages end in form feeds; the part after the last one is dropped.
std::vector<std::wstring> Pages(const std::wstring& text) {
  std::vector<std::wstring> pages;
  std::size_t start = 0;
  // Each feed closes a page and is itself skipped: a, feed, b, feed, c gives a and b. Two feeds in
  // a row give an empty page, so page numbers stay in step.
  for (std::size_t end; (end = text.find(L'\f', start)) != std::wstring::npos; start = end + 1) {
    pages.push_back(text.substr(start, end - start));
  }
  return pages;
}

// Words of the longer sequence that are not matched in order in the other: a moved word counts
// once.
std::size_t WordDifference(const Words& a, const Words& b) {
  // Longest common subsequence kept in two rows: row[j] is the longest match between the words of
  // a so far and the first j words of b. Column 0 is never written and stays 0, as nothing matches
  // an empty start.
  std::vector<std::size_t> row(b.size() + 1, 0), previous(b.size() + 1, 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::swap(row, previous);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      row[j] = a[i - 1] == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], row[j - 1]);
    }
  }
  // For x y z against y z x the longest match is y z, so 3 - 2 = 1. With an empty a the row is
  // still all 0 and every word of b counts.
  return std::max(a.size(), b.size()) - row[b.size()];
}

// Ligatures written out, as pdftotext writes them.
std::wstring WithoutLigatures(const std::wstring& text) {
  // Indexed by the distance from U+FB00, so the entries must keep the order of the code points:
  // U+FB01 takes entry 1, fi. The range tested below covers as many characters as there are
  // entries here.
  static const wchar_t* const kLigatures[] = {L"ff", L"fi", L"fl", L"ffi", L"ffl", L"ft", L"st"};
  std::wstring out;
  for (wchar_t c : text) {
    if (c >= 0xFB00 && c <= 0xFB06) {
      out += kLigatures[c - 0xFB00];
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The words of letters pdftotext reads with a ligature written out ("file", "float", "office")
// that the other words lack: each is a glyph's letters after the first lost. Words with
// punctuation are left out, as where their parts split is the layout's.
std::vector<std::wstring> MissingLigatureWords(const Words& want, const Words& got) {
  // A multiset, so that a repeated word needs as many partners: file twice in want and once in got
  // is missing once.
  std::multiset<std::wstring> left(got.begin(), got.end());
  std::vector<std::wstring> missing;
  for (const std::wstring& word : want) {
    // ffi and ffl contain ff, so three searches cover the longer ones too.
    if (word.find(L"fi") == std::wstring::npos && word.find(L"fl") == std::wstring::npos &&
        word.find(L"ff") == std::wstring::npos)
      continue;
    if (!std::all_of(word.begin(), word.end(), [](wchar_t c) { return std::iswalpha(static_cast<wint_t>(c)); }))
      continue;
    if (const auto found = left.find(word); found != left.end()) {
      // Erases through the iterator to use up one copy; erasing by value would drop all equal
      // words.
      left.erase(found);
    } else {
      missing.push_back(word);
    }
  }
  return missing;
}

// For messages only: at most 40 words keep the output of a long page readable.
std::wstring FirstWords(const Words& words) {
  std::wstring out;
  for (std::size_t i = 0; i < words.size() && i < 40; ++i) out += words[i] + L" ";
  return out;
}

// One file to compare and its tolerance. The share must be above 0, since the difference has to be
// strictly below the limit: at 0 even a page without differences would fail.
struct Sample {
  const char* file;
  // The share of a page's words that may differ, and why more than a few do.
  double allowed;
  const char* cause;
};

// GoogleTest finds this by the type of its argument and prints the file's name for the parameter
// instead of its raw bytes.
void PrintTo(const Sample& sample, std::ostream* out) { *out << sample.file; }

class TxtConverterOracleTest : public ::testing::TestWithParam<Sample> {};

TEST_P(TxtConverterOracleTest, TheWordsOfEveryPageAreThoseOfPdftotext) {
  KELO_REQUIRE_TOOL("pdftotext");
  const Sample& param = GetParam();
  const auto sample = KeloTest::SamplePath(param.file);
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const auto reference = KeloTest::RunTool("pdftotext", {"-layout", "-enc", "UTF-8", sample.string(), "-"});
  ASSERT_TRUE(reference.Succeeded()) << reference;
  const auto expected = Pages(Common::Utf8ToWide(reference.output));

  auto document = TextFixtures::Open(sample);
  ASSERT_TRUE(document);
  std::vector<int> pages(static_cast<std::size_t>(document->GetPageCount()));
  for (std::size_t i = 0; i < pages.size(); ++i) pages[i] = static_cast<int>(i);
  ConverterFixtures::ScriptedPort port;
  const auto target = folder / "out.txt";
  // A form feed as divider ends pages the way pdftotext does, so Pages can split both texts.
  Converter::TxtConverter::Converter converter(*document, pages, Platform::FromPath(target), false, true,
                                               std::make_shared<Converter::TxtConverter::CustomDivider>(L"\f"), nullptr,
                                               port);
  ASSERT_TRUE(converter.Run());
  EXPECT_TRUE(port.shown.empty()) << Common::WideToUtf8(port.shown.empty() ? L"" : port.shown.front());
  const auto actual = Pages(TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(target)));
  // Stops on a different page count, because the loop indexes both lists by page.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t page = 0; page < actual.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // Both sides are expanded, so a ligature character on one side and its letters on the other
    // are no difference.
    const Words want = TextFixtures::Words(WithoutLigatures(expected[page]));
    const Words got = TextFixtures::Words(WithoutLigatures(actual[page]));
    const std::size_t difference = WordDifference(want, got);
    // Printed even when the limit below holds, which keeps small differences visible.
    if (difference != 0) {
      std::printf("%s page %zu: %zu of %zu words differ\n  pdftotext: %s\n  ours:      %s\n", param.file, page + 1,
                  difference, want.size(), Common::WideToUtf8(FirstWords(want)).c_str(),
                  Common::WideToUtf8(FirstWords(got)).c_str());
    }
    // At 0.02 a page of 120 words has a limit of 2.4 and passes with two differences. Counting at
    // least one word keeps the limit above 0 for an empty page, which then passes only if ours is
    // empty as well.
    EXPECT_LT(double(difference), param.allowed * double(std::max<std::size_t>(want.size(), 1))) << param.cause;
    // Held to zero apart from the share, which a few lost words on a long page would not exceed.
    const Words lost = MissingLigatureWords(want, got);
    EXPECT_TRUE(lost.empty()) << Common::WideToUtf8(FirstWords(lost));
  }
}

Words Sorted(Words words) {
  std::sort(words.begin(), words.end());
  return words;
}

TEST(TxtConverterFormsOracleTest, TextDrawnThroughFormsIsWrittenAsPdftotextReadsIt) {
  KELO_REQUIRE_TOOL("pdftotext");
  const std::string direct = "BT /F1 12 Tf 72 720 Td (the page line) Tj ET\n";
  const struct {
    const char* name;
    std::string content;
  } pages[] = {
      {"text on the page only", direct},
      {"a form", direct + "q 1 0 0 1 72 600 cm /Fm1 Do Q"},
      {"a form at twice the size, and again moved",
       direct + "q 2 0 0 2 72 400 cm /Fm1 Do Q q 1 0 0 1 300 100 cm /Fm1 Do Q"},
      {"a form inside a clip that shows it", direct + "q 60 590 300 40 re W n 1 0 0 1 72 600 cm /Fm1 Do Q"},
      {"a form inside a form", direct + "/Fm2 Do"},
      {"ligatures on the page and in a form",
       "BT /F2 12 Tf 72 720 Td (de\001ne the \002ow) Tj ET q 1 0 0 1 72 600 cm /Fm3 Do Q"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    KeloTest::ScratchFolder folder;
    const auto source = ConverterFixtures::WriteFormTextPage(folder / "in.pdf", page.content);
    const auto reference = KeloTest::RunTool("pdftotext", {"-enc", "UTF-8", source.string(), "-"});
    ASSERT_TRUE(reference.Succeeded()) << reference;
    auto document = TextFixtures::Open(source);
    ASSERT_TRUE(document);
    ConverterFixtures::ScriptedPort port;
    const auto target = folder / "out.txt";
    Converter::TxtConverter::Converter converter(*document, {0}, Platform::FromPath(target), false, true, nullptr,
                                                 nullptr, port);
    ASSERT_TRUE(converter.Run());
    const Words got = TextFixtures::Words(TextFixtures::DecodeUtf16(TextFixtures::ReadBytes(target)));
    // Sorted, so the order of the words is not checked here, but their number is: a form drawn
    // twice must give its words twice. Unlike for the samples, no share may differ.
    EXPECT_EQ(Sorted(got), Sorted(TextFixtures::Words(Common::Utf8ToWide(reference.output))));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, TxtConverterOracleTest,
    ::testing::Values(Sample{"std14-helloworld-v17.pdf", 0.02, ""},
                      Sample{"word-cid-truetype-hybrid.pdf", 0.02, "two table cells at one height trade places"},
                      // Known differences upstream of the layout, kept within bounds so that a change shows:
                      Sample{"pdftex-outlines-labels.pdf", 0.08,
                             "math glyphs (*) drawn inside another line's extent, and accents drawn apart from "
                             "their letter, stand as lines of their own"},
                      Sample{"cjk-korean-xetex.pdf", 0.1,
                             "a footnote's mark set after a word stands apart from it (\"with.\" \"1\" where "
                             "pdftotext reads \"with.1\")"}));

}  // namespace
}  // namespace txt_converter_oracle_test

// Text positions over page text built the way the program builds it (the engine's services)
// against independent truths: the text a pikepdf generator writes and pdftotext reads back, and
// the character quads mutool reports for a real-world sample.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"
#include "core/textmodel/symbol.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace text_position_oracle_test {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
  document->Load(path);
  return document;
}

// The words of a text, white space of any kind between them.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  // Extraction skips runs of white space, so blank text gives no words and differences in spacing
  // or line breaks never reach a comparison.
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The cast keeps the whole code point only where wchar_t has 32 bits, as on Linux.
std::string Utf8Of(char32_t c) { return Common::WideToUtf8(std::wstring(1, static_cast<wchar_t>(c))); }

TEST(TextPositionOracleTest, WalkingTheGeneratedFileGivesItsTextWithoutThePageNumbers) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const fs::path generator = KeloTest::SourcePath("core/text/tests/make_text_positions_fixture.py");
  // The system's python3, which has python3-pikepdf.
  const Platform::ProgramResult made =
      Platform::RunProgram("/usr/bin/python3", {generator.string(), scratch.Path().string()});
  // The script leaves both positions.txt and positions.pdf in the scratch folder, and everything
  // below depends on them.
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-pikepdf writes the fixture)";
  std::ifstream expectedFile(scratch / "positions.txt");
  const std::string expectedText((std::istreambuf_iterator<char>(expectedFile)), std::istreambuf_iterator<char>());
  const std::vector<std::string> expected = Words(expectedText);

  // pdftotext agrees once the page numbers are left out.
  const KeloTest::ToolResult read = KeloTest::RunTool("pdftotext", {(scratch / "positions.pdf").string(), "-"});
  ASSERT_TRUE(read.Succeeded()) << read;
  std::vector<std::string> theirs;
  for (const std::string& word : Words(read.output)) {
    // Every all-digit word is dropped, not just page numbers, so the expected text must contain
    // none: "12" goes, "12a" stays. The cast matters because isdigit is undefined for the negative
    // char values that UTF-8 bytes can have.
    if (!std::all_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
      theirs.push_back(word);
  }
  // This checks the expected text against an outside reader before it is used to judge the walk.
  EXPECT_EQ(theirs, expected);

  auto document = Open(scratch / "positions.pdf");
  ASSERT_EQ(document->GetPageCount(), 3);
  PageContainer pages(*document);
  const TextPosition begin = pages.Begin();
  const TextPosition end = pages.End();
  std::string text;
  std::int64_t symbols = 0;
  std::vector<TextPosition> walked;
  // Each position is copied before the step, so the walk can be replayed backwards below.
  for (TextPosition at = begin; !at.IsEnd(); at.NextSymbol()) {
    EXPECT_NE(at.GetPageIndex(), 1) << "the page without text is passed over";
    const char32_t c = at.GetSymbol()->GetUnicode();
    // Control characters count as spaces here, so a break of either kind separates words in the
    // same way.
    text += c <= U' ' ? std::string(" ") : Utf8Of(c);
    walked.push_back(at);
    ++symbols;
  }
  EXPECT_EQ(Words(text), expected);
  // The distance between two positions has to equal the number of NextSymbol steps between them.
  EXPECT_EQ(end.CountFrom(begin), symbols);

  // Back from End through the same positions.
  TextPosition at = end;
  // End lies one past the last symbol, so each round steps back before comparing. A single
  // mismatch would shift all later ones, hence the assertion that stops the test.
  for (auto it = walked.rbegin(); it != walked.rend(); ++it) {
    at.PrevSymbol();
    ASSERT_EQ(at, *it);
  }
  // The loop has already arrived at the first symbol, so one more step back must leave the
  // position where it is.
  at.PrevSymbol();
  EXPECT_EQ(at, begin);
  EXPECT_EQ(static_cast<Page&>(*document->GetPage(2)).GetTextBlockCount(), 2);
}

// An upright box taken from a quad: left and top come from its upper left corner, right from the
// upper right, bottom from the lower left. That describes the glyph only when the text is not
// rotated. The character is a string because its UTF-8 form can take several bytes.
struct StextChar {
  float left, top, right, bottom;  // from the page's top-left corner, y down
  std::string c;
};

// An attribute value of mutool's XML as UTF-8: its character references and entities resolved.
std::string XmlText(const std::string& value) {
  // Group 1 holds hexadecimal digits, group 2 decimal digits and group 3 a name, and exactly one
  // of them matches. For example, "&#x41;" puts 41 in group 1, which is 65, or "A".
  static const std::regex reference(R"(&#x([0-9a-fA-F]+);|&#([0-9]+);|&(amp|lt|gt|quot|apos);)");
  std::string text;
  auto last = value.cbegin();
  for (std::sregex_iterator it(value.begin(), value.end(), reference), end; it != end; ++it) {
    const std::smatch& m = *it;
    // Copies the plain text since the previous reference. For "a&lt;b" this adds "a", the branch
    // below adds "<", and the append after the loop adds the remaining "b".
    text.append(last, m[0].first);
    if (m[1].matched) {
      text += Utf8Of(static_cast<char32_t>(std::stoul(m.str(1), nullptr, 16)));
    } else if (m[2].matched) {
      text += Utf8Of(static_cast<char32_t>(std::stoul(m.str(2))));
    } else {
      const std::string name = m.str(3);
      text += name == "amp" ? "&" : name == "lt" ? "<" : name == "gt" ? ">" : name == "quot" ? "\"" : "'";
    }
    last = m[0].second;
  }
  text.append(last, value.cend());
  return text;
}

// mutool's characters of the page, line by line.
std::vector<std::vector<StextChar>> ReadChars(const fs::path& pdf, int page) {
  // mutool counts pages from 1, while HitTest and GetPage count from 0.
  const KeloTest::ToolResult result =
      KeloTest::RunTool("mutool", {"draw", "-F", "stext", "-o", "-", pdf.string(), std::to_string(page)});
  EXPECT_TRUE(result.Succeeded()) << result;
  // One pattern matches both line starts and characters, so the matches come in document order and
  // each character falls to the line opened last. The raw string needs its own delimiter because
  // the pattern itself contains a parenthesis followed by a quote.
  const std::regex item(
      R"re(<line |<char quad="([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)"[^>]* c="([^"]*)"/>)re");
  std::vector<std::vector<StextChar>> lines;
  for (std::sregex_iterator it(result.output.begin(), result.output.end(), item), end; it != end; ++it) {
    const std::smatch& m = *it;
    // A line has to be opened before its characters, since back() is undefined on an empty vector.
    if (m.str(0) == "<line ") {
      lines.emplace_back();
      continue;
    }
    // Upper left, upper right, lower left, lower right.
    lines.back().push_back(
        {std::stof(m.str(1)), std::stof(m.str(2)), std::stof(m.str(3)), std::stof(m.str(6)), XmlText(m.str(9))});
  }
  return lines;
}

TEST(TextPositionOracleTest, HitTestsAtMutoolsCharacterQuadsFindThoseCharacters) {
  KELO_REQUIRE_TOOL("mutool");
  const fs::path path = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(path);
  const auto lines = ReadChars(path, 1);
  ASSERT_FALSE(lines.empty());
  auto document = Open(path);
  PageContainer pages(*document);
  auto& page = static_cast<Page&>(*document->GetPage(0));
  const Math::Rectangle crop = page.GetCropBox();
  // The rectangle's vertical edges may come in either order, so the larger one is taken as the
  // upper edge.
  const float top = std::max(crop.top, crop.bottom);
  // Turns mutool's downward y into the page's upward y and adds the crop box's offset. With an
  // upper edge at 792, a y of 100 becomes 692.
  const auto toPage = [&](float x, float y) { return Math::Point(crop.left + x, top - y); };

  int characters = 0;
  for (const auto& line : lines) {
    for (const StextChar& c : line) {
      if (c.c == " ") continue;
      ++characters;
      // The centre is farthest from the edges, so small differences in glyph metrics do not move
      // the hit to a neighbour.
      const Math::Point centre = toPage((c.left + c.right) / 2, (c.top + c.bottom) / 2);
      const TextPosition hit = pages.HitTest(0, centre);
      SCOPED_TRACE("'" + c.c + "' at " + std::to_string(centre.x) + "," + std::to_string(centre.y));
      // End has no character to compare, so the test must stop here on a miss.
      ASSERT_FALSE(hit.IsEnd());
      EXPECT_EQ(Utf8Of(hit.GetSymbol()->GetUnicode()), c.c);
    }
  }
  // Guards against passing with hardly any characters compared.
  EXPECT_GT(characters, 100);

  // Between two lines, where neither line's quads reach, nothing is hit.
  int between = 0;
  // Written as i + 1 because size() - 1 would wrap round for an empty list.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const StextChar& upper = lines[i].front();
    const StextChar& lower = lines[i + 1].front();
    // Gaps of 2 units or less are skipped, as are lines that overlap vertically or start higher
    // up, as in a next column. With a bottom of 100 and a top of 104, the point tested is at 102.
    if (lower.top <= upper.bottom + 2) continue;
    ++between;
    const Math::Point point = toPage(upper.left + 1, (upper.bottom + lower.top) / 2);
    EXPECT_EQ(pages.HitTest(0, point), pages.End()) << "below line " << i;
  }
  // Without this the check would pass even if no gap had been wide enough to test.
  EXPECT_GT(between, 0);
}

}  // namespace
}  // namespace text_position_oracle_test
}  // namespace Core

// Font, size and geometry edits of page text against independent readers: another family and
// size over a selection spanning two blocks of a reportlab page, checked with pdffonts and
// pdftotext after a save, and undone back to the content qpdf decodes; on page 1 of a real-world
// sample, a block moved, one turned and one made narrower, placed where pdftotext finds them, the
// rest of the page drawn as poppler draws the original, and each undone back to the bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/content/text/phrase.h"
#include "core/document/history/action_history.h"
#include "core/document/history/multiple_action.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/text/actions/change_text_block_width.h"
#include "core/text/actions/move_text_block_action.h"
#include "core/text/actions/rotate_text_block_action.h"
#include "core/text/actions/tests/text_edit_fixture.h"
#include "core/text/actions/update_text_block_action.h"
#include "core/text/caret.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace text_attribute_oracle_test {
namespace {

namespace fs = std::filesystem;

// A word as pdftotext -bbox places it, y growing downwards from the top of the page.
struct BoxedWord {
  std::string text;
  double xMin, yMin, xMax, yMax;
  double Height() const { return yMax - yMin; }
};

std::vector<BoxedWord> Words(const fs::path& pdf, const char* mode = "-bbox") {
  const KeloTest::ToolResult result = KeloTest::RunTool("pdftotext", {mode, "-f", "1", "-l", "1", pdf.string(), "-"});
  EXPECT_TRUE(result.Succeeded()) << result;
  static const std::regex word(
      R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<BoxedWord> words;
  for (auto it = std::sregex_iterator(result.output.begin(), result.output.end(), word); it != std::sregex_iterator();
       ++it) {
    const std::smatch& m = *it;
    words.push_back(
        {m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()), std::stod(m[4].str())});
  }
  return words;
}

std::vector<std::string> SortedTexts(const std::vector<BoxedWord>& words) {
  std::vector<std::string> texts;
  for (const BoxedWord& word : words) texts.push_back(word.text);
  std::sort(texts.begin(), texts.end());
  return texts;
}

// The page's first content stream as qpdf decodes it.
std::string QpdfContent(const fs::path& pdf) {
  const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  EXPECT_TRUE(pages.Succeeded()) << pages;
  static const std::regex content(R"(content:\s+(\d+) 0 R)");
  std::smatch m;
  if (!std::regex_search(pages.output, m, content)) return "";
  const auto data = KeloTest::RunTool("qpdf", {"--show-object=" + m[1].str(), "--filtered-stream-data", pdf.string()});
  EXPECT_TRUE(data.Succeeded()) << data;
  return data.output;
}

std::string NamesUnnamed(const std::string& content) {
  static const std::regex name(R"(/[A-Za-z0-9_.+-]+)");
  return std::regex_replace(content, name, "/N");
}

class TextAttributeOracleTest : public ::testing::Test {
 protected:
  fs::path Fixture() {
    const fs::path generator = KeloTest::SourcePath("core/text/actions/tests/make_text_edit_fixture.py");
    const Platform::ProgramResult made =
        Platform::RunProgram("/usr/bin/python3", {generator.string(), folder_.Path().string()});
    EXPECT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    return folder_ / "edit.pdf";
  }
  std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& file) {
    auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
    EXPECT_TRUE(document->Load(file));
    return document;
  }
  fs::path Save(Document& document, const std::string& name) {
    const fs::path target = folder_ / (name + ".pdf");
    SaveContext context;
    EXPECT_EQ(document.SaveTo(target, false, context), Document::kSaved) << document.GetLastSaveError();
    return target;
  }
  // The document saved once as it was read, so that its content is in the writer's form, and the
  // caret bound to it.
  CCaret& Prepare(Document& document, const std::string& name, fs::path& saved) {
    auto& caret = dynamic_cast<CCaret&>(document.GetCaret());
    caret.BindPageContainer();
    static_cast<Page&>(*document.GetPage(0)).SetModified(true);
    saved = Save(document, name);
    return caret;
  }

  KeloTest::ScratchFolder folder_;
};

// From the start of block 1's third word to the end of block 2's second word: "the order it was
// made" and "and done".
std::pair<TextPosition, TextPosition> Selection(const PageContainer& pages) {
  const TextPosition anchor(&pages, {0, 1, 0, 2, 0, 0});
  const TextPosition position = TextPosition(&pages, {0, 2, 0, 1, 0, 0}).Advanced(4);
  return {anchor, position};
}

TEST_F(TextAttributeOracleTest, AnotherFamilyAndSizeOverTwoBlocksIsSavedEmbeddedAndUndoneToTheBytes) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdffonts");
  const fs::path fixture = Fixture();
  FontAttributes attributes;
  attributes.family = {"Liberation Sans", 1};
  attributes.style = 0;
  attributes.size = 22;

  // Changed and saved.
  auto document = Open(fixture);
  fs::path before;
  CCaret& caret = Prepare(*document, "before", before);
  const PageContainer& pages = caret.GetPageContainer();
  ASSERT_EQ(pages.GetTextPage(0)->GetTextBlockCount(), 5);
  auto [anchor, position] = Selection(pages);
  ASSERT_TRUE(position.IsAtWordGap());
  caret.SetAnchor(anchor);
  caret.SetPosition(position);
  document->GetActionHistory().Push(caret.ApplyFontToRange(attributes, pages, anchor, position));
  const fs::path changed = Save(*document, "changed");
  EXPECT_TRUE(KeloTest::QpdfCheck(changed));

  const KeloTest::ToolResult fonts = KeloTest::RunTool("pdffonts", {changed.string()});
  ASSERT_TRUE(fonts.Succeeded()) << fonts;
  EXPECT_TRUE(std::regex_search(fonts.output, std::regex(R"([A-Z]{6}\+LiberationSans\S*\s.*\byes\s+yes\b)")))
      << "an embedded subset of the new font\n"
      << fonts.output;

  const std::vector<BoxedWord> original = Words(fixture);
  const std::vector<BoxedWord> edited = Words(changed);
  EXPECT_EQ(SortedTexts(edited), SortedTexts(original)) << "the same text";
  // Words by text; the fixture's words that matter here occur once (and "the", "in" twice).
  std::map<std::string, std::vector<BoxedWord>> found;
  for (const BoxedWord& word : edited) found[word.text].push_back(word);
  const double oldHeight = original.front().Height();
  // pdftotext makes a word as tall as the size times the font's ascent less its descent: 0.905 and
  // -0.212 for Liberation Sans.
  for (const char* text : {"order", "made", "done"}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(found[text].size(), 1u);
    EXPECT_NEAR(found[text][0].Height(), 22 * (0.905 + 0.212), 0.5) << "at the new size";
  }
  // The blocks outside the selection, and the words before it, where the generator put them.
  for (const BoxedWord& word : original) {
    if (word.yMin > 792 - 600 - 20 && word.yMax < 792 - 480 + 20) continue;
    const auto& candidates = found[word.text];
    const bool placed = std::any_of(candidates.begin(), candidates.end(), [&](const BoxedWord& w) {
      return std::abs(w.xMin - word.xMin) <= 0.5 && std::abs(w.yMin - word.yMin) <= 0.5 &&
             std::abs(w.xMax - word.xMax) <= 0.5 && std::abs(w.yMax - word.yMax) <= 0.5;
    });
    EXPECT_TRUE(placed) << word.text << " at " << word.xMin << "," << word.yMin;
  }
  for (const char* text : {"undone", "again", "same", "way"}) {
    SCOPED_TRACE(text);
    ASSERT_EQ(found[text].size(), 1u);
    EXPECT_NEAR(found[text][0].Height(), oldHeight, 0.5) << "outside the selection";
  }

  // Changed and undone once: the content qpdf decodes is the content before.
  auto again = Open(fixture);
  fs::path start;
  CCaret& caret2 = Prepare(*again, "start", start);
  const PageContainer& pages2 = caret2.GetPageContainer();
  // The content as a save writes it once the page's text is built (a phrase per word and space).
  ASSERT_NE(pages2.GetTextPage(0), nullptr);
  static_cast<Page&>(*again->GetPage(0)).SetModified(true);
  const fs::path built = Save(*again, "built");
  ASSERT_NE(pages2.GetTextPage(0), nullptr);
  const std::string bytes = TextEditTest::ContentBytes(*again, 0);
  auto [anchor2, position2] = Selection(pages2);
  caret2.SetAnchor(anchor2);
  caret2.SetPosition(position2);
  again->GetActionHistory().Push(caret2.ApplyFontToRange(attributes, pages2, anchor2, position2));
  EXPECT_NE(TextEditTest::ContentBytes(*again, 0), bytes);
  again->GetActionHistory().Undo(again.get());
  EXPECT_EQ(TextEditTest::ContentBytes(*again, 0), bytes);
  again->GetActionHistory().Clear();
  static_cast<Page&>(*again->GetPage(0)).SetModified(true);
  const fs::path undone = Save(*again, "undone");
  // The writer names the page's resources anew on each save.
  EXPECT_EQ(NamesUnnamed(QpdfContent(undone)), NamesUnnamed(QpdfContent(built)));
  caret2.Detach();
  caret.Detach();
}

// The index of the page's block whose text starts with `start`; -1 when none does.
int BlockStarting(Page& page, const std::string& start) {
  for (int b = 0; b < page.GetTextBlockCount(); ++b)
    if (Common::WideToUtf8(page.GetTextBlock(b).GetText()).rfind(start, 0) == 0) return b;
  return -1;
}

// One block edit as the on-page handles make it: the block's placements recorded, the step, the
// block laid out again.
std::unique_ptr<MultipleAction> BlockEdit(Document& document, const PageContainer& pages, int block,
                                          std::vector<std::unique_ptr<RollableAction>> steps) {
  const TextPosition at(&pages, {0, block, 0, 0, 0, 0});
  auto edit = std::make_unique<MultipleAction>();
  auto record = std::make_unique<UpdateTextBlockAction>(1, at);
  record->Apply(&document);
  edit->Add(std::move(record));
  for (auto& step : steps) {
    step->Apply(&document);
    edit->Add(std::move(step));
  }
  auto layout = std::make_unique<UpdateTextBlockActionInv>(1, at);
  layout->Apply(&document);
  edit->Add(std::move(layout));
  return edit;
}

bool Near(double a, double b) { return std::abs(a - b) <= 0.5; }

const BoxedWord* Find(const std::vector<BoxedWord>& words, const std::string& text) {
  for (const BoxedWord& word : words)
    if (word.text == text) return &word;
  return nullptr;
}

// Paints the box (grown by 3 points) white in a 72-dpi page image.
void Blank(KeloTest::PageImage& image, double xMin, double yMin, double xMax, double yMax) {
  const int x0 = std::max(0, static_cast<int>(std::floor(xMin - 3)));
  const int y0 = std::max(0, static_cast<int>(std::floor(yMin - 3)));
  const int x1 = std::min(image.width, static_cast<int>(std::ceil(xMax + 3)));
  const int y1 = std::min(image.height, static_cast<int>(std::ceil(yMax + 3)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) image.pixels[static_cast<std::size_t>(y) * image.width + x] = 0xFFFFFF;
}

KeloTest::PageImage Drawn(const fs::path& pdf, const fs::path& stem) {
  EXPECT_TRUE(KeloTest::RunTool("pdftoppm",
                                {"-r", "72", "-png", "-singlefile", "-f", "1", "-l", "1", pdf.string(), stem.string()})
                  .Succeeded());
  return KeloTest::LoadPageImage(stem.string() + ".png");
}

TEST_F(TextAttributeOracleTest, BlocksOfTheSampleMovedTurnedAndNarrowedLandWhereExpectedAndUndoToTheBytes) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  const fs::path sample = KeloTest::SamplePath("truetype-quartz-v13.pdf");
  KELO_REQUIRE_FILE(sample);
  auto document = Open(sample);
  fs::path before;
  CCaret& caret = Prepare(*document, "before", before);
  const PageContainer& pages = caret.GetPageContainer();
  Page& page = *pages.GetTextPage(0);
  const int moved = BlockStarting(page, "(Rev.");
  const int turned = BlockStarting(page, "MIE");
  const int narrowed = BlockStarting(page, "Meta");
  ASSERT_GE(moved, 0);
  ASSERT_GE(turned, 0);
  ASSERT_GE(narrowed, 0);
  const Math::Point movedOrigin = page.GetTextBlock(moved).GetOrigin();
  const Math::Point turnOrigin = page.GetTextBlock(turned).GetOrigin();
  const float width = page.GetTextBlock(narrowed).GetWidth();
  const std::string start = TextEditTest::ContentBytes(*document, 0);

  // Each edit undone on its own gives the content back byte for byte; then all three are redone.
  // The block frame turns about the page origin: the turn handle moves the frame's origin as well,
  // so that the block turns about its top-left corner ((x, y) on the page is (y, -x) in a frame
  // turned by 90 degrees).
  using Steps = std::vector<std::unique_ptr<RollableAction>>;
  const auto makers = std::vector<std::function<Steps()>>{
      [&] {
        Steps steps;
        steps.push_back(std::make_unique<MoveTextBlockAction>(pages, 0, moved,
                                                              Math::Point(movedOrigin.x + 30, movedOrigin.y - 20)));
        return steps;
      },
      [&] {
        Steps steps;
        steps.push_back(std::make_unique<RotateTextBlockAction>(pages, 0, turned, 90.0f));
        steps.push_back(
            std::make_unique<MoveTextBlockAction>(pages, 0, turned, Math::Point(turnOrigin.y, -turnOrigin.x)));
        return steps;
      },
      [&] {
        Steps steps;
        steps.push_back(std::make_unique<ChangeTextBlockWidth>(pages, 0, narrowed, width * 0.6f, true));
        return steps;
      },
  };
  const int blocks[] = {moved, turned, narrowed};
  ActionHistory& history = document->GetActionHistory();
  for (std::size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(i);
    history.Push(BlockEdit(*document, pages, blocks[i], makers[i]()));
    EXPECT_NE(TextEditTest::ContentBytes(*document, 0), start);
    history.Undo(document.get());
    EXPECT_EQ(TextEditTest::ContentBytes(*document, 0), start);
  }
  history.Clear();
  for (std::size_t i = 0; i < makers.size(); ++i) history.Push(BlockEdit(*document, pages, blocks[i], makers[i]()));
  history.Clear();
  const fs::path edited = Save(*document, "edited");
  EXPECT_TRUE(KeloTest::QpdfCheck(edited));

  const std::vector<BoxedWord> original = Words(before);
  const std::vector<BoxedWord> now = Words(edited);
  EXPECT_EQ(SortedTexts(now), SortedTexts(original));
  KeloTest::PageImage reference = Drawn(sample, folder_ / "reference");
  KeloTest::PageImage candidate = Drawn(edited, folder_ / "candidate");
  const auto blank = [&](const BoxedWord& word) {
    Blank(reference, word.xMin, word.yMin, word.xMax, word.yMax);
    Blank(candidate, word.xMin, word.yMin, word.xMax, word.yMax);
  };

  // Moved: 30 to the right and 20 down.
  for (const char* text : {"(Rev.", "6)"}) {
    SCOPED_TRACE(text);
    const BoxedWord* was = Find(original, text);
    const BoxedWord* is = Find(now, text);
    ASSERT_TRUE(was && is);
    EXPECT_TRUE(Near(is->xMin, was->xMin + 30) && Near(is->xMax, was->xMax + 30) && Near(is->yMin, was->yMin + 20) &&
                Near(is->yMax, was->yMax + 20))
        << is->xMin << "," << is->yMin << " from " << was->xMin << "," << was->yMin;
    blank(*was);
    blank(*is);
  }
  // Turned by 90 degrees counter-clockwise about the block's origin: in pdftotext's frame (y
  // downwards) a point (x, y) goes to (ox + (y - oy'), oy' - (x - ox)), oy' = 792 - oy.
  const double ox = turnOrigin.x;
  const double oy = 792.0 - turnOrigin.y;
  for (const char* text : {"MIE", "1.1"}) {
    SCOPED_TRACE(text);
    const BoxedWord* was = Find(original, text);
    const BoxedWord* is = Find(now, text);
    ASSERT_TRUE(was && is);
    const double xMin = ox + (was->yMin - oy);
    const double xMax = ox + (was->yMax - oy);
    const double yMin = oy - (was->xMax - ox);
    const double yMax = oy - (was->xMin - ox);
    EXPECT_TRUE(Near(is->xMin, xMin) && Near(is->xMax, xMax) && Near(is->yMin, yMin) && Near(is->yMax, yMax))
        << is->xMin << "," << is->yMin << "," << is->xMax << "," << is->yMax << " expected " << xMin << "," << yMin
        << "," << xMax << "," << yMax;
    blank(*was);
    blank(*is);
  }
  // Narrowed: the last word wraps to a line of its own at the block's left edge; the first two stay.
  const BoxedWord* first = Find(original, "Meta");
  for (const char* text : {"Meta", "Information"}) {
    SCOPED_TRACE(text);
    const BoxedWord* was = Find(original, text);
    const BoxedWord* is = Find(now, text);
    ASSERT_TRUE(was && is);
    EXPECT_TRUE(Near(is->xMin, was->xMin) && Near(is->yMin, was->yMin) && Near(is->xMax, was->xMax))
        << is->xMin << "," << is->yMin;
    blank(*was);
  }
  const BoxedWord* wrappedWas = Find(original, "Encapsulation");
  const BoxedWord* wrapped = Find(now, "Encapsulation");
  ASSERT_TRUE(first && wrappedWas && wrapped);
  EXPECT_TRUE(Near(wrapped->xMin, first->xMin)) << wrapped->xMin;
  EXPECT_TRUE(Near(wrapped->Height(), wrappedWas->Height()));
  const double advance = wrapped->yMin - first->yMin;
  EXPECT_GT(advance, first->Height() / 2) << "on the next line";
  EXPECT_LE(advance, 2 * first->Height());
  EXPECT_LE(wrapped->xMax - first->xMin, width * 0.6 + 0.5) << "inside the narrower block";
  blank(*wrappedWas);
  blank(*wrapped);

  // Everything else drawn as poppler draws the original.
  const KeloTest::PageComparison comparison = KeloTest::ComparePages(reference, candidate);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  caret.Detach();
}

}  // namespace
}  // namespace text_attribute_oracle_test
}  // namespace Core

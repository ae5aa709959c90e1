// The edit tool's band over page content in a real view: what it selects, one frame scaling a text
// block and an image together in one step, and several text blocks deleted at once (pdftotext reads
// the saved copy); the selected blocks' marks, text ranges and outlines, which copying and
// highlighting read.

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/content/elements/graphics_object.h"
#include "core/content/text/phrase.h"
#include "core/text/text_position.h"
#include "core/textmodel/text_block.h"
#include "main/tools/selection/multi_selection.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/image_transformer.h"
#include "main/tools/transform/multi_selection_transformer.h"
#include "main/tools/transform/text_block_transformer.h"
#include "platform/child_process.h"
#include "platform/ui/clipboard.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"

namespace multi_selection_oracle_test {
namespace {

using ContentViewTest::ContentView;

Math::MatrixElements MatrixOf(Core::PageElement* element) {
  return static_cast<Core::GraphicsObject*>(element)->GetParams().matrix.GetElements();
}

// A band from one page point to another, in whole pixels.
void Band(ContentView& s, float x0, float y0, float x1, float y1) { s.DragPixels(s.At(x0, y0), s.At(x1, y1)); }

TEST(MultiSelectionOracleTest, TheBandSelectsWhatItTouches) {
  const auto sample = KeloTest::SamplePath("fpdf-images-smask.pdf");
  KELO_REQUIRE_FILE(sample);
  ContentView s(sample);
  ASSERT_TRUE(s.loaded);
  const auto images = s.Elements(Core::EPEK_RasterImage);
  const Math::MatrixElements m0 = MatrixOf(images[0]);
  const Math::MatrixElements m1 = MatrixOf(images[1]);
  // From the empty right of the page onto the top-right corner of the first image only.
  Band(s, m0.e + m0.a + 40, m0.f + m0.d + 20, m0.e + m0.a - 2, m0.f + m0.d - 2);
  auto* one = dynamic_cast<Tools::ImageTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetElement(), images[0]);
  // Down across the right edges of the first two: both, in one frame around them.
  Band(s, m0.e + m0.a + 40, m0.f + m0.d - 5, m1.e + m1.a - 5, m1.f + 5);
  auto* two = dynamic_cast<Tools::MultiSelectionTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->GetElements().size(), 2u);
  EXPECT_TRUE(two->IsEmpty() == false);
  const Math::Rectangle bound = two->GetBound();
  EXPECT_NEAR(bound.bottom, m1.f, 0.01);
  EXPECT_NEAR(bound.top, m0.f + m0.d, 0.01);
  // A band that touches nothing selects nothing.
  Band(s, 400, 100, 450, 150);
  EXPECT_EQ(s.tools->GetTransformer(), nullptr);

  // Ctrl and a band over the third image's corner while the first is selected: both.
  s.Click(m0.e + m0.a / 2, m0.f + m0.d / 2);
  ASSERT_NE(dynamic_cast<Tools::ImageTransformer*>(s.tools->GetTransformer()), nullptr);
  const Math::MatrixElements m2 = MatrixOf(images[2]);
  s.DragPixels(s.At(m2.e + m2.a + 30, m2.f + m2.d + 10), s.At(m2.e + m2.a - 2, m2.f + m2.d - 2),
               Platform::Ui::Modifier::Control);
  auto* added = dynamic_cast<Tools::MultiSelectionTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetElements(), (std::vector<Core::GraphicsObject*>{static_cast<Core::GraphicsObject*>(images[2]),
                                                                      static_cast<Core::GraphicsObject*>(images[0])}));
}

TEST(MultiSelectionOracleTest, InsideALargeBlockOrOnAPageDrawnByAFormOnly) {
  KeloTest::ScratchFolder scratch;
  // A text block of 48 units a line, and a page whose only drawing is a form XObject.
  const auto text =
      ContentViewTest::WriteContentPdf(scratch.Path() / "big.pdf", "BT /F1 48 Tf 72 600 Td (Large) Tj ET\n",
                                       "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>");
  {
    ContentView s(text);
    ASSERT_TRUE(s.loaded);
    // A band well inside the word's block: a band corner lies inside it.
    Band(s, 90, 620, 100, 610);
    auto* block = dynamic_cast<Tools::TextBlockTransformer*>(s.tools->GetTransformer());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetBlockIndex(), 0);
  }
  const auto form = ContentViewTest::WriteContentPdf(
      scratch.Path() / "form.pdf", "q 1 0 0 1 100 100 cm /Fm1 Do Q\n", "/XObject << /Fm1 5 0 R >>",
      {"stream:/Type /XObject /Subtype /Form /BBox [0 0 200 200]|0 0 1 rg 0 0 200 200 re f"});
  ContentView s(form);
  ASSERT_TRUE(s.loaded);
  Math::Matrix view;
  const Math::Point o = s.view->PageToView(0, Math::Point(0, 0), true);
  const Math::Point x = s.view->PageToView(0, Math::Point(1, 0), true);
  const Math::Point y = s.view->PageToView(0, Math::Point(0, 1), true);
  view = Math::Matrix(x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y);
  Tools::MultiSelection band(s.view.get(), view, &s.document);
  band.Begin(s.At(50, 350), 0);
  EXPECT_EQ(band.GetCandidateCount(), 0u);
  const Math::Point client = s.view->GetClientSize();
  band.Track(s.At(350, 50), static_cast<int>(client.x), static_cast<int>(client.y));
  EXPECT_FALSE(band.End(s.At(350, 50), static_cast<int>(client.x), static_cast<int>(client.y)));
}

TEST(MultiSelectionOracleTest, ATextBlockAndAnImageScaledTogetherInOneStep) {
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(
      scratch.Path() / "mixed.pdf", "BT /F1 12 Tf 100 600 Td (hello world) Tj ET\nq 60 0 0 30 300 580 cm /Im1 Do Q\n",
      "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /Im1 5 0 R >>",
      {"stream:/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent "
       "8|\x20\xd0\xd0\x20"});
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  const auto images = s.Elements(Core::EPEK_RasterImage);
  ASSERT_EQ(images.size(), 1u);
  Band(s, 90, 640, 370, 570);
  auto* both = dynamic_cast<Tools::MultiSelectionTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(both, nullptr);
  ASSERT_EQ(both->GetCount(), 2u);
  const Math::Rectangle frame = both->GetBound();
  const float frameWidth = both->GetFrameMatrix().GetElements().a;
  const Math::MatrixElements image = MatrixOf(images[0]);
  Core::Page& page = s.Page();
  float blockWidth = 0;
  {
    Core::Page::ContentLock lock(page);
    blockWidth = page.GetTextBlock(0).GetWidth();
  }
  // The top-right corner's inner zone pulled up by the frame's height: twice the size.
  const Math::Point corner = both->GetAnchors()[1]->GetPosition();
  const Math::IntegerPoint from = s.At(corner.x, corner.y);
  s.DragPixels(from, Math::IntegerPoint{from.x - 2,
                                        from.y - static_cast<int>(std::lround(frame.GetHeight() * s.PixelsPerUnit()))});
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);
  // The frame grew by about two (its handles stand a little outside it); both objects by as much.
  auto* after = dynamic_cast<Tools::MultiSelectionTransformer*>(s.tools->GetTransformer());
  ASSERT_NE(after, nullptr);
  const float factor = after->GetFrameMatrix().GetElements().a / frameWidth;
  EXPECT_GT(factor, 1.9);
  EXPECT_LT(factor, 2.4);
  const Math::MatrixElements scaled = MatrixOf(images[0]);
  EXPECT_NEAR(scaled.a / image.a, factor, 0.01);
  EXPECT_NEAR(scaled.d / image.d, factor, 0.01);
  {
    Core::Page::ContentLock lock(page);
    EXPECT_NEAR(page.GetTextBlock(0).GetWidth() / blockWidth, factor, 0.05);
  }
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_NEAR(MatrixOf(images[0]).a, image.a, 0.01);
}

TEST(MultiSelectionOracleTest, DeletingBlocksThreeAndFiveRemovesTheFourthAndSixthLines) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const auto pdf = scratch.Path() / "text.pdf";
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_text_fixture.py");
  ASSERT_EQ(Platform::RunProgram("/usr/bin/python3", {script.string(), pdf.string()}).exitStatus, 0);
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  ASSERT_TRUE(s.Page().AreTextBlocksBuilt() || (s.Page().PrepareTextBlocks(), true));
  auto several = std::make_unique<Tools::MultiSelectionTransformer>(&s.document, 0);
  several->ToggleTextBlock(3);
  several->ToggleTextBlock(5);
  EXPECT_TRUE(several->IsEmpty()) << "text blocks are not counted";
  EXPECT_EQ(several->GetCount(), 2u);
  several->DeleteSelected();
  ASSERT_EQ(s.document.GetActionHistory().GetLast(), 0);
  const auto saved = s.Save("deleted.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto pages = KeloTest::PdftotextWords(saved);
  ASSERT_EQ(pages.size(), 1u);
  std::set<std::string> words;
  for (const auto& word : pages[0]) words.insert(word.text);
  EXPECT_EQ(words.size(), 19u);
  for (const char* gone : {"papa", "tango", "yankee", "four"}) EXPECT_EQ(words.count(gone), 0u) << gone;
  for (const char* kept : {"alpha", "kilo", "uniform", "xray"}) EXPECT_EQ(words.count(kept), 1u) << kept;
}

// Whether every character of the block's phrases carries the selection mark (`all`) or none does.
bool Marked(Core::Page& page, int block, bool all) {
  Core::Page::ContentLock lock(page);
  for (Core::CPhrase* phrase : page.GetTextBlock(block).GetPhrases())
    for (std::size_t i = 0; i < phrase->GetChars().size(); ++i)
      if (phrase->GetChars()[i].selected != all) return false;
  return true;
}

TEST(MultiSelectionOracleTest, SelectedBlocksAreMarkedAndGiveTheirTextRangesAndOutlines) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const auto pdf = scratch.Path() / "text.pdf";
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_text_fixture.py");
  ASSERT_EQ(Platform::RunProgram("/usr/bin/python3", {script.string(), pdf.string()}).exitStatus, 0);
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  ASSERT_TRUE(s.Page().AreTextBlocksBuilt() || (s.Page().PrepareTextBlocks(), true));
  Core::Page& page = s.Page();
  auto phraseOf = [&](int block) {
    Core::Page::ContentLock lock(page);
    return page.GetTextBlock(block).GetPhrases().front();
  };
  auto several = std::make_unique<Tools::MultiSelectionTransformer>(&s.document, 0);
  EXPECT_EQ(several->GetFirstObject(), nullptr);
  several->ToggleTextBlock(5);
  several->ToggleTextBlock(3);
  several->ToggleTextBlock(1);
  several->ToggleTextBlock(1);
  for (const auto& [block, marked] : {std::pair{3, true}, {5, true}, {1, false}, {4, false}})
    EXPECT_TRUE(Marked(page, block, marked)) << block;
  // The first object is where the selection began, not the lowest block.
  EXPECT_EQ(several->GetFirstObject(), phraseOf(5));
  EXPECT_TRUE(several->Contains(phraseOf(3)));
  EXPECT_FALSE(several->Contains(phraseOf(4)));
  EXPECT_FALSE(several->Contains(nullptr));

  const auto up = several->GetTextRanges(true);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0].first.GetBlockIndex(), 3);
  EXPECT_EQ(up[1].first.GetBlockIndex(), 5);
  for (const auto& [start, end] : up) {
    EXPECT_TRUE(start.IsBlockStart());
    EXPECT_EQ(end, start.BlockEnd());
  }
  const auto down = several->GetTextRanges(false);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_EQ(down[0].first.GetBlockIndex(), 5);

  // The boxes cover the words pdftotext finds on those two lines, and nothing of the others.
  Math::Rectangle bound;
  std::vector<Math::Tetragon> outlines;
  several->GetTextRects(bound, outlines, 0);
  ASSERT_FALSE(outlines.empty());
  const auto pages = KeloTest::PdftotextWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::set<std::string> selected{"papa", "quebec", "romeo", "sierra", "tango", "yankee",
                                       "zulu", "one",    "two",   "three",  "four"};
  for (const KeloTest::BoxWord& word : pages[0]) {
    const double mid = 792 - (word.yMin + word.yMax) / 2;
    const double x = (word.xMin + word.xMax) / 2;
    const bool inside = std::any_of(outlines.begin(), outlines.end(), [&](const Math::Tetragon& q) {
      const Math::Rectangle r = q.GetBound();
      return x > r.left && x < r.right && mid > std::min(r.bottom, r.top) && mid < std::max(r.bottom, r.top);
    });
    EXPECT_EQ(inside, selected.count(word.text) == 1) << word.text;
    if (selected.count(word.text)) {
      EXPECT_LE(bound.left, word.xMin + 0.5) << word.text;
      EXPECT_GE(bound.right, word.xMax - 0.5) << word.text;
    }
  }
  // Underline bands lie inside the boxes' height.
  std::vector<Math::Tetragon> bands;
  Math::Rectangle unused;
  several->GetTextRects(unused, bands, 1);
  ASSERT_EQ(bands.size(), outlines.size());
  EXPECT_LT(bands[0].GetBound().GetHeight(), outlines[0].GetBound().GetHeight() / 4);

  several->Clear();
  for (int block : {3, 5}) EXPECT_TRUE(Marked(page, block, false)) << block;
  EXPECT_TRUE(several->GetTextRanges(true).empty());
}

// The words of a text in order, split at white space.
std::vector<std::string> WordsOf(const std::wstring& text) {
  std::vector<std::string> words;
  std::string word;
  for (const wchar_t c : text + L" ") {
    if (c == L' ' || c == L'\r' || c == L'\n' || c == L'\t') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(c));
    }
  }
  return words;
}

// The characters an RTF text writes as \uN? escapes, a paragraph break as a line break.
std::wstring RtfCharacters(const std::string& rtf) {
  std::wstring text;
  const std::regex escape(R"(\\u(\d+)\?|\\par\b)");
  for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), escape); it != std::sregex_iterator(); ++it)
    text += (*it)[1].matched ? static_cast<wchar_t>(std::stoi((*it)[1].str())) : L'\n';
  return text;
}

// Several selected text blocks and nothing else travel through the clipboard as their text, in
// reading order, as plain text and RTF (also laid out as a table); Cut takes them away in one undo
// step once their text is there.
TEST(MultiSelectionOracleTest, CopyAndCutGiveTheTextOfTheSelectedBlocks) {
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  const auto pdf = scratch.Path() / "text.pdf";
  const auto script = KeloTest::SourcePath("main/tools/tests/gui/make_text_fixture.py");
  ASSERT_EQ(Platform::RunProgram("/usr/bin/python3", {script.string(), pdf.string()}).exitStatus, 0);
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  ASSERT_TRUE(s.Page().AreTextBlocksBuilt() || (s.Page().PrepareTextBlocks(), true));
  // What pdftotext reads on the fourth and the sixth line, top down.
  const auto pages = KeloTest::PdftotextWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<KeloTest::BoxWord> lines;
  for (const KeloTest::BoxWord& word : pages[0])
    if (std::abs(word.yMax - pages[0][0].yMax - 3 * 20) < 3 || std::abs(word.yMax - pages[0][0].yMax - 5 * 20) < 3)
      lines.push_back(word);
  std::stable_sort(lines.begin(), lines.end(),
                   [](const KeloTest::BoxWord& a, const KeloTest::BoxWord& b) { return a.yMax + 3 < b.yMax; });
  std::vector<std::string> expected;
  for (const KeloTest::BoxWord& word : lines) expected.push_back(word.text);
  ASSERT_EQ(expected.size(), 11u);

  const auto select = [&s] {
    auto several = std::make_unique<Tools::MultiSelectionTransformer>(&s.document, 0);
    several->ToggleTextBlock(5);
    several->ToggleTextBlock(3);
    s.tools->SetTransformer(std::move(several));
  };
  select();
  Platform::Ui::Clipboard::Clear();
  ASSERT_TRUE(s.tools->CanCopy());
  s.tools->Copy();
  const std::optional<std::wstring> copied = Platform::Ui::Clipboard::Text();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(WordsOf(*copied), expected);
  const std::optional<std::string> rtf = Platform::Ui::Clipboard::Rtf();
  ASSERT_TRUE(rtf.has_value());
  EXPECT_EQ(WordsOf(RtfCharacters(*rtf)), expected) << *rtf;

  Platform::Ui::Clipboard::Clear();
  ASSERT_TRUE(s.tools->CopyTextAsTable());
  const std::optional<std::wstring> table = Platform::Ui::Clipboard::Text();
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(WordsOf(*table), expected);

  // The select-text tool copies but never cuts.
  s.view->SetTool(View::DocumentView::kSelectText);
  select();
  EXPECT_TRUE(s.tools->CanCopy());
  EXPECT_FALSE(s.tools->CanCut());
  s.view->SetTool(View::DocumentView::kEdit);
  select();
  ASSERT_TRUE(s.tools->CanCut());
  Platform::Ui::Clipboard::Clear();
  const int steps = s.document.GetActionHistory().GetLast();
  s.tools->Cut();
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps + 1);
  EXPECT_EQ(s.tools->GetTransformer(), nullptr);
  const std::optional<std::wstring> cut = Platform::Ui::Clipboard::Text();
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(WordsOf(*cut), expected);
  const auto saved = s.Save("cut.pdf");
  ASSERT_TRUE(KeloTest::QpdfCheck(saved));
  const auto savedPages = KeloTest::PdftotextWords(saved);
  ASSERT_EQ(savedPages.size(), 1u);
  std::set<std::string> words;
  for (const auto& word : savedPages[0]) words.insert(word.text);
  for (const std::string& gone : expected) EXPECT_EQ(words.count(gone), 0u) << gone;
  for (const char* kept : {"alpha", "kilo", "uniform"}) EXPECT_EQ(words.count(kept), 1u) << kept;

  // With nothing selected there is no text to copy.
  EXPECT_FALSE(s.tools->CanCopy());
  EXPECT_FALSE(s.tools->CopyTextAsTable());
  Platform::Ui::Clipboard::Clear();
}

}  // namespace
}  // namespace multi_selection_oracle_test

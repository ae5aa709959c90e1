// Headers and footers written by a save and read back, judged by qpdf and poppler: the items
// stand on exactly their pages, as Pagination artifacts after each page's content; reopened, they
// are items again and a second save writes the same pages. Also the items made from repeated
// content and the page background.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/content/elements/vector_image.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/document/history/multiple_action.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle_recognizer.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "testing/colontitle_fixture.h"
#include "testing/page_comparison.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"
#include "testing/whole_file.h"

namespace colontitle_oracle_test {
namespace {

namespace fs = std::filesystem;
using ColontitleTest::AddItem;
using ColontitleTest::ContentBytes;
using ColontitleTest::Manager;
using ColontitleTest::PageAt;

std::string PageText(const fs::path& pdf, int number) {
  const auto text =
      KeloTest::RunTool("pdftotext", {"-f", std::to_string(number), "-l", std::to_string(number), pdf.string(), "-"});
  EXPECT_TRUE(text.Succeeded()) << text;
  return text.output;
}

// The decoded content stream of each page, as qpdf reads it.
std::vector<std::string> PageContents(const fs::path& pdf) {
  const auto pages = KeloTest::RunTool("qpdf", {"--show-pages", pdf.string()});
  EXPECT_TRUE(pages.Succeeded()) << pages;
  std::vector<std::string> contents;
  const std::regex content(R"(content:\s+(\d+) 0 R)");
  for (auto it = std::sregex_iterator(pages.output.begin(), pages.output.end(), content); it != std::sregex_iterator();
       ++it) {
    const auto data =
        KeloTest::RunTool("qpdf", {"--show-object=" + (*it)[1].str(), "--filtered-stream-data", pdf.string()});
    EXPECT_TRUE(data.Succeeded()) << data;
    contents.push_back(data.output);
  }
  return contents;
}

std::shared_ptr<Core::Image> RedSquare(int side = 8) {
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(side, side), Graphics::PixelFormat::ARGB32, 72.0f, 72.0f);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0xFFFF0000u);
  bitmap->CopyFromMemory(nullptr, pixels.data(), side * 4, side * 4);
  return Core::Image::FromBitmap(bitmap);
}

std::uint32_t PixelAt(const KeloTest::PageImage& image, int x, int y) {
  return image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                      static_cast<std::size_t>(x)] &
         0xFFFFFFu;
}

TEST(ColontitleOracleTest, ItemsAreWrittenIntoTheirPagesAndReadBackAsItems) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "five.pdf", ColontitleTest::PagesPdf(5));
  const auto document = ColontitleTest::Open(folder.Path() / "five.pdf");
  auto every = AddItem(*document, Core::AllPages, "BT /F1 12 Tf 40 20 Td (Every page) Tj ET");
  AddItem(*document, Core::EvenPages, "BT /F1 12 Tf 40 40 Td (Even number) Tj ET");
  AddItem(*document, Core::OddPages, "BT /F1 12 Tf 40 60 Td (Odd number) Tj ET");
  auto logo = PageAt(*document, 0).CreateImageElement(RedSquare(), nullptr);
  logo->EditParams().matrix = Math::Matrix(20, 0, 0, 20, 250, 360);
  every->InsertImage(std::move(logo));

  // Undo takes every item out, redo puts them back.
  for (int i = 0; i < 3; ++i) document->GetActionHistory().Undo(document.get());
  EXPECT_TRUE(Manager(*document).IsEmpty());
  for (int i = 0; i < 3; ++i) document->GetActionHistory().Redo(document.get());
  ASSERT_EQ(Manager(*document).GetItems().size(), 3u);

  Core::SaveContext context;
  const fs::path first = folder.Path() / "first.pdf";
  ASSERT_EQ(document->Save(first, false, context), Core::Document::kSaved) << document->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(first));
  std::vector<std::string> firstTexts;
  for (int number = 1; number <= 5; ++number) {
    SCOPED_TRACE(number);
    const std::string text = PageText(first, number);
    firstTexts.push_back(text);
    EXPECT_NE(text.find("Body " + std::to_string(number)), std::string::npos) << text;
    EXPECT_NE(text.find("Every page"), std::string::npos) << text;
    EXPECT_EQ(text.find("Even number") != std::string::npos, number % 2 == 0) << text;
    EXPECT_EQ(text.find("Odd number") != std::string::npos, number % 2 == 1) << text;
  }
  // The writer orders the dictionary's keys its own way.
  const std::regex artifactAtEnd(
      R"(/Artifact\s*<<(?=[^>]*/Type\s*/Pagination)(?=[^>]*/Subtype\s*/Header)[^>]*>>\s*BDC\s*/[^\s/]+\s+Do\s+EMC\s*$)");
  for (const std::string& content : PageContents(first))
    EXPECT_TRUE(std::regex_search(content, artifactAtEnd)) << content;

  const auto reopened = ColontitleTest::Open(first);
  for (int index = 0; index < 5; ++index) PageAt(*reopened, index).Load();
  std::vector<std::int32_t> kinds;
  for (const auto& item : Manager(*reopened).GetItems()) kinds.push_back(item->GetKind());
  std::sort(kinds.begin(), kinds.end());
  EXPECT_EQ(kinds, (std::vector<std::int32_t>{1, 2, 3}));
  for (int index = 0; index < 5; ++index)
    EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*reopened, index)).empty()) << index;

  // Drawn with the items in place of the artifacts, the pages look as poppler shows the file.
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    const fs::path reference = folder.Path() / ("reference-" + std::to_string(number));
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", std::to_string(number), "-l",
                                               std::to_string(number), first.string(), reference.string()})
                    .Succeeded());
    auto bitmap =
        std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(300, 400), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
    bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
    auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
    target->BeginPaint();
    const float zoom = 100.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch);
    ASSERT_TRUE(reopened->Draw(number - 1, target, zoom, 0.0f, Math::Matrix(), true, false));
    target->EndPaint();
    const auto comparison =
        KeloTest::ComparePages(KeloTest::LoadPageImage(reference.string() + ".png"), KeloTest::ToPageImage(bitmap));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }

  // Saved again with every page rewritten: the same text on every page, one artifact per item.
  PageAt(*reopened, 0).SetModified(true);
  const fs::path second = folder.Path() / "second.pdf";
  ASSERT_EQ(reopened->Save(second, false, context), Core::Document::kSaved) << reopened->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(second));
  for (int number = 1; number <= 5; ++number) EXPECT_EQ(PageText(second, number), firstTexts[number - 1]) << number;
  // And poppler draws them as it drew the first save.
  for (int number : {1, 2}) {
    SCOPED_TRACE(number);
    const std::string page = std::to_string(number);
    const fs::path again = folder.Path() / ("second-" + page);
    ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", page, "-l", page,
                                               second.string(), again.string()})
                    .Succeeded());
    const auto comparison =
        KeloTest::ComparePages(KeloTest::LoadPageImage((folder.Path() / ("reference-" + page)).string() + ".png"),
                               KeloTest::LoadPageImage(again.string() + ".png"));
    EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  }
  const std::vector<std::string> contents = PageContents(second);
  ASSERT_EQ(contents.size(), 5u);
  const std::regex artifact("/Pagination");
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const auto count =
        std::distance(std::sregex_iterator(contents[i].begin(), contents[i].end(), artifact), std::sregex_iterator());
    EXPECT_EQ(count, 2) << "page index " << i;
  }
}

// Building a recognised item's blocks splits its phrases at spaces; the artifacts of pages loaded
// afterwards still hold them whole and must go as showing the item, not start a second item.
TEST(ColontitleOracleTest, AnItemWithBuiltBlocksStillShowsTheArtifactsOfPagesLoadedLater) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("qpdf");
  const std::string head = "/Artifact <</Type /Pagination /Subtype /Header>> BDC /Fm0 Do EMC\n";
  const std::string runningHead = ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Running head) Tj ET");
  struct SplitCase {
    const char* name;
    std::string form;
    std::function<std::string(int)> extra;
    int phrasesRead;
    std::vector<int> later;
    std::int32_t kind;
    std::vector<std::string> words;
  };
  const auto every = [&](int) { return head; };
  const std::vector<SplitCase> cases = {
      {"one phrase of two words", runningHead, every, 1, {3, 4, 1}, Core::AllPages, {"Running head"}},
      {"two phrases on one line under a rule",
       ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Chapter one) Tj ( - a draft) Tj ET 20 375 m 280 375 l S"),
       every,
       2,
       {2, 1},
       Core::AllPages,
       {"Chapter one", "a draft"}},
      {"two lines",
       ColontitleTest::FormObject("BT /F1 10 Tf 20 380 Td (Kelo report) Tj 0 -12 Td (second edition) Tj ET"),
       every,
       2,
       {4, 3},
       Core::AllPages,
       {"Kelo report", "second edition"}},
      {"page numbers 1, 3, 5 only",
       runningHead,
       [&](int i) { return i % 2 == 0 ? head : std::string(); },
       1,
       {2, 4},
       Core::OddPages,
       {"Running head"}},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    KeloTest::WriteFile(folder.Path() / "heads.pdf", ColontitleTest::PagesPdf(5, c.extra, {{5, c.form}}));
    const auto document = ColontitleTest::Open(folder.Path() / "heads.pdf");
    PageAt(*document, 0).Load();
    auto items = Manager(*document).GetItems();
    ASSERT_EQ(items.size(), 1u);
    // The blocks are built, and built from phrases split at their spaces.
    EXPECT_TRUE(items[0]->GetColontitlePage().AreTextBlocksBuilt());
    EXPECT_GT(items[0]->GetColontitlePage().GetTextBlockCount(), 0);
    EXPECT_GT(items[0]->GetPhraseCount(), c.phrasesRead);
    for (int index : c.later) {
      PageAt(*document, index).Load();
      EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*document, index)).empty())
          << "page " << index;
    }
    // The page that started it, read from the file again.
    PageAt(*document, 0).Unload();
    PageAt(*document, 0).Load();
    EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*document, 0)).empty());
    items = Manager(*document).GetItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetKind(), c.kind);

    // Saved, each page of the item's set draws it once, and the others not at all.
    Core::SaveContext context;
    const fs::path saved = folder.Path() / "saved.pdf";
    ASSERT_EQ(document->Save(saved, false, context), Core::Document::kSaved) << document->GetLastSaveError();
    const std::vector<std::string> contents = PageContents(saved);
    ASSERT_EQ(contents.size(), 5u);
    const std::regex pagination("/Pagination");
    for (int number = 1; number <= 5; ++number) {
      SCOPED_TRACE(number);
      const bool applies = items[0]->AppliesToPage(number - 1);
      const std::string text = PageText(saved, number);
      for (const std::string& words : c.words) EXPECT_EQ(text.find(words) != std::string::npos, applies) << text;
      const std::string& content = contents[static_cast<std::size_t>(number - 1)];
      const auto marks =
          std::distance(std::sregex_iterator(content.begin(), content.end(), pagination), std::sregex_iterator());
      EXPECT_EQ(marks, applies ? 1 : 0) << content;
    }
    // The saved form holds the split phrases: read back, they make one item again.
    const auto reopened = ColontitleTest::Open(saved);
    PageAt(*reopened, 0).Load();
    for (int index : c.later) PageAt(*reopened, index).Load();
    ASSERT_EQ(Manager(*reopened).GetItems().size(), 1u);
    EXPECT_EQ(ColontitleTest::ItemText(*Manager(*reopened).GetItems()[0]), ColontitleTest::ItemText(*items[0]));
    for (int index : c.later)
      EXPECT_TRUE(Core::ColontitleRecognizer::FindPaginationArtifacts(PageAt(*reopened, index)).empty()) << index;
  }
}

TEST(ColontitleDocumentTest, TwoOpenDocumentsKeepTheirOwnItems) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "two.pdf", ColontitleTest::PagesPdf(2));
  const auto one = ColontitleTest::Open(folder.Path() / "two.pdf");
  const auto other = ColontitleTest::Open(folder.Path() / "two.pdf");
  AddItem(*one, Core::AllPages, "BT /F1 12 Tf 40 20 Td (Only in one) Tj ET");
  EXPECT_EQ(Manager(*one).GetItems().size(), 1u);
  EXPECT_TRUE(Manager(*other).IsEmpty());
  EXPECT_NE(&Manager(*one), &Manager(*other));
}

// A red square drawn at the same place, as repeated page content.
const std::string kLogo = "q 1 0 0 rg 250 10 30 30 re f Q\n";

Core::PageElement* LogoOf(Core::Page& page) {
  Core::Page::ContentLock hold(page.EnsureLoaded());
  for (std::size_t i = 0; i < hold.GetContent().GetCount(); ++i) {
    if (hold.GetContent().GetChild(i)->GetKind() == Core::EPEK_VectorImage) return hold.GetContent().GetChild(i);
  }
  return nullptr;
}

TEST(ColontitleExtractorTest, RepeatedContentBecomesOneItemAndUndoRestoresThePages) {
  struct Case {
    const char* name;
    std::function<bool(int)> hasLogo;
    std::int32_t kind;
  };
  const std::vector<Case> cases = {
      {"a logo on every page", [](int) { return true; }, Core::AllPages},
      {"a logo on page numbers 1, 3, 5", [](int i) { return i % 2 == 0; }, Core::OddPages},
      {"a logo missing on page 3", [](int i) { return i != 2; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeloTest::ScratchFolder folder;
    KeloTest::WriteFile(folder.Path() / "logos.pdf",
                        ColontitleTest::PagesPdf(5, [&](int i) { return c.hasLogo(i) ? kLogo : std::string(); }));
    const auto document = ColontitleTest::Open(folder.Path() / "logos.pdf");
    std::vector<std::string> before;
    for (int index = 0; index < 5; ++index) before.push_back(ContentBytes(PageAt(*document, index).EnsureLoaded()));
    Core::PageElement* logo = LogoOf(PageAt(*document, 0));
    ASSERT_NE(logo, nullptr);

    Core::ColontitleExtractor& extractor = Manager(*document).GetExtractor();
    const std::int32_t kind = extractor.Match(0, {logo});
    EXPECT_EQ(kind, c.kind);
    const auto item = extractor.Apply(Manager(*document), kind);
    if (c.kind == 0) {
      EXPECT_EQ(item, nullptr);
      EXPECT_TRUE(Manager(*document).IsEmpty());
      EXPECT_FALSE(document->GetActionHistory().CanUndo());
      for (int index = 0; index < 5; ++index) EXPECT_EQ(ContentBytes(PageAt(*document, index)), before[index]);
      continue;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetKind(), c.kind);
    EXPECT_EQ(item->GetImageCount(), 1);
    for (int index = 0; index < 5; ++index) {
      const bool gone = item->AppliesToPage(index) || !c.hasLogo(index);
      EXPECT_EQ(LogoOf(PageAt(*document, index)) == nullptr, gone) << index;
    }
    document->GetActionHistory().Undo(document.get());
    EXPECT_TRUE(Manager(*document).IsEmpty());
    for (int index = 0; index < 5; ++index) EXPECT_EQ(ContentBytes(PageAt(*document, index)), before[index]) << index;
    document->GetActionHistory().Redo(document.get());
    EXPECT_EQ(Manager(*document).GetItems().size(), 1u);
  }
}

// Records what is asked of the document's caret.
class RecordingCaret : public Core::IDocumentCaret {
 public:
  explicit RecordingCaret(std::vector<std::string>& calls) : calls_(calls) {}
  void ResetSelection() override { calls_.push_back("collapse"); }
  void RefreshSelection() override { calls_.push_back("show"); }
  void Detach() override { calls_.push_back("detach"); }

 private:
  std::vector<std::string>& calls_;
};

TEST(ColontitleExtractorTest, TheStepDetachesTheCaretBeforeAndAfterThePagesChange) {
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "logos.pdf", ColontitleTest::PagesPdf(4, [](int) { return kLogo; }));
  std::vector<std::string> calls;
  Core::DocumentServices services = Core::EngineServices();
  services.createCaret = [&calls](Core::Document&) {
    return std::unique_ptr<Core::IDocumentCaret>(std::make_unique<RecordingCaret>(calls));
  };
  KeloTest::OpenDocument document(std::move(services));
  ASSERT_TRUE(document.Load(folder.Path() / "logos.pdf"));
  Core::PageElement* logo = LogoOf(PageAt(document, 0));
  ASSERT_NE(logo, nullptr);
  Core::ColontitleExtractor& extractor = Manager(document).GetExtractor();
  const std::int32_t kind = extractor.Match(0, {logo});
  ASSERT_EQ(kind, Core::AllPages);

  const std::vector<std::string> detachTwice = {"detach", "detach"};
  calls.clear();
  ASSERT_NE(extractor.Apply(Manager(document), kind), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"show", "detach", "detach"}));
  calls.clear();
  document.GetActionHistory().Undo(&document);
  EXPECT_EQ(calls, detachTwice);
  calls.clear();
  document.GetActionHistory().Redo(&document);
  EXPECT_EQ(calls, detachTwice);
}

TEST(ColontitleOracleTest, ABackgroundFillsTheCropBoxUnderTheText) {
  KELO_REQUIRE_TOOL("pdftoppm");
  const fs::path sample = KeloTest::SamplePath("pdftex-outlines-labels.pdf");
  KELO_REQUIRE_FILE(sample);
  KeloTest::ScratchFolder folder;
  const auto document = ColontitleTest::Open(sample);
  Core::Page& page = PageAt(*document, 0).EnsureLoaded();
  const std::string before = ContentBytes(page);
  EXPECT_FALSE(page.HasBackground());
  for (std::uint32_t color : {0x00FF0000u, 0x00CCFFFFu}) {
    auto action = page.CreateBackgroundAction(color);
    action->Apply(document.get());
    document->GetActionHistory().Push(std::move(action));
  }
  // The second replaced the first.
  EXPECT_EQ(page.FindLastBackgroundArtifact(), 0);
  std::size_t index = 1;
  EXPECT_EQ(page.FindNextBackgroundArtifact(index), nullptr);
  document->GetActionHistory().Undo(document.get());
  document->GetActionHistory().Undo(document.get());
  EXPECT_EQ(ContentBytes(page), before);
  document->GetActionHistory().Redo(document.get());
  document->GetActionHistory().Redo(document.get());

  Core::SaveContext context;
  const fs::path saved = folder.Path() / "background.pdf";
  ASSERT_EQ(document->SaveTo(saved, false, context), Core::Document::kSaved) << document->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const auto rendered = KeloTest::RunTool(
      "pdftoppm", {"-f", "1", "-l", "1", "-r", "20", "-png", saved.string(), (folder.Path() / "p").string()});
  ASSERT_TRUE(rendered.Succeeded()) << rendered;
  fs::path png;
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    if (entry.path().extension() == ".png") png = entry.path();
  const KeloTest::PageImage image = KeloTest::LoadPageImage(png);
  ASSERT_GT(image.width, 4);
  // 0x00CCFFFF packed as blue-green-red: red FF, green FF, blue CC, in every corner of the crop box.
  for (const auto& [x, y] : {std::pair{1, 1}, std::pair{image.width - 2, image.height - 2}}) {
    const std::uint32_t pixel = PixelAt(image, x, y);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 0xFF, 8) << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0xFF, 8) << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0xCC, 8) << std::hex << pixel;
  }
  const std::string text = PageText(saved, 1);
  EXPECT_FALSE(text.empty());
}

TEST(ColontitleOracleTest, AnImageElementWithAMaskDrawsAsPopplerShowsIt) {
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder folder;
  KeloTest::WriteFile(folder.Path() / "one.pdf", ColontitleTest::PagesPdf(1));
  const auto document = ColontitleTest::Open(folder.Path() / "one.pdf");
  // Red, seen through a mask that is opaque on its left half only, one sample per pixel drawn
  // (how an upscaled mask is smoothed is the renderers' own choice).
  auto maskBitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(200, 200), Graphics::PixelFormat::Gray8, 72.0f, 72.0f);
  std::vector<std::uint8_t> maskPixels(200 * 200);
  for (std::size_t i = 0; i < maskPixels.size(); ++i) maskPixels[i] = i % 200 < 100 ? 0xFF : 0x00;
  maskBitmap->CopyFromMemory(nullptr, maskPixels.data(), 200, 200);
  Core::Page& page = PageAt(*document, 0).EnsureLoaded();
  auto element = page.CreateImageElement(RedSquare(200), Core::Image::FromBitmap(maskBitmap));
  element->EditParams().matrix = Math::Matrix(200, 0, 0, 200, 50, 100);
  {
    Core::Page::ContentLock hold(page);
    hold.GetContent().Append(std::move(element));
  }
  Core::SaveContext context;
  const fs::path saved = folder.Path() / "masked.pdf";
  ASSERT_EQ(document->SaveTo(saved, false, context), Core::Document::kSaved) << document->GetLastSaveError();
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const fs::path reference = folder.Path() / "reference";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", "-singlefile", saved.string(), reference.string()})
                  .Succeeded());
  // The file as written, read back: both sides draw the stored image and mask.
  const auto written = ColontitleTest::Open(saved);
  auto bitmap =
      std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(300, 400), Graphics::PixelFormat::PARGB32, 72.0f, 72.0f);
  bitmap->ColorFill(nullptr, 0xFFFFFFFFu);
  auto target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  const float zoom = 100.0f / (Core::Page::kInchesPerUnit * Core::Page::kPixelsPerInch);
  ASSERT_TRUE(written->Draw(0, target, zoom, 0.0f, Math::Matrix(), true, false));
  target->EndPaint();
  const KeloTest::PageImage theirs = KeloTest::LoadPageImage(reference.string() + ".png");
  const KeloTest::PageImage ours = KeloTest::ToPageImage(bitmap);
  const auto comparison = KeloTest::ComparePages(theirs, ours);
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
  // Red where the mask is opaque, the paper where it is not (page y 200 is the image's middle row).
  EXPECT_EQ(PixelAt(theirs, 100, 200) & 0xF0F0F0u, 0xF00000u);
  EXPECT_EQ(PixelAt(theirs, 200, 200) & 0xF0F0F0u, 0xF0F0F0u);
}

}  // namespace
}  // namespace colontitle_oracle_test

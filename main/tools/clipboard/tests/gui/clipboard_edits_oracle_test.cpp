// The edit group on real files in a real view: a bitmap from the clipboard lands as an image, an
// image copied is the image pdfimages extracts, text from another program pastes at the caret,
// front and back around a background artifact and the logo marker, the Delete key under the
// stamp permission, and undo with a field that has typing of its own. Saved copies are read back
// with qpdf, pdfimages and pdftotext.

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/elements/graphics_object.h"
#include "core/document/history/action_history.h"
#include "main/command/permissions/permission.h"
#include "main/controls/stamps/stamp_info.h"
#include "main/tools/clipboard/clipboard_helpers.h"
#include "main/tools/tests/gui/content_view_setup.h"
#include "main/tools/transform/image_transformer.h"
#include "platform/ui/clipboard.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/whole_file.h"

namespace clipboard_edits_oracle_test {
namespace {

using ContentViewTest::ContentView;
using Platform::Ui::Clipboard;
using Platform::Ui::ClipboardImage;

// The rows of `pdfimages -list`: type, width, height.
std::vector<std::tuple<std::string, int, int>> ListImages(const std::filesystem::path& pdf) {
  const auto listed = KeloTest::RunTool("pdfimages", {"-list", pdf.string()});
  std::vector<std::tuple<std::string, int, int>> rows;
  const std::regex row(R"(^\s*\d+\s+\d+\s+(\w+)\s+(\d+)\s+(\d+))");
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row)) rows.emplace_back(match[1], std::stoi(match[2]), std::stoi(match[3]));
  }
  return rows;
}

// The first image pdfimages writes as a PPM, as opaque 0xAARRGGBB pixels.
ClipboardImage ExtractedImage(const std::filesystem::path& pdf, const std::filesystem::path& folder) {
  KeloTest::RunTool("pdfimages", {"-f", "1", "-l", "1", pdf.string(), (folder / "image").string()});
  const std::string ppm = KeloTest::ReadFile(folder / "image-000.ppm");
  ClipboardImage image;
  std::istringstream header(ppm);
  std::string magic;
  int maximum = 0;
  header >> magic >> image.width >> image.height >> maximum;
  if (magic != "P6" || maximum != 255) return {};
  // One white-space byte ends the header.
  std::size_t at = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t count = static_cast<std::size_t>(image.width) * image.height;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(ppm[i])); };
  for (; image.pixels.size() < count && at + 2 < ppm.size(); at += 3)
    image.pixels.push_back(0xFF000000u | byte(at) << 16 | byte(at + 1) << 8 | byte(at + 2));
  return image;
}

// A 4 x 3 RGB image, each pixel of its own colour.
std::string ImageBytes() {
  std::string bytes;
  for (int i = 0; i < 12; ++i) {
    bytes.push_back(static_cast<char>(20 * i));
    bytes.push_back(static_cast<char>(255 - 20 * i));
    bytes.push_back(static_cast<char>((i % 3) * 120));
  }
  return bytes;
}

const std::string kImageObject =
    "stream:/Type /XObject /Subtype /Image /Width 4 /Height 3 /ColorSpace /DeviceRGB /BitsPerComponent 8|";

std::vector<Core::GraphicsObject*> Images(ContentView& s) {
  std::vector<Core::GraphicsObject*> images;
  for (Core::PageElement* element : s.Elements(Core::EPEK_RasterImage))
    images.push_back(static_cast<Core::GraphicsObject*>(element));
  return images;
}

float Bottom(Core::GraphicsObject* image) { return image->GetParams().matrix.GetElements().f; }

TEST(ClipboardEditsOracleTest, ABitmapFromTheClipboardLandsAsAnImageInOneStep) {
  KELO_REQUIRE_TOOL("pdfimages");
  KeloTest::ScratchFolder scratch;
  ContentView s(ContentViewTest::WriteContentPdf(scratch.Path() / "blank.pdf", ""));
  ASSERT_TRUE(s.loaded);
  ClipboardImage bitmap;
  bitmap.width = 48;
  bitmap.height = 24;
  for (int i = 0; i < 48 * 24; ++i) bitmap.pixels.push_back(i % 48 < 24 ? 0xFFFF0000 : 0xFF0000FF);
  Clipboard::Set({std::nullopt, std::nullopt, bitmap, {}});
  ASSERT_EQ(Tools::GetClipboardContentKind(), Tools::kClipboardBitmap);
  // Only the edit tool pastes a bitmap.
  for (const int tool : {View::DocumentView::kHand, View::DocumentView::kSelectText}) {
    s.view->SetTool(tool);
    EXPECT_FALSE(s.tools->CanPaste()) << tool;
  }
  s.view->SetTool(View::DocumentView::kEdit);
  ASSERT_TRUE(s.tools->CanPaste());
  ASSERT_TRUE(s.tools->Paste(nullptr));
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  // 48 x 24 pixels at 96 dots per inch, in the middle of the page and selected.
  const auto images = Images(s);
  ASSERT_EQ(images.size(), 1u);
  const Math::MatrixElements m = images[0]->GetParams().matrix.GetElements();
  EXPECT_NEAR(m.a, 36, 0.01);
  EXPECT_NEAR(m.d, 18, 0.01);
  EXPECT_NEAR(m.e + m.a / 2, 306, 0.01);
  EXPECT_NEAR(m.f + m.d / 2, 396, 0.01);
  EXPECT_NE(dynamic_cast<Tools::ImageTransformer*>(s.tools->GetTransformer()), nullptr);

  const auto saved = s.Save("pasted.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  const auto rows = ListImages(saved);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], std::make_tuple(std::string("image"), 48, 24));
  // Pasted at the context menu's point: centred there.
  const Math::IntegerPoint at = s.At(150, 650);
  const Math::Point point(static_cast<float>(at.x), static_cast<float>(at.y));
  ASSERT_TRUE(s.tools->Paste(&point));
  ASSERT_EQ(Images(s).size(), 2u);
  const Math::MatrixElements second = Images(s)[1]->GetParams().matrix.GetElements();
  EXPECT_NEAR(second.e + second.a / 2, 150, 1);
  EXPECT_NEAR(second.f + second.d / 2, 650, 1);
  // Each paste is one step (the save began the history anew): undo takes the second away.
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(Images(s).size(), 1u);
  Clipboard::Clear();
}

TEST(ClipboardEditsOracleTest, ACopiedImageIsTheImagePdfimagesExtracts) {
  KELO_REQUIRE_TOOL("pdfimages");
  KeloTest::ScratchFolder scratch;
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "image.pdf", "q 200 0 0 150 100 400 cm /Im1 Do Q",
                                                    "/XObject << /Im1 5 0 R >>", {kImageObject + ImageBytes()});
  ContentView s(pdf);
  ASSERT_TRUE(s.loaded);
  Clipboard::Clear();
  EXPECT_FALSE(s.tools->CanCopy());
  s.Click(200, 475);
  ASSERT_NE(dynamic_cast<Tools::ImageTransformer*>(s.tools->GetTransformer()), nullptr);
  ASSERT_TRUE(s.tools->CanCopy());
  EXPECT_TRUE(s.tools->CanCut());
  s.tools->Copy();
  const auto copied = Clipboard::Image();
  ASSERT_TRUE(copied.has_value());
  const ClipboardImage extracted = ExtractedImage(pdf, scratch.Path());
  ASSERT_EQ(extracted.width, 4);
  EXPECT_EQ(*copied, extracted);
  // Cut copies the same and takes the image away as one step.
  Clipboard::Clear();
  s.tools->Cut();
  EXPECT_EQ(Clipboard::Image(), extracted);
  EXPECT_TRUE(Images(s).empty());
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  const auto saved = s.Save("cut.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  EXPECT_TRUE(ListImages(saved).empty());
  Clipboard::Clear();
}

// The page text as pdftotext reads it, runs of white space made one space.
std::string Words(const std::filesystem::path& pdf) {
  const auto result = KeloTest::RunTool("pdftotext", {"-layout", pdf.string(), "-"});
  std::string words;
  for (const char c : result.output) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!words.empty() && words.back() != ' ') words.push_back(' ');
    } else {
      words.push_back(c);
    }
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

TEST(ClipboardEditsOracleTest, TextFromAnotherProgramPastesAtTheCaret) {
  KELO_REQUIRE_TOOL("pdftotext");
  const auto sample = KeloTest::SamplePath("std14-helloworld-v17.pdf");
  KELO_REQUIRE_FILE(sample);
  ContentView s(sample, 300);
  ASSERT_TRUE(s.loaded);
  const auto pages = KeloTest::PdftotextWords(sample);
  ASSERT_EQ(pages.size(), 1u);
  Math::Point before;
  for (const auto& word : pages[0])
    if (word.text == "world!")
      before = Math::Point(static_cast<float>(word.xMin) + 1.0f,
                           s.Page().GetSize().y - static_cast<float>((word.yMin + word.yMax) / 2));
  s.view->ShowPagePoint(0, before, true);
  s.view->Relayout();
  // Text on the clipboard as another program leaves it, with its RTF.
  Clipboard::Set({L"dear ", std::string("{\\rtf1 dear }"), std::nullopt, {}});
  EXPECT_FALSE(s.tools->CanPaste());
  s.Click(before.x, before.y);
  ASSERT_TRUE(s.tools->IsTextEditing());
  s.view->SetTool(View::DocumentView::kSelectText);
  EXPECT_FALSE(s.tools->CanPaste());
  s.view->SetTool(View::DocumentView::kEdit);
  s.Click(before.x, before.y);
  ASSERT_TRUE(s.tools->CanPaste());
  const int steps = s.document.GetActionHistory().GetLast();
  ASSERT_TRUE(s.tools->Paste(nullptr));
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps + 1);
  // One undo takes the whole paste back, redo brings it again (a save begins the history anew).
  s.document.GetActionHistory().Undo(&s.document);
  EXPECT_EQ(Words(s.Save("undone.pdf")), "Hello, world!");
  s.document.GetActionHistory().Redo(&s.document);
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), -1);

  Clipboard::Clear();
}

TEST(ClipboardEditsOracleTest, FrontAndBackStopAtTheEndsAndBehindTheLogoMarker) {
  KELO_REQUIRE_TOOL("mutool");
  const std::string images =
      "q 100 0 0 50 100 600 cm /Im1 Do Q\nq 100 0 0 50 100 400 cm /Im1 Do Q\nq 100 0 0 50 100 200 cm /Im1 Do Q\n";
  const std::string background =
      "/Artifact << /Type /Pagination /Subtype /Background >> BDC 0.9 g 0 0 612 792 re f EMC\n";
  const struct {
    const char* what;
    std::string content;
    // Where the last image lands in the page's top-level content when sent back.
    std::size_t place;
  } cases[] = {
      {"neither background nor logo", images, 0},
      {"a background artifact", background + images, 1},
      {"a background artifact and the logo marker", background + "/KeloPDFLogo BMC EMC\n" + images, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KeloTest::ScratchFolder scratch;
    const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "stack.pdf", c.content,
                                                      "/XObject << /Im1 5 0 R >>", {kImageObject + ImageBytes()});
    ContentView s(pdf);
    ASSERT_TRUE(s.loaded);
    auto stacked = Images(s);
    ASSERT_EQ(stacked.size(), 3u);
    // The first image stands at the first movable place, the last at the end.
    s.tools->SelectElement(0, *stacked[0]);
    EXPECT_TRUE(s.tools->CanReorder(true));
    EXPECT_FALSE(s.tools->CanReorder(false));
    s.tools->SelectElement(0, *stacked[2]);
    EXPECT_FALSE(s.tools->CanReorder(true));
    EXPECT_TRUE(s.tools->CanReorder(false));
    s.tools->SelectElement(0, *stacked[1]);
    EXPECT_TRUE(s.tools->CanReorder(true));
    EXPECT_TRUE(s.tools->CanReorder(false));

    // The first brought to the front ends the content; undo puts it back.
    s.tools->SelectElement(0, *stacked[0]);
    ASSERT_TRUE(s.tools->Reorder(true));
    EXPECT_FALSE(s.tools->CanReorder(true));
    EXPECT_EQ(Images(s).back(), stacked[0]);
    s.document.GetActionHistory().Undo(&s.document);
    EXPECT_EQ(Images(s), stacked);

    s.tools->SelectElement(0, *stacked[2]);
    ASSERT_TRUE(s.tools->Reorder(false));
    EXPECT_EQ(s.document.GetActionHistory().GetCurrent(), 0);
    std::vector<float> bottoms;
    for (Core::GraphicsObject* image : Images(s)) bottoms.push_back(Bottom(image));
    EXPECT_EQ(bottoms, (std::vector<float>{200, 600, 400}));
    {
      Core::Page::ContentLock lock(s.Page());
      ASSERT_GT(lock.GetContent().GetCount(), c.place);
      EXPECT_EQ(lock.GetContent().GetChild(c.place), stacked[2]);
    }
    EXPECT_FALSE(s.tools->CanReorder(false));
    // Undo puts it back at the end, redo sends it back again.
    s.document.GetActionHistory().Undo(&s.document);
    bottoms.clear();
    for (Core::GraphicsObject* image : Images(s)) bottoms.push_back(Bottom(image));
    EXPECT_EQ(bottoms, (std::vector<float>{600, 400, 200}));
    s.document.GetActionHistory().Redo(&s.document);
    // The saved page paints the image sent back first (the save reads the page anew).
    s.tools->DestroyTransformer();
    const auto saved = s.Save("back.pdf");
    EXPECT_TRUE(KeloTest::QpdfCheck(saved));
    const auto traced = ContentViewTest::TracedImages(saved);
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_NEAR(traced[0][5], 792 - 200 - 50, 0.01);
    EXPECT_NEAR(traced[2][5], 792 - 400 - 50, 0.01);
  }
}

// A host that refuses the permissions it is given, as a protected document does.
class RefusingHost : public ViewGuiTest::TestHost {
 public:
  bool IsAllowed(int operation, bool report) override {
    if (report) asked.insert(operation);
    return refused.count(operation) == 0;
  }
  std::set<int> refused;
  std::set<int> asked;
};

TEST(ClipboardEditsOracleTest, TheDeleteKeyTakesAStampOnlyWithThePermission) {
  KELO_REQUIRE_TOOL("qpdf");
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "refused");
    KeloTest::ScratchFolder scratch;
    const auto host = std::make_shared<RefusingHost>();
    if (!allowed) host->refused = {Command::Permission::kModifyStamps};
    ContentView s(ContentViewTest::WriteContentPdf(scratch.Path() / "blank.pdf", ""), 100,
                  [&](View::DocumentViewParts& parts) { parts.host = host; });
    ASSERT_TRUE(s.loaded);
    s.tools->SetStampChooser([] { return std::make_shared<Controls::StampInfoBusiness>(0, L"Approved"); });
    ASSERT_TRUE(s.tools->CreateStampAtPoint(0, Math::Point(100, 700)));
    s.WaitRendered();
    s.tools->DestroyTransformer();
    const int steps = s.document.GetActionHistory().GetLast();
    s.Click(130, 690);
    ASSERT_NE(s.tools->GetTransformer(), nullptr);
    ASSERT_EQ(s.tools->GetTransformer()->GetKind(), Tools::Transformer::kStampAnnotation);
    Platform::Ui::InputEvent key;
    key.kind = Platform::Ui::InputKind::KeyDown;
    key.virtualKey = Platform::Ui::VirtualKey::Delete;
    s.view->OnInput(key);
    EXPECT_EQ(host->asked.count(24), 1u);
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), allowed ? steps + 1 : steps);
    EXPECT_EQ(s.tools->GetTransformer() == nullptr, allowed);
    const auto saved = s.Save("deleted.pdf");
    const auto json = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", saved.string()});
    EXPECT_EQ(json.output.find("/Stamp") != std::string::npos, !allowed);
  }
}

// The Square annotations of the saved file as qpdf reads them: their rectangles, and whether each
// has a normal appearance stream.
std::vector<std::pair<std::vector<double>, bool>> Squares(const std::filesystem::path& pdf) {
  const auto shown = KeloTest::RunTool("qpdf", {"--json=2", "--json-key=qpdf", pdf.string()});
  std::vector<std::pair<std::vector<double>, bool>> squares;
  const nlohmann::json report = nlohmann::json::parse(shown.output, nullptr, false);
  if (report.is_discarded() || !report.contains("qpdf")) return squares;
  const auto& objects = report["qpdf"][1];
  for (const auto& [key, object] : objects.items()) {
    if (!object.contains("value") || !object["value"].is_object()) continue;
    const auto& value = object["value"];
    if (value.value("/Subtype", "") != "/Square") continue;
    std::vector<double> rect;
    for (const auto& number : value["/Rect"]) rect.push_back(number.get<double>());
    bool appearance = false;
    if (value.contains("/AP") && value["/AP"].is_object() && value["/AP"].contains("/N")) {
      const auto& normal = value["/AP"]["/N"];
      appearance = normal.is_string() && objects.contains("obj:" + normal.get<std::string>()) &&
                   objects["obj:" + normal.get<std::string>()].contains("stream");
    }
    squares.emplace_back(rect, appearance);
  }
  return squares;
}

TEST(ClipboardEditsOracleTest, ASquareCopiedIntoASecondDocumentKeepsItsAppearance) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  const auto target = ContentViewTest::WriteContentPdf(scratch.Path() / "target.pdf", "");
  {
    // Copied from a document that is closed before the paste.
    ContentView source(ContentViewTest::WriteContentPdf(scratch.Path() / "source.pdf", ""));
    ASSERT_TRUE(source.loaded);
    ASSERT_TRUE(source.tools->CreateSquareAnnotation(0, Math::Rectangle(100, 700, 200, 600), false));
    source.WaitRendered();
    source.tools->DestroyTransformer();
    EXPECT_FALSE(source.tools->CanCopy());
    ASSERT_TRUE(source.tools->SelectAt(Math::Point(150, 650), 0, true));
    ASSERT_TRUE(source.tools->CanCopy());
    source.tools->Copy();
    ASSERT_EQ(Tools::GetClipboardContentKind(), Tools::kClipboardAnnotation);
    // The source keeps its square.
    EXPECT_EQ(Squares(source.Save("source-saved.pdf")).size(), 1u);
  }
  ContentView s(target);
  ASSERT_TRUE(s.loaded);
  ASSERT_TRUE(s.tools->CanPaste());
  ASSERT_TRUE(s.tools->Paste(nullptr));
  EXPECT_EQ(s.document.GetActionHistory().GetLast(), 0);
  // Pasted at the context menu's point: its top-left corner there.
  const Math::IntegerPoint at = s.At(300, 400);
  const Math::Point point(static_cast<float>(at.x), static_cast<float>(at.y));
  ASSERT_TRUE(s.tools->Paste(&point));
  const auto saved = s.Save("pasted.pdf");
  EXPECT_TRUE(KeloTest::QpdfCheck(saved));
  auto squares = Squares(saved);
  ASSERT_EQ(squares.size(), 2u);
  std::sort(squares.begin(), squares.end());
  for (const auto& [rect, appearance] : squares) {
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_TRUE(appearance);
    EXPECT_NEAR(rect[2] - rect[0], 100, 1);
  }
  EXPECT_NEAR(squares[0].first[0], 100, 1);
  EXPECT_NEAR(squares[0].first[3], 700, 1);
  EXPECT_NEAR(squares[1].first[0], 300, 2);
  EXPECT_NEAR(squares[1].first[3], 400, 2);

  // A block that does not add up pastes nothing.
  std::string block = Clipboard::Private(Tools::kAnnotationClipboardFormat).value_or("");
  ASSERT_FALSE(block.empty());
  for (const std::string& spoilt : {block.substr(0, block.size() - 10), block.substr(0, 12) + std::string(200, 'x')}) {
    Clipboard::Set({std::nullopt, std::nullopt, std::nullopt, {{Tools::kAnnotationClipboardFormat, spoilt}}});
    const int steps = s.document.GetActionHistory().GetLast();
    EXPECT_FALSE(s.tools->Paste(nullptr));
    EXPECT_EQ(s.document.GetActionHistory().GetLast(), steps);
  }
  Clipboard::Clear();
}

TEST(ClipboardEditsOracleTest, CutTakesTheCommentOnlyOnceItIsOnTheClipboard) {
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  ContentView s(ContentViewTest::WriteContentPdf(scratch.Path() / "source.pdf", ""));
  ASSERT_TRUE(s.loaded);
  ASSERT_TRUE(s.tools->CreateSquareAnnotation(0, Math::Rectangle(100, 700, 200, 600), false));
  s.WaitRendered();
  ASSERT_TRUE(s.tools->SelectAt(Math::Point(150, 650), 0, true));
  Clipboard::Clear();
  ASSERT_TRUE(s.tools->CanCut());
  s.tools->Cut();
  EXPECT_EQ(Tools::GetClipboardContentKind(), Tools::kClipboardAnnotation);
  EXPECT_EQ(s.tools->GetTransformer(), nullptr);
  EXPECT_TRUE(Squares(s.Save("cut.pdf")).empty());
  Clipboard::Clear();
}

// The form fields' manager with typing of its own to undo.
class TypingFields : public View::GUIAnnotationsManager {
 public:
  bool CanUndo() const override { return typed > 0; }
  bool Undo() override {
    if (typed == 0) return false;
    --typed;
    return true;
  }
  int typed = 0;
};

TEST(ClipboardEditsOracleTest, UndoWithATypedFieldUndoesTheFieldFirst) {
  KeloTest::ScratchFolder scratch;
  const auto fields = std::make_shared<TypingFields>();
  const auto pdf = ContentViewTest::WriteContentPdf(scratch.Path() / "image.pdf", "q 200 0 0 150 100 400 cm /Im1 Do Q",
                                                    "/XObject << /Im1 5 0 R >>", {kImageObject + ImageBytes()});
  ContentView s(pdf, 100,
                [&](View::DocumentViewParts& parts) { parts.managers[View::GUIAnnotationsManager::kWidget] = fields; });
  ASSERT_TRUE(s.loaded);
  EXPECT_FALSE(s.tools->CanStepHistory(true));
  s.Click(200, 475);
  s.tools->Cut();
  ASSERT_TRUE(Images(s).empty());
  fields->typed = 1;
  EXPECT_TRUE(s.tools->CanStepHistory(true));
  EXPECT_EQ(s.tools->StepHistory(true), Tools::EditTools::kFieldStepped);
  EXPECT_EQ(fields->typed, 0);
  EXPECT_TRUE(Images(s).empty());
  // Then the document's own step.
  EXPECT_EQ(s.tools->StepHistory(true), Tools::EditTools::kDocumentStepped);
  EXPECT_EQ(Images(s).size(), 1u);
  EXPECT_FALSE(s.tools->CanStepHistory(true));
  EXPECT_EQ(s.tools->StepHistory(true), Tools::EditTools::kNothingStepped);
  EXPECT_TRUE(s.tools->CanStepHistory(false));
  EXPECT_EQ(s.tools->StepHistory(false), Tools::EditTools::kDocumentStepped);
  EXPECT_TRUE(Images(s).empty());
  Clipboard::Clear();
}

}  // namespace
}  // namespace clipboard_edits_oracle_test

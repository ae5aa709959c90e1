// One page's objects written into a Word package, checked by independent readers: a generated
// page of pictures, drawings, turned text and a ruled table goes through the page extraction into
// the Word page objects and the package; check_word_shapes.py then reads it with unzip, lxml,
// python-docx, pandoc and pdfimages, and LibreOffice renders it for the positions.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/files/file_locker.h"
#include "core/content/elements/vector_image.h"
#include "core/content/text/phrase.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "main/convert/output_units.h"
#include "main/convert/page_data.h"
#include "main/convert/preprocessing/classify/extractor.h"
#include "main/convert/word/layout/page_objects_writer.h"
#include "main/convert/word/layout/picture_extractors.h"
#include "main/convert/word/objects/output_box.h"
#include "main/convert/word/objects/raster_image_object.h"
#include "main/convert/word/objects/rotated_text_object.h"
#include "main/convert/word/objects/text_object.h"
#include "main/convert/word/objects/vector_image_object.h"
#include "main/convert/word/package/main_stream.h"
#include "main/convert/word/package/open_xml_document.h"
#include "main/convert/word/properties/section_property.h"
#include "platform/child_process.h"
#include "platform/recent_documents.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace word_page_oracle_test {
namespace {

namespace fs = std::filesystem;
using namespace Converter::WordConverter;
using Converter::Preprocessing::ElementKind;
using Converter::Preprocessing::LinkRecords;
using Converter::Preprocessing::TextBlockPart;
using Placement = Converter::Preprocessing::TextObject::Placement;

// Pictures in groups of up to 10, simple drawings in groups of up to 100, as the Word page does.
class WordElements : public Converter::Preprocessing::PageElementExtractor {
 protected:
  void FinishPage() override {
    ProcessGroups(pictureGroups_, 10, [this](const auto& group) { HandlePictureGroup(group); });
    ProcessGroups(vectorGroups_, 100, [this](const auto& group) { HandleVectorGroup(group); });
  }
};

bool QuarterTurn(float angle) {
  for (float right : {0.0f, 90.0f, 270.0f, -90.0f, -270.0f}) {
    if (std::fabs(angle - right) < 0.1f) return true;
  }
  return false;
}

// The text step of the fixture: one line per paragraph, upright text as a text object and text
// at any other angle as word art.
std::shared_ptr<ExtractedObject> MakeText(const TextBlockPart& part, const Math::Matrix& transform, int rotation,
                                          const LinkRecords& links) {
  const Core::TextBlock& block = *part.textBlock;
  const auto angle = static_cast<float>(std::fmod(static_cast<double>(rotation) - block.GetAngle(), 360.0));
  std::vector<RotatedTextObject::PhraseRange> ranges;
  for (Core::PhraseIterator at = part.begin; !(at == part.end) && !at.AtEnd(); at.Next()) {
    if (at.Current() == nullptr) continue;
    if (ranges.empty() || ranges.back().begin.GetParagraph() != at.GetParagraph()) {
      if (!ranges.empty()) ranges.back().end = at;
      ranges.push_back({at, part.end});
    }
  }
  if (ranges.empty()) return nullptr;
  const Placement placement{ToOutputBox(block.GetOutline().GetBound(), transform), angle, block.IsMirrored()};
  if (!QuarterTurn(angle)) {
    auto turned = std::make_shared<RotatedTextObject>(placement, links ? *links : RotatedTextObject::PageLinks{});
    turned->AddLines(ranges, transform, block);
    return turned;
  }
  // The measuring text extractor fits boxes to the output fonts; this step only keeps LibreOffice's
  // 0.15 cm between a text frame's edges and its text from wrapping the words.
  Placement widened = placement;
  widened.bounds.right += 0.3f;
  auto text = std::make_shared<TextObject>(widened);
  for (const auto& range : ranges) {
    Math::Rectangle box;
    bool first = true;
    for (Core::PhraseIterator at = range.begin; !(at == range.end) && !at.AtEnd(); at.Next()) {
      if (Core::CPhrase* phrase = at.Current()) {
        Math::Rectangle rect = phrase->GetBoundingRect();
        rect.Normalize();
        if (first) box = rect;
        box.Union(rect);
        first = false;
      }
    }
    Converter::Preprocessing::TextLine line;
    line.bounds = ToOutputBox(box, transform);
    line.top = line.bounds.top;
    line.height = line.bounds.GetHeight();
    text->AddLine(line);
    for (Core::PhraseIterator at = range.begin; !(at == range.end) && !at.AtEnd(); at.Next()) {
      if (Core::CPhrase* phrase = at.Current()) text->AppendRun(*phrase, false, 0.0f, {});
    }
    text->BreakLine(true);
  }
  return text;
}

// The objects of one page, every one of them floating.
PageObjects ExtractObjects(Core::Document& document, Core::Page& page, Common::FileLocker& locker) {
  Converter::PageData data;
  data.page = &page;
  Converter::CollectPageElements(page, data.elements);
  for (int i = 0; i < page.GetTextBlockCount(); ++i) data.textBlocks.push_back({&page.GetTextBlock(i), {}});
  const RasterImageExtractor raster(document, &locker);
  const VectorImageExtractor vector(&locker);
  const ComplexImageExtractor complex(&locker);
  const ShadingImageExtractor shading(&locker);
  using Builder = Converter::Preprocessing::Extractor<ExtractedObject>;
  Builder::Steps steps;
  steps.Register<ElementKind::Text>(MakeText);
  steps.Register<ElementKind::RasterImage>(
      [&](const Core::GraphicsObject& e, const Math::Matrix& t) { return raster.Extract(e, t, page); });
  steps.Register<ElementKind::VectorImage>(
      [&](const Core::GraphicsObject& e, const Math::Matrix& t) -> std::shared_ptr<ExtractedObject> {
        if (e.GetKind() != Core::EPEK_VectorImage) return nullptr;
        return vector.Extract(static_cast<const Core::VectorImage&>(e), t, page);
      });
  steps.Register<ElementKind::ComplexGroup>(
      [&](const auto& group, const Math::Matrix& t) { return complex.Extract(group, t, page); });
  steps.Register<ElementKind::Shading>(
      [&](const Core::GraphicsObject& e, const Math::Matrix& t) { return shading.Extract(e, t, page); });
  const Builder builder(Converter::kCentimetresPerPoint, std::make_shared<WordElements>(), steps);
  const Math::Matrix transform = builder.BuildPageTransform(page.GetRotation(), page.GetCropBox(), true, 1.0f);
  return builder.ExtractPageObjects(data, {}, transform, page.GetRotation());
}

using Inspect = std::function<void(int pageIndex, const PageObjects&)>;

// Every page of `pdf` as a Word package at `target`, each page's objects in front of the text.
void WritePackage(const fs::path& pdf, const fs::path& stage, const fs::path& target, const Inspect& inspect = {}) {
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(pdf)) << pdf;
  Common::FileLocker locker;
  OpenXMLDocument package(stage);
  MainStream stream(false, 12, &package);
  GlobalContext context;
  context.package = &package;
  context.mainStream = &stream;
  context.fileLocker = &locker;
  stream.BeginXML(locker);
  SectionProperty section(stream.GetStream(), Property(12, true));
  for (int index = 0; index < document.GetPageCount(); ++index) {
    auto* page = dynamic_cast<Core::Page*>(document.GetPage(index));
    ASSERT_NE(page, nullptr);
    page->Load();
    page->PrepareTextBlocks();
    {
      Core::Page::ContentLock lock(*page);
      const PageObjects objects = ExtractObjects(document, *page, locker);
      if (inspect) inspect(index, objects);
      WritePageObjects(context, {}, objects, {});
    }
    Math::Rectangle crop = page->GetCropBox();
    crop.Normalize();
    section.SetPageSize(crop.GetWidth() * Converter::kCentimetresPerPoint,
                        crop.GetHeight() * Converter::kCentimetresPerPoint);
    section.SetLeftMargin(0);
    section.SetTopMargin(0);
    section.SetRightMargin(0);
    section.SetBottomMargin(0);
    if (index + 1 < document.GetPageCount()) section.InsertSectionBreak(true);
    page->Unload(true);
  }
  // Each page but the first begins on a page of its own.
  section.InsertLastSectionBreakInDocument(document.GetPageCount() > 1);
  // The own package answers false: no word processor opens the file.
  stream.EndXML();
  ASSERT_TRUE(package.CompressFolder(target));
}

std::string Check(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {KeloTest::SourcePath("main/convert/word/layout/tests/check_word_shapes.py").string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const Platform::ProgramResult checked = Platform::RunProgram("/usr/bin/python3", all);
  if (checked.exitStatus == 0) return "";
  return checked.output + checked.errors + "(check failed)";
}

class WordPageOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"unzip", "pdfimages", "pdftotext", "pandoc", "mutool"}) {
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3", {KeloTest::SourcePath("main/convert/word/layout/tests/make_word_fixture.py").string(),
                             (folder_ / "page.pdf").string(), (folder_ / "page.json").string()});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab and -pil write the fixture)";
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(WordPageOracleTest, APageOfPicturesDrawingsAndTextReadsBack) {
  const fs::path docx = folder_ / "page.docx";
  std::vector<std::shared_ptr<RotatedTextObject>> turned;
  WritePackage(folder_ / "page.pdf", folder_ / "stage", docx, [&](int, const PageObjects& objects) {
    for (const auto& object : objects) {
      if (auto text = std::dynamic_pointer_cast<RotatedTextObject>(object)) {
        turned.push_back(text);
      }
    }
  });
  ASSERT_TRUE(fs::exists(docx));
  // The text turned by 30 degrees: word art turned by -30 (clockwise in the page's y-down space is
  // positive), its line upright about the turned line's centre.
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_FLOAT_EQ(turned[0]->GetRotation(), -30.0f);
  ASSERT_EQ(turned[0]->GetLines().size(), 1u);
  const Math::Rectangle line = turned[0]->GetLines()[0].box;
  const float cm = Converter::kCentimetresPerPoint;
  // "Turned words" in 18-point Helvetica is about 107 points long.
  EXPECT_NEAR(line.GetWidth(), 107 * cm, 0.3);
  EXPECT_LT(line.top, line.bottom);
  const double along = 107 / 2.0, across = 18 * 0.3;
  const double kCos = std::cos(30 * M_PI / 180), kSin = std::sin(30 * M_PI / 180);
  EXPECT_NEAR(line.GetCenter().x, (350 + along * kCos - across * kSin) * cm, 0.3);
  EXPECT_NEAR(line.GetCenter().y, (420 - along * kSin - across * kCos) * cm, 0.3);
  EXPECT_EQ(Check({"package", docx.string(), (folder_ / "page.pdf").string(), (folder_ / "page.json").string()}), "");
}

TEST_F(WordPageOracleTest, LibreOfficeShowsEveryObjectWhereTheSourceHasIt) {
  if (!Platform::FindProgram("soffice")) GTEST_SKIP() << "LibreOffice (soffice) is not installed on this machine";
  const fs::path docx = folder_ / "page.docx";
  WritePackage(folder_ / "page.pdf", folder_ / "stage", docx);
  const fs::path profile = folder_ / "profile";
  const Platform::ProgramResult rendered =
      Platform::RunProgram(*Platform::FindProgram("soffice"),
                           {"-env:UserInstallation=" + Platform::FileUri(profile), "--headless", "--convert-to", "pdf",
                            "--outdir", (folder_ / "out").string(), docx.string()},
                           {}, std::chrono::minutes(5));
  ASSERT_TRUE(fs::exists(folder_ / "out" / "page.pdf")) << rendered.output << rendered.errors;
  EXPECT_EQ(Check({"render", (folder_ / "out" / "page.pdf").string(), (folder_ / "page.pdf").string(),
                   (folder_ / "page.json").string()}),
            "");
}

// A drawing of many points keeps its outline; one of more points than readers open in time is a
// picture instead.
TEST_F(WordPageOracleTest, ADrawingOfTooManyPointsBecomesAPicture) {
  const fs::path pdf = folder_ / "lines.pdf";
  const std::size_t counts[] = {1001, kMaxDrawingPoints, kMaxDrawingPoints + 1};
  const Platform::ProgramResult made = Platform::RunProgram(
      "/usr/bin/python3",
      {KeloTest::SourcePath("main/convert/word/layout/tests/make_word_fixture.py").string(), pdf.string(),
       "--polylines", std::to_string(counts[0]), std::to_string(counts[1]), std::to_string(counts[2])});
  ASSERT_EQ(made.exitStatus, 0) << made.errors;
  std::vector<std::string> kinds;
  WritePackage(pdf, folder_ / "stage", folder_ / "lines.docx", [&](int, const PageObjects& objects) {
    ASSERT_EQ(objects.size(), 1u);
    if (auto drawing = std::dynamic_pointer_cast<VectorImageObject>(objects[0])) {
      std::size_t points = 0;
      for (const auto& path : drawing->GetPaths()) points += static_cast<std::size_t>(path->GetPointCount());
      kinds.push_back("drawing of " + std::to_string(points) + " points");
    } else if (auto picture = std::dynamic_pointer_cast<RasterImageObject>(objects[0])) {
      kinds.push_back(picture->GetFile().extension().string() + " picture");
    }
  });
  // A line command holds both ends: 1 + 2 × (n − 1) points for n path points.
  EXPECT_EQ(kinds, (std::vector<std::string>{"drawing of 2001 points", "drawing of 199999 points", ".png picture"}));
  const KeloTest::ToolResult listed = KeloTest::RunTool("unzip", {"-Z1", (folder_ / "lines.docx").string()});
  EXPECT_NE(listed.output.find("word/media/image1.png"), std::string::npos) << listed.output;
}

// A measurement, not a check: the fixture page 500 times over (qpdf) into one package; prints the
// time taken and the package's size. Run with --gtest_also_run_disabled_tests.
TEST_F(WordPageOracleTest, DISABLED_FiveHundredPagesMeasured) {
  KELO_REQUIRE_TOOL("qpdf");
  const fs::path pages = folder_ / "pages.pdf";
  std::vector<std::string> arguments = {"--empty", "--pages"};
  for (int i = 0; i < 500; ++i) {
    arguments.push_back((folder_ / "page.pdf").string());
    arguments.push_back("1");
  }
  arguments.push_back("--");
  arguments.push_back(pages.string());
  const KeloTest::ToolResult joined = KeloTest::RunTool("qpdf", arguments);
  ASSERT_TRUE(joined.Succeeded()) << joined;
  const fs::path docx = folder_ / "pages.docx";
  const auto start = std::chrono::steady_clock::now();
  WritePackage(pages, folder_ / "stage", docx);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << "500 pages: " << took.count() << " s, " << fs::file_size(docx) << " bytes\n";
  // A folder to keep the source and the package in, for the same file through other converters.
  const char* keep = std::getenv("KELO_WORD_BENCH_KEEP");
  if (keep != nullptr && *keep != 0) {
    for (const fs::path& file : {pages, docx}) {
      fs::copy_file(file, fs::path(keep) / file.filename(), fs::copy_options::overwrite_existing);
    }
  }
}

}  // namespace
}  // namespace word_page_oracle_test

// Recognition through the facade with the real engine, on pages written by reportlab and drawn by
// pdftoppm at 300 dpi in grey: the PDF passes qpdf, has one page of the image's size, its text
// (pdftotext) is as good as that of the tesseract program on the same image, French data beats
// English on a French page, and the placement puts a recognised word over the image's place.
// Each recognition takes a second or two: the cases are few.

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>

#include "common/text_conversion.h"
#include "core/content/color/color_space_device_gray.h"
#include "core/content/images/core_image.h"
#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/engine/recognition_image.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "main/ocr/tests/text_accuracy.h"
#include "platform/child_process.h"
#include "testing/page_comparison.h"
#include "testing/pdftotext_words.h"
#include "testing/qpdf_check.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace abby_ocr_oracle_test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PGM as pdftoppm writes it: "P5 width height 255" and the rows.
struct Pgm {
  int width = 0;
  int height = 0;
  std::string pixels;
};

Pgm ReadPgm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Pgm pgm;
  if (!(in >> magic >> pgm.width >> pgm.height >> maximum) || magic != "P5" || maximum != 255 || !in.get()) {
    return {};
  }
  pgm.pixels.resize(static_cast<std::size_t>(pgm.width) * static_cast<std::size_t>(pgm.height));
  if (!in.read(pgm.pixels.data(), static_cast<std::streamsize>(pgm.pixels.size()))) return {};
  return pgm;
}

std::shared_ptr<Core::Image> ImageOf(const Pgm& pgm, float dpi) {
  auto image = std::make_shared<Core::Image>(pgm.width, pgm.height, 8, Core::ColorSpaceDeviceGray::Instance());
  image->AdoptData(std::vector<std::uint8_t>(pgm.pixels.begin(), pgm.pixels.end()));
  image->SetResolution(dpi, dpi);
  return image;
}

std::string TextOf(const fs::path& pdf) {
  const auto run = KeloTest::RunTool("pdftotext", {pdf.string(), "-"});
  EXPECT_TRUE(run.Succeeded()) << run;
  return run.output;
}

class AbbyOcrOracleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new KeloTest::ScratchFolder();
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/ocr/tests/make_ocr_fixtures.py").string(), folder_->Path().string()});
    fixturesMade_ = made.exitStatus == 0;
    if (!fixturesMade_) std::cerr << made.errors << "\n(python3-reportlab writes the fixtures)\n";
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory({});
    if (!OCR::ABBYOCRImpl::IsEngineInstalled()) {
      GTEST_SKIP() << "Tesseract with its English data is not installed (" << OCR::ABBYOCRImpl::GetEnginePath() << ")";
    }
    for (const char* tool : {"pdftoppm", "pdftotext", "pdfinfo", "qpdf", "tesseract"}) {
      if (!KeloTest::HaveTool(tool)) GTEST_SKIP() << "the tool " << tool << " is not installed";
    }
    ASSERT_TRUE(fixturesMade_);
  }
  void TearDown() override { OCR::ShutdownEngine(); }

  // The fixture page drawn by pdftoppm at 300 dpi in grey.
  static fs::path Drawn(const std::string& name) {
    const fs::path base = *folder_ / name;
    const auto run = KeloTest::RunTool(
        "pdftoppm", {"-r", "300", "-gray", "-singlefile", (*folder_ / (name + ".pdf")).string(), base.string()});
    EXPECT_TRUE(run.Succeeded()) << run;
    return base.string() + ".pgm";
  }

  // One run through the facade; the messages it gave.
  std::vector<std::wstring> Recognize(const std::vector<std::shared_ptr<Core::Image>>& images,
                                      const std::wstring& language, const fs::path& output) {
    OCR::RecognitionParameters parameters;
    parameters.productName = L"Kelo PDF 5";
    parameters.language = language;
    OCR::ABBYOCR ocr(nullptr, parameters);
    auto messages = std::make_shared<std::vector<std::wstring>>();
    auto finished = std::make_shared<bool>(false);
    ocr.SetCallbacks(
        [finished](OCR::ABBYOCR::State state) {
          if (state == OCR::ABBYOCR::Finished) *finished = true;
          return false;
        },
        [](unsigned) {}, [messages](const std::wstring& text) { messages->push_back(text); });
    ocr.Recognize(output, images);
    ocr.WaitForEngine();
    EXPECT_TRUE(*finished);
    return *messages;
  }

  static inline KeloTest::ScratchFolder* folder_ = nullptr;
  static inline bool fixturesMade_ = false;
};

TEST_F(AbbyOcrOracleTest, AnEnglishPageIsRecognisedAsWellAsByTheTesseractProgram) {
  const fs::path drawn = Drawn("english");
  const Pgm pgm = ReadPgm(drawn);
  ASSERT_GT(pgm.width, 0);
  const fs::path output = *folder_ / "english-ocr.pdf";
  EXPECT_TRUE(Recognize({ImageOf(pgm, 300)}, OCR::GetEngineLanguageName(L"English"), output).empty());
  ASSERT_TRUE(fs::exists(output));
  EXPECT_TRUE(KeloTest::QpdfCheck(output));

  // One page, of the image's size at 300 dpi.
  const auto info = KeloTest::RunTool("pdfinfo", {output.string()});
  ASSERT_TRUE(info.Succeeded()) << info;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info.output, m, std::regex(R"(Pages:\s+(\d+))")));
  EXPECT_EQ(m[1], "1");
  ASSERT_TRUE(std::regex_search(info.output, m, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")));
  EXPECT_NEAR(std::stod(m[1]), pgm.width * 72.0 / 300, 0.5);
  EXPECT_NEAR(std::stod(m[2]), pgm.height * 72.0 / 300, 0.5);

  const std::string known = ReadFile(*folder_ / "english.txt");
  const double ours = OcrTest::Accuracy(known, TextOf(output));
  const auto cli = KeloTest::RunTool(
      "tesseract", {drawn.string(), (*folder_ / "english-cli").string(), "-l", "eng", "--dpi", "300", "pdf"});
  ASSERT_TRUE(cli.Succeeded()) << cli;
  const double theirs = OcrTest::Accuracy(known, TextOf(*folder_ / "english-cli.pdf"));
  std::cout << "character accuracy: ours " << ours << ", tesseract " << theirs << "\n";
  EXPECT_GE(ours, 0.99);
  EXPECT_GE(ours, theirs);
}

TEST_F(AbbyOcrOracleTest, AStopDuringRecognitionEndsTheRunAndTheLayoutStaysForTheViewer) {
  const Pgm pgm = ReadPgm(Drawn("english"));
  ASSERT_GT(pgm.width, 0);
  OCR::RecognitionParameters parameters;
  parameters.language = L"eng";
  auto ocr = std::make_shared<OCR::ABBYOCR>(nullptr, parameters);
  auto states = std::make_shared<std::string>();
  auto reports = std::make_shared<int>(0);
  OCR::ABBYOCR* facade = ocr.get();
  ocr->SetCallbacks(
      [states](OCR::ABBYOCR::State state) {
        *states += std::to_string(state);
        return false;
      },
      [facade, reports](unsigned) {
        // The first word recognised asks to stop.
        if (++*reports == 1) facade->Stop();
      },
      [](const std::wstring&) {});
  const fs::path output = *folder_ / "stopped.pdf";
  ocr->Recognize(output, {ImageOf(pgm, 300)});
  ocr->WaitForEngine();
  EXPECT_EQ(*states, "00001128");
  EXPECT_FALSE(fs::exists(output));
  // The engine stopped at its next check: far fewer reports than the page's 40 words.
  EXPECT_LE(*reports, 3);

  // The stopped document's page, laid out for the block viewer: a text block around the lines
  // that reportlab put 100 points (417 pixels) below the top.
  bool text = false;
  for (const auto& block : OCR::ABBYOCRImpl::Instance().GetCurrentPageBlocks()) {
    if (block.kind == Platform::OcrBlock::Kind::kText && block.top > 300 && block.top < 420) text = true;
  }
  EXPECT_TRUE(text);
}

// The block viewer of the manual flow, as the dialog's two exchanges use it.
class KeptBlocksViewer : public OCR::IOCRImageViewer {
 public:
  void ShowPage(const std::shared_ptr<Core::Image>& image, const std::vector<Platform::OcrBlock>& blocks) override {
    shown_ = image != nullptr;
    blocks_ = blocks;
  }
  bool HasPage() const override { return shown_; }
  std::vector<Platform::OcrBlock> GetBlocks() const override { return blocks_; }

  bool shown_ = false;
  std::vector<Platform::OcrBlock> blocks_;
};

TEST_F(AbbyOcrOracleTest, AfterTheFirstPassOnlyTheKeptBlocksAreReadAndThePageShowsTheWholeImage) {
  const Pgm pgm = ReadPgm(Drawn("english"));
  ASSERT_GT(pgm.width, 0);
  OCR::RecognitionParameters parameters;
  parameters.language = L"eng";
  OCR::ABBYOCR ocr(nullptr, parameters);
  auto viewer = std::make_shared<KeptBlocksViewer>();
  auto laidOut = std::make_shared<std::size_t>(0);
  ocr.SetCallbacks(
      [viewer, laidOut](OCR::ABBYOCR::State state) {
        if (state != OCR::ABBYOCR::Recognized) return false;
        // The run holds here in the manual flow: the dialog opens with the page's layout, the
        // user keeps one block over the first two lines (their baselines 417 and 533 pixels
        // below the top, the third's 650), and confirms.
        OCR::ABBYOCRImpl::Instance().AttachViewer(*viewer);
        *laidOut = viewer->blocks_.size();
        viewer->blocks_ = {{Platform::OcrBlock::Kind::kText, 0, 330, 2480, 580}};
        OCR::ABBYOCRImpl::Instance().AttachViewer(*viewer);
        return false;
      },
      [](unsigned) {}, [](const std::wstring&) {});
  const fs::path output = *folder_ / "kept-blocks.pdf";
  ocr.Recognize(output, {ImageOf(pgm, 300)});
  ocr.WaitForEngine();
  EXPECT_GT(*laidOut, 0u);
  ASSERT_TRUE(fs::exists(output));
  EXPECT_TRUE(KeloTest::QpdfCheck(output));
  const std::wstring text = OcrTest::Normalised(TextOf(output));
  EXPECT_NE(text.find(L"quick brown fox"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Invoice 2047"), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"Smith"), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"Version"), std::wstring::npos) << text;
  // The page is the whole image: drawn like the source page, the unread lines included.
  const fs::path a = *folder_ / "kept-source", b = *folder_ / "kept-output";
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "50", "-gray", "-singlefile", "-png",
                                             (*folder_ / "english.pdf").string(), a.string()})
                  .Succeeded());
  ASSERT_TRUE(KeloTest::RunTool("pdftoppm", {"-r", "50", "-gray", "-singlefile", "-png", output.string(), b.string()})
                  .Succeeded());
  const auto comparison = KeloTest::ComparePages(a.string() + ".png", b.string() + ".png");
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

TEST_F(AbbyOcrOracleTest, FrenchDataBeatsEnglishOnAFrenchPage) {
  const Pgm pgm = ReadPgm(Drawn("french"));
  ASSERT_GT(pgm.width, 0);
  const auto image = ImageOf(pgm, 300);
  const std::string known = ReadFile(*folder_ / "french.txt");
  const std::wstring french = OCR::GetEngineLanguageName(L"French");
  ASSERT_EQ(french, L"fra");
  EXPECT_TRUE(Recognize({image}, french, *folder_ / "french-fra.pdf").empty());
  EXPECT_TRUE(Recognize({image}, L"eng", *folder_ / "french-eng.pdf").empty());
  const double withFrench = OcrTest::Accuracy(known, TextOf(*folder_ / "french-fra.pdf"));
  const double withEnglish = OcrTest::Accuracy(known, TextOf(*folder_ / "french-eng.pdf"));
  std::cout << "character accuracy on the French page: French " << withFrench << ", English " << withEnglish << "\n";
  EXPECT_GT(withFrench, withEnglish);
}

TEST_F(AbbyOcrOracleTest, ThePlacementPutsARecognisedWordOverTheImagesPlace) {
  const Pgm pgm = ReadPgm(Drawn("word"));
  ASSERT_GT(pgm.width, 0);
  // The drawing as an image XObject 180 x 60 units at (100, 500) on a page of its own.
  KeloTest::PdfBuilder pdf;
  pdf.AddObject(1, "<< /Type /Catalog /Pages 2 0 R >>");
  pdf.AddObject(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  pdf.AddObject(3,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /Resources << /XObject << /Im0 5 0 R >> >> "
                "/Contents 4 0 R >>");
  pdf.AddStream(4, "", "q 180 0 0 60 100 500 cm /Im0 Do Q");
  pdf.AddStream(5,
                "/Type /XObject /Subtype /Image /Width " + std::to_string(pgm.width) + " /Height " +
                    std::to_string(pgm.height) + " /BitsPerComponent 8 /ColorSpace /DeviceGray",
                pgm.pixels);
  pdf.AddXrefSection("/Size 6 /Root 1 0 R");
  const fs::path placedFile = *folder_ / "placed.pdf";
  std::ofstream(placedFile, std::ios::binary) << pdf.Bytes();
  auto document = OcrTest::Open(placedFile);
  Core::Page& page = OcrTest::LoadedPage(*document, 0);
  const auto uses = OcrTest::XObjectUses(page);
  ASSERT_EQ(uses.size(), 1u);
  const auto image = OCR::GetImageForRecognition(page, uses[0]);
  ASSERT_NE(image, nullptr);
  const Math::Matrix placement = OCR::GetImagePlacement(page, uses[0]);

  const fs::path output = *folder_ / "word-ocr.pdf";
  EXPECT_TRUE(Recognize({image}, L"eng", output).empty());
  // The tesseract program's own PDF of the same drawing, whose page is the drawing at 300 dpi.
  const auto cli = KeloTest::RunTool("tesseract", {(*folder_ / "word.pgm").string(), (*folder_ / "word-cli").string(),
                                                   "-l", "eng", "--dpi", "300", "pdf"});
  ASSERT_TRUE(cli.Succeeded()) << cli;
  const auto find = [](const fs::path& pdf) {
    const auto pages = KeloTest::PdftotextWords(pdf);
    for (const auto& word : pages.empty() ? std::vector<KeloTest::BoxWord>{} : pages[0]) {
      if (word.text == "KELO") return word;
    }
    return KeloTest::BoxWord{};
  };
  const KeloTest::BoxWord found = find(output), theirs = find(*folder_ / "word-cli.pdf"),
                          known = find(*folder_ / "word.pdf");
  ASSERT_EQ(found.text, "KELO");
  ASSERT_EQ(theirs.text, "KELO");
  ASSERT_EQ(known.text, "KELO");
  // The recognised page's height in points, for its y up.
  const auto info = KeloTest::RunTool("pdfinfo", {output.string()});
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info.output, m, std::regex(R"(Page size:\s+[\d.]+ x ([\d.]+) pts)"))) << info;
  const double height = std::stod(m[1]);
  const auto placed = [&](double x, double y) {
    Math::Point point(static_cast<float>(x), static_cast<float>(height - y));
    placement.TransformPoint(point);
    return point;
  };
  const Math::Point low = placed(found.xMin, found.yMax), high = placed(found.xMax, found.yMin);
  // The program's box, its 300 x 100 page laid onto the image's 180 x 60 at (100, 500).
  EXPECT_NEAR(low.x, 100 + theirs.xMin * 0.6, 1.0);
  EXPECT_NEAR(high.x, 100 + theirs.xMax * 0.6, 1.0);
  EXPECT_NEAR(low.y, 500 + (100 - theirs.yMax) * 0.6, 1.0);
  EXPECT_NEAR(high.y, 500 + (100 - theirs.yMin) * 0.6, 1.0);
  // And the word's centre over where reportlab drew it.
  const double cx = (low.x + high.x) / 2, cy = (low.y + high.y) / 2;
  EXPECT_GT(cx, 100 + known.xMin * 0.6);
  EXPECT_LT(cx, 100 + known.xMax * 0.6);
  EXPECT_GT(cy, 500 + (100 - known.yMax) * 0.6);
  EXPECT_LT(cy, 500 + (100 - known.yMin) * 0.6);
}

}  // namespace
}  // namespace abby_ocr_oracle_test

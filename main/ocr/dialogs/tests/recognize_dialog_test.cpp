// The recognition dialog's flows with a responder in place of its windows and an engine that
// records what it was asked: the image checks and their messages, the batch with its output
// names, an image file's title, the two phases of block selection and the factories.

#include "main/ocr/dialogs/abby_recognize_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/content/color/color_space_device_gray.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/images/core_image.h"
#include "core/content/images/raster_image.h"
#include "core/content/stream/parse_content_stream.h"
#include "core/objects/model/pdf_object_stream.h"
#include "core/objects/write/save_context.h"
#include "core/page/headers_footers/colontitle.h"
#include "core/page/headers_footers/core_colontitle_mng.h"
#include "main/ocr/dialogs/abby_recognize_base_controller.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/engine/manual_reset_event.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "main/ocr/tests/ocr_fixture.h"
#include "testing/scoped_env.h"
#include "testing/scratch_folder.h"

namespace recognize_dialog_test {
namespace {

namespace fs = std::filesystem;

const std::string kImagePage = "q 200 0 0 200 100 100 cm /Im0 Do Q";
const std::string kTextPage = "BT /F1 24 Tf 50 300 Td (Text only) Tj ET";

std::shared_ptr<Core::Image> GreyImage() {
  auto image = std::make_shared<Core::Image>(40, 40, 8, Core::ColorSpaceDeviceGray::Instance());
  std::fill_n(image->GetData(Core::Image::kWrite), image->GetDataSize(), std::uint8_t{200});
  image->SetResolution(300, 300);
  return image;
}

class DoneWatch : public ObserverGUI::Events::PropertyChangeListener<ObserverGUI::Future> {
 public:
  void OnPropertyChange(const ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>& event) override {
    if (event.property == ObserverGUI::Future::PropertyDone) done_.Set();
  }
  OCR::ManualResetEvent done_;
};

// The dialog's viewer: it keeps what it is shown, and the user's blocks.
class FakeViewer : public OCR::IOCRImageViewer, public OCR::IABBYOCRVisualDialog {
 public:
  void ShowPage(const std::shared_ptr<Core::Image>& image, const std::vector<Platform::OcrBlock>& blocks) override {
    image_ = image;
    blocks_ = blocks;
  }
  bool HasPage() const override { return image_ != nullptr; }
  std::vector<Platform::OcrBlock> GetBlocks() const override { return blocks_; }
  OCR::IOCRImageViewer* GetViewer() override { return this; }

  std::shared_ptr<Core::Image> image_;
  std::vector<Platform::OcrBlock> blocks_;
};

// What the flows showed and asked.
struct Responder {
  std::vector<std::wstring> messages;
  std::vector<std::wstring> errors;
  int answer = 1;
  int progressRuns = 0;
  int blockAnswer = 2;
  std::size_t blocksSeen = 0;
  std::vector<Platform::OcrBlock> keptBlocks;
  std::vector<fs::path> loaded;
  std::vector<std::pair<fs::path, std::wstring>> temporary;
  std::optional<OCR::RecognizeDialogUi::BatchChoice> batch;
  std::optional<fs::path> imageFile;

  OCR::RecognizeDialogUi Ui() {
    OCR::RecognizeDialogUi ui;
    ui.recognition.showText = [this](const std::wstring& text) { errors.push_back(text); };
    ui.recognition.newDocument = [] { return std::make_unique<KeloTest::OpenDocument>(Core::EngineServices()); };
    ui.recognition.loadDocument = [this](const fs::path& path) { loaded.push_back(path); };
    ui.recognition.openTemporary = [this](const fs::path& path, const std::wstring& title) {
      temporary.emplace_back(path, title);
    };
    ui.recognition.newDocumentName = [](const std::wstring& title, bool) { return title + L" 1"; };
    ui.showMessage = [this](const std::wstring& text, const OCR::RecognizeDialogUi::Buttons&, unsigned) {
      messages.push_back(text);
      return answer;
    };
    ui.runProgress = [this](OCR::ABBYRecognizeBaseController& controller, const std::function<void()>& start) {
      ++progressRuns;
      const bool wasDone = controller.IsDone();
      DoneWatch watch;
      controller.ObserverGUI::Future::AddListener(&watch);
      start();
      if (!wasDone) watch.done_.Wait();
      controller.ObserverGUI::Future::RemoveListener(&watch);
    };
    ui.selectBlocks = [this](const std::function<void(OCR::IABBYOCRVisualDialog&)>& exchange) {
      // As the dialog does: an exchange when it opens, and one more on Recognize only.
      FakeViewer viewer;
      exchange(viewer);
      blocksSeen = viewer.blocks_.size();
      if (blockAnswer == 1) {
        viewer.blocks_ = keptBlocks;
        exchange(viewer);
      }
      return blockAnswer;
    };
    ui.chooseBatch = [this] { return batch; };
    ui.chooseImageFile = [this] { return imageFile; };
    ui.openPdf = [](const fs::path& path) -> std::unique_ptr<Core::Document> { return OcrTest::Open(path); };
    ui.loadImage = [](const fs::path&) { return GreyImage(); };
    return ui;
  }
};

class RecognizeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OCR::ShutdownEngine();
    auto log = engine_;
    OCR::ABBYOCRImpl::SetEngineFactory([log] { return std::make_unique<OcrTest::FakeOcrEngine>(log); });
  }
  void TearDown() override {
    OCR::ShutdownEngine();
    OCR::ABBYOCRImpl::SetEngineFactory({});
  }

  // The PDF files in the program's temporary folder, which is inside the test's.
  std::vector<fs::path> TemporaryFiles() const {
    std::vector<fs::path> files;
    const fs::path folder = folder_ / "tmp" / ("kelo-pdf-5-" + std::to_string(::geteuid()));
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    return files;
  }

  std::shared_ptr<OcrTest::FakeEngineLog> engine_ = std::make_shared<OcrTest::FakeEngineLog>();
  KeloTest::ScratchFolder folder_;
  bool madeTemp_ = fs::create_directory(folder_ / "tmp");
  KeloTest::ScopedEnv tmpdir_{"TMPDIR", (folder_ / "tmp").string()};
  Responder responder_;
};

TEST_F(RecognizeDialogTest, ImageChecksAskOrRefuseBeforeAnythingRuns) {
  struct Case {
    const char* name;
    std::vector<std::string> pages;
    int answer;
    const wchar_t* text;
    bool ran;
  };
  const std::vector<Case> cases = {
      {"text only", {kTextPage, kTextPage}, 1, L"This document contains no image(s), OCR cannot be applied.", false},
      {"scanned, Cancel", {kImagePage}, 2, L"The OCR plugin is ready to recognize the document.", false},
      {"scanned, Continue", {kImagePage}, 1, L"The OCR plugin is ready to recognize the document.", true},
      {"text and images", {kImagePage + " " + kTextPage}, 1, L"This document contains Text and Images.", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Responder responder;
    responder.answer = c.answer;
    auto document = OcrTest::Open(OcrTest::WritePages(folder_.Path() / "check.pdf", c.pages));
    auto dialog = OCR::CreateRecognizeDialogAllPage(nullptr, responder.Ui());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Recognize(document.get()), c.ran);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].rfind(c.text, 0), 0u) << responder.messages[0];
    EXPECT_EQ(responder.progressRuns, c.ran ? 1 : 0);
    // A run opens its temporary result as a new document; a refused one leaves no file.
    EXPECT_EQ(responder.temporary.size(), c.ran ? 1u : 0u);
    std::vector<fs::path> opened;
    for (const auto& [path, title] : responder.temporary) opened.push_back(path);
    EXPECT_EQ(TemporaryFiles(), opened);
    for (const fs::path& path : opened) fs::remove(path);
  }
}

TEST_F(RecognizeDialogTest, ABatchNamesItsResultsAndPassesOverAFileWithoutImages) {
  const fs::path a = OcrTest::WritePages(folder_.Path() / "A.pdf", {kImagePage});
  const fs::path report = OcrTest::WritePages(folder_.Path() / "Report.pdf", {kTextPage});
  const fs::path c = OcrTest::WritePages(folder_.Path() / "C.pdf", {kImagePage, kTextPage});
  responder_.batch = OCR::RecognizeDialogUi::BatchChoice{{a, report, c}, 2, {}, true};
  OCR::CreateRecognizeBatchDialog(nullptr, responder_.Ui())->Recognize();
  ASSERT_EQ(responder_.messages.size(), 1u);
  EXPECT_NE(responder_.messages[0].find(L"Report.pdf"), std::wstring::npos);
  EXPECT_EQ(responder_.loaded,
            (std::vector<fs::path>{folder_.Path() / "Recognize A.pdf", folder_.Path() / "Recognize C.pdf"}));
  EXPECT_FALSE(fs::exists(folder_.Path() / "Recognize Report.pdf"));
  EXPECT_EQ(OcrTest::Open(folder_.Path() / "Recognize C.pdf")->GetPageCount(), 2);
  // Output mode 1 puts the result into the folder under the file's own name.
  const fs::path out = folder_.Path() / "out";
  fs::create_directory(out);
  responder_.loaded.clear();
  responder_.batch = OCR::RecognizeDialogUi::BatchChoice{{a}, 1, out, false};
  OCR::CreateRecognizeBatchDialog(nullptr, responder_.Ui())->Recognize();
  EXPECT_TRUE(fs::exists(out / "A.pdf"));
  EXPECT_TRUE(responder_.loaded.empty());
}

TEST_F(RecognizeDialogTest, AnImageFileGivesADocumentTitledByItsName) {
  responder_.imageFile = folder_.Path() / "scan01.png";
  OCR::CreateRecognizeImageFileDialog(nullptr, responder_.Ui())->Recognize();
  ASSERT_EQ(responder_.temporary.size(), 1u);
  EXPECT_EQ(responder_.temporary[0].second, L"scan01");
  EXPECT_EQ(responder_.temporary[0].first.extension(), ".pdf");
}

TEST_F(RecognizeDialogTest, BlockSelectionCancelStillRunsTheSecondPhaseAndOpensNothing) {
  const std::vector<Platform::OcrBlock> kept = {{Platform::OcrBlock::Kind::kText, 5, 6, 20, 30},
                                                {Platform::OcrBlock::Kind::kImage, 21, 0, 40, 10}};
  for (const int answer : {2, 1}) {
    SCOPED_TRACE(answer == 1 ? "Recognize" : "Cancel");
    engine_->imageRegions.clear();
    Responder responder;
    responder.blockAnswer = answer;
    responder.keptBlocks = kept;
    OCR::CreateRecognizeDialogWithBlockSelection(nullptr, responder.Ui())->Recognize(GreyImage());
    EXPECT_EQ(responder.progressRuns, 2);
    // The held page's layout reached the dialog.
    EXPECT_EQ(responder.blocksSeen, 1u);
    EXPECT_EQ(responder.temporary.size(), answer == 1 ? 1u : 0u);
    // Cancelled, the flow's temporary file is gone; recognised, it is the document's.
    EXPECT_EQ(TemporaryFiles().size(), responder.temporary.size());
    for (const auto& [path, title] : responder.temporary) fs::remove(path);
    EXPECT_TRUE(responder.errors.empty());
    // The first pass reads the whole image; Recognize reads it again in the kept blocks only.
    ASSERT_EQ(engine_->imageRegions.size(), answer == 1 ? 2u : 1u);
    EXPECT_TRUE(engine_->imageRegions[0].empty());
    if (answer == 1) {
      ASSERT_EQ(engine_->imageRegions[1].size(), 2u);
      EXPECT_EQ(engine_->imageRegions[1][0].left, 5);
      EXPECT_EQ(engine_->imageRegions[1][0].bottom, 30);
      EXPECT_EQ(engine_->imageRegions[1][1].kind, Platform::OcrBlock::Kind::kImage);
    }
  }
}

TEST_F(RecognizeDialogTest, AFailedLayoutShowsThePageWithoutBlocksAndTheUsersBlockIsStillRead) {
  engine_->layoutFails = true;
  Responder responder;
  responder.blockAnswer = 1;
  responder.keptBlocks = {{Platform::OcrBlock::Kind::kText, 1, 2, 30, 20}};
  OCR::CreateRecognizeDialogWithBlockSelection(nullptr, responder.Ui())->Recognize(GreyImage());
  EXPECT_EQ(responder.blocksSeen, 0u);
  EXPECT_EQ(responder.temporary.size(), 1u);
  ASSERT_EQ(engine_->imageRegions.size(), 2u);
  ASSERT_EQ(engine_->imageRegions[1].size(), 1u);
  EXPECT_EQ(engine_->imageRegions[1][0].right, 30);
}

TEST_F(RecognizeDialogTest, ARangeRecognisesTheChosenPagesAndTheFactoriesNeedTheEngine) {
  auto document = OcrTest::Open(OcrTest::WritePages(folder_.Path() / "range.pdf", {kTextPage, kImagePage, kTextPage}));
  OCR::RecognizeDialogUi ui = responder_.Ui();
  int offered = -1;
  ui.choosePages = [&offered](int count, int current) -> std::optional<std::vector<int>> {
    offered = current;
    EXPECT_EQ(count, 3);
    return std::vector<int>{1};
  };
  auto dialog = OCR::CreateRecognizeDialogWithPageRangeSelection(nullptr, ui);
  dialog->SetCurrentPage(2);
  dialog->Recognize(document.get());
  EXPECT_EQ(offered, 2);
  ASSERT_EQ(responder_.temporary.size(), 1u);
  EXPECT_EQ(OcrTest::Open(responder_.temporary[0].first)->GetPageCount(), 1);

  OCR::ShutdownEngine();
  engine_->libraryMissing = true;
  EXPECT_EQ(OCR::CreateRecognizeDialog(nullptr, responder_.Ui()), nullptr);
  EXPECT_EQ(OCR::CreateRecognizeBatchDialog(nullptr, responder_.Ui()), nullptr);
}

TEST_F(RecognizeDialogTest, AnEngineMessageOnEachPageLeavesItsImagesAndTheRunGoesOn) {
  auto document = OcrTest::Open(OcrTest::WritePages(folder_.Path() / "two-scans.pdf", {kImagePage, kImagePage}));
  auto dialog = OCR::CreateRecognizeDialogAllPage(nullptr, responder_.Ui());
  ASSERT_NE(dialog, nullptr);
  // The language data goes after the factory saw the engine: every run ends in a message.
  engine_->languages = {};
  EXPECT_TRUE(dialog->Recognize(document.get()));
  // Each page's run ends in the engine's message; the copy is still saved whole and opened.
  // Once for each run: the callbacks of the first run do not hear the second.
  EXPECT_EQ(responder_.errors.size(), 2u);
  for (const std::wstring& error : responder_.errors) EXPECT_NE(error.find(L"language"), std::wstring::npos);
  ASSERT_EQ(responder_.temporary.size(), 1u);
  auto output = OcrTest::Open(responder_.temporary[0].first);
  ASSERT_EQ(output->GetPageCount(), 2);
  EXPECT_EQ(OcrTest::XObjectUses(OcrTest::LoadedPage(*output, 1)).size(), 1u);
}

TEST_F(RecognizeDialogTest, AHeaderImageOnEveryPageIsRecognisedOnce) {
  // Three pages of text with a header image on each, as a save stores a header.
  const fs::path plain = OcrTest::WritePages(folder_.Path() / "plain.pdf", {kTextPage, kTextPage, kTextPage});
  const fs::path source = folder_.Path() / "header.pdf";
  {
    auto document = OcrTest::Open(plain);
    Core::CoreColontitleMng* manager = Core::CoreColontitleMng::Of(*document);
    ASSERT_NE(manager, nullptr);
    auto item = manager->CreateItem(Core::AllPages);
    Core::Page& page = OcrTest::LoadedPage(*document, 0);
    Core::PageElementSequence parsed;
    Core::ParseContentStream(parsed, Core::PDFObjectStream("q 100 0 0 40 50 350 cm /Im0 Do Q"), page.GetRepository());
    auto* image = dynamic_cast<Core::RasterImage*>(parsed.GetChild(0));
    ASSERT_NE(image, nullptr);
    item->InsertImage(parsed.Remove(image));
    manager->AppendItems({item});
    // Pages that are written anew carry the item.
    for (int i = 0; i < 3; ++i) OcrTest::LoadedPage(*document, i).SetModified(true);
    Core::SaveContext context;
    ASSERT_EQ(document->SaveTo(source, false, context), Core::Document::kSaved);
  }
  auto document = OcrTest::Open(source);
  OcrTest::LoadedPage(*document, 0);
  ASSERT_FALSE(Core::CoreColontitleMng::Of(*document)->GetItems().empty());
  auto dialog = OCR::CreateRecognizeDialogAllPage(nullptr, responder_.Ui());
  EXPECT_TRUE(dialog->Recognize(document.get()));
  // One engine run, on the first page; the pages after it have nothing left to recognise.
  EXPECT_EQ(engine_->documents.load(), 1);
  ASSERT_EQ(responder_.temporary.size(), 1u);
  EXPECT_EQ(OcrTest::Open(responder_.temporary[0].first)->GetPageCount(), 3);
}

}  // namespace
}  // namespace recognize_dialog_test

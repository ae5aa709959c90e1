// The adapter's run as its callers see it: the states in order, the messages, the file, the stop
// and the wait, over an engine that records what it was asked.

#include "main/ocr/engine/abby_ocr.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/content/color/color_space_device_gray.h"
#include "core/content/images/core_image.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "testing/scratch_folder.h"

namespace abby_ocr_test {
namespace {

std::shared_ptr<Core::Image> GreyImage(int width, int height) {
  auto image = std::make_shared<Core::Image>(width, height, 8, Core::ColorSpaceDeviceGray::Instance());
  std::fill_n(image->GetData(Core::Image::kWrite), image->GetDataSize(), std::uint8_t{200});
  image->SetResolution(300, 300);
  return image;
}

// What one run reported.
struct RunLog {
  std::mutex mutex;
  std::string states;
  std::vector<std::wstring> messages;
  std::vector<unsigned> progress;

  void AddState(int state) {
    std::lock_guard lock(mutex);
    states += (states.empty() ? "" : " ") + std::to_string(state);
  }
};

class AbbyOcrTest : public ::testing::Test {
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

  // One run through the facade; `stopAt` is the state whose report answers true.
  std::shared_ptr<RunLog> Run(const std::vector<std::shared_ptr<Core::Image>>& images, int stopAt = -1,
                              const std::wstring& language = L"eng", bool stopOnProgress = false) {
    auto log = std::make_shared<RunLog>();
    OCR::RecognitionParameters parameters;
    parameters.productName = L"Kelo PDF 5";
    parameters.language = language;
    auto ocr = std::make_shared<OCR::ABBYOCR>(nullptr, parameters);
    // Each run connects its own callbacks, tracked to its log: those of runs whose logs are gone
    // are disconnected.
    RunLog* raw = log.get();
    OCR::ABBYOCR::StateSignal::slot_type state([raw, stopAt](OCR::ABBYOCR::State s) {
      raw->AddState(s);
      return s == stopAt;
    });
    state.track_foreign(log);
    OCR::ABBYOCR* facade = ocr.get();
    OCR::ABBYOCR::ProgressSignal::slot_type progress([raw, stopOnProgress, facade](unsigned percent) {
      {
        std::lock_guard lock(raw->mutex);
        raw->progress.push_back(percent);
      }
      if (stopOnProgress) facade->Stop();
    });
    progress.track_foreign(log);
    progress.track_foreign(ocr);
    OCR::ABBYOCR::MessageSignal::slot_type message([raw](const std::wstring& text) {
      std::lock_guard lock(raw->mutex);
      raw->messages.push_back(text);
    });
    message.track_foreign(log);
    ocr->SetCallbacks(state, progress, message);
    std::filesystem::remove(Output());
    ocr->Recognize(Output(), images);
    ocr->WaitForEngine();
    return log;
  }

  std::filesystem::path Output() const { return folder_ / "out.pdf"; }

  KeloTest::ScratchFolder folder_;
  std::shared_ptr<OcrTest::FakeEngineLog> engine_ = std::make_shared<OcrTest::FakeEngineLog>();
};

TEST_F(AbbyOcrTest, RunsReportTheirStatesInOrderAndEndWithFinished) {
  const auto image = GreyImage(40, 30);
  const struct {
    const char* what;
    std::vector<std::shared_ptr<Core::Image>> images;
    int stopAt;
    std::wstring language;
    bool libraryMissing;
    const char* states;
    const wchar_t* message;
    bool file;
  } cases[] = {
      {"two images", {image, GreyImage(50, 20)}, -1, L"eng", false, "0 0 0 0 1 1 1 2 3 4 4 5 5 6 8", nullptr, true},
      {"an empty image is skipped, its state still reported",
       {nullptr, image},
       -1,
       L"",
       false,
       "0 0 0 0 1 1 1 2 3 4 4 5 5 6 8",
       nullptr,
       true},
      {"an empty list is tried to the end, and nothing is written",
       {},
       -1,
       L"eng",
       false,
       "0 0 0 0 1 2 3 4 4 5 5 6 8",
       L"OCR Engine: there is no recognized page to export",
       false},
      {"stop at state 1: the images are added, no recognition",
       {image, image},
       1,
       L"eng",
       false,
       "0 0 0 0 1 1 1 8",
       nullptr,
       false},
      {"stop at state 3", {image}, 3, L"eng", false, "0 0 0 0 1 1 2 3 8", nullptr, false},
      {"language data missing: told apart from the engine",
       {image},
       -1,
       L"deu",
       false,
       "0 0 0 0 1 8",
       L"OCR language data not installed: deu",
       false},
      {"no engine", {image}, -1, L"eng", true, "0 0 8", L"OCR Engine load error", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts with an adapter that has not loaded its engine.
    OCR::ShutdownEngine();
    engine_->libraryMissing = c.libraryMissing;
    const auto log = Run(c.images, c.stopAt, c.language);
    EXPECT_EQ(log->states, c.states);
    if (c.message) {
      EXPECT_EQ(log->messages, std::vector<std::wstring>{c.message});
    } else {
      EXPECT_TRUE(log->messages.empty());
    }
    EXPECT_EQ(std::filesystem::exists(Output()), c.file);
  }
}

TEST_F(AbbyOcrTest, ASecondRunLoadsNothingAndANewAdapterLoadsAgain) {
  const auto image = GreyImage(40, 30);
  EXPECT_EQ(Run({image})->states, "0 0 0 0 1 1 2 3 4 4 5 5 6 8");
  EXPECT_EQ(Run({image, image})->states, "0 0 1 1 1 2 3 4 4 5 5 6 8");
  EXPECT_EQ(engine_->loads, 1);
  EXPECT_EQ(engine_->imageWidths, (std::vector<int>{40, 40}));

  // A failed load is tried again by the next run.
  OCR::ShutdownEngine();
  engine_->libraryMissing = true;
  EXPECT_EQ(Run({image})->states, "0 0 8");
  engine_->libraryMissing = false;
  EXPECT_EQ(Run({image})->states, "0 0 0 0 1 1 2 3 4 4 5 5 6 8");
  EXPECT_EQ(engine_->loads, 3);
  EXPECT_TRUE(std::filesystem::exists(Output()));
}

TEST_F(AbbyOcrTest, AStopAskedDuringRecognitionReachesTheEngineAtTheNextLine) {
  {
    // 100 lines of text; the first progress report asks to stop.
    const auto log = Run({GreyImage(40, 1000)}, -1, L"eng", true);
    EXPECT_EQ(log->states, "0 0 0 0 1 1 2 8");
    EXPECT_EQ(engine_->lines, 1);
    EXPECT_EQ(log->progress, std::vector<unsigned>{1});
    EXPECT_FALSE(std::filesystem::exists(Output()));
  }
  // The next run starts afresh: the facade clears the stop.
  EXPECT_EQ(Run({GreyImage(40, 20)})->states, "0 0 1 1 2 3 4 4 5 5 6 8");
}

TEST_F(AbbyOcrTest, AStoppedDocumentStaysCurrentForTheBlockViewer) {
  Run({GreyImage(40, 30)}, 1);
  const auto blocks = OCR::ABBYOCRImpl::Instance().GetCurrentPageBlocks();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].right, 40);
  // An export forgets the document.
  Run({GreyImage(40, 30)});
  EXPECT_TRUE(OCR::ABBYOCRImpl::Instance().GetCurrentPageBlocks().empty());
}

TEST_F(AbbyOcrTest, WaitForEngineBeforeARunWaitsUntilARunHasEnded) {
  std::mutex mutex;
  std::condition_variable changed;
  bool waiting = false;
  std::string order;
  std::thread waiter([&] {
    OCR::ABBYOCR ocr(nullptr, {});
    {
      std::lock_guard lock(mutex);
      waiting = true;
    }
    changed.notify_all();
    ocr.WaitForEngine();
    std::lock_guard lock(mutex);
    order += "waited ";
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return waiting; });
  }
  OCR::RecognitionParameters parameters;
  OCR::ABBYOCR ocr(nullptr, parameters);
  ocr.SetCallbacks(
      [&](OCR::ABBYOCR::State state) {
        if (state == OCR::ABBYOCR::Finished) {
          std::lock_guard lock(mutex);
          order += "finished ";
        }
        return false;
      },
      [](unsigned) {}, [](const std::wstring&) {});
  ocr.Recognize(Output(), {GreyImage(40, 30)});
  waiter.join();
  EXPECT_EQ(order, "finished waited ");
}

TEST_F(AbbyOcrTest, LanguageNamesAreTheEnginesCodesOfInstalledLanguages) {
  EXPECT_EQ(OCR::GetEngineLanguageName(L"French"), L"fra");
  EXPECT_EQ(OCR::GetEngineLanguageName(L"English"), L"eng");
  // Listed but not installed, not listed, not as listed.
  EXPECT_EQ(OCR::GetEngineLanguageName(L"German"), L"");
  EXPECT_EQ(OCR::GetEngineLanguageName(L"Klingon"), L"");
  EXPECT_EQ(OCR::GetEngineLanguageName(L"french"), L"");
  OCR::ShutdownEngine();
  engine_->libraryMissing = true;
  EXPECT_EQ(OCR::GetEngineLanguageName(L"French"), L"");
  EXPECT_FALSE(OCR::ABBYOCRImpl::IsEngineInstalled());
}

}  // namespace
}  // namespace abby_ocr_test

// The recognition controllers over an engine that records what it was asked: the output-path
// choices, the run of the image controller (its end, its pause and a cancel there, the engine's
// messages) and the progress record the page loop keeps.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "core/content/color/color_space_device_gray.h"
#include "core/content/images/core_image.h"
#include "main/ocr/dialogs/abby_recognize_dialog_controller.h"
#include "main/ocr/dialogs/choose_output_path.h"
#include "main/ocr/dialogs/recognition_progress.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "main/ocr/tests/fake_ocr_engine.h"
#include "platform/wide_path.h"
#include "testing/scratch_folder.h"

namespace recognize_controllers_test {
namespace {

namespace fs = std::filesystem;

// What the controllers asked of the program.
struct UiLog {
  std::vector<std::wstring> messages;
  std::vector<fs::path> suggestions;
  std::vector<fs::path> answers;  // the save dialog's answers in turn; an empty path is Cancel
  std::vector<std::wstring> questions;
  int answer = 7;
  std::map<std::wstring, int> counters;
  std::vector<fs::path> loaded;
  std::vector<std::pair<fs::path, std::wstring>> temporary;

  OCR::RecognitionUi Ui() {
    OCR::RecognitionUi ui;
    ui.showText = [this](const std::wstring& text) { messages.push_back(text); };
    ui.savePdf = [this](const fs::path& suggestion) -> std::optional<fs::path> {
      suggestions.push_back(suggestion);
      if (answers.empty()) return std::nullopt;
      fs::path answer = answers.front();
      answers.erase(answers.begin());
      if (answer.empty()) return std::nullopt;
      return answer;
    };
    ui.askYesNo = [this](const std::wstring& text) {
      questions.push_back(text);
      return answer;
    };
    ui.newDocumentName = [this](const std::wstring& title, bool useUp) {
      const int next = counters[title] + 1;
      if (useUp) counters[title] = next;
      return title + L" " + std::to_wstring(next);
    };
    ui.loadDocument = [this](const fs::path& path) { loaded.push_back(path); };
    ui.openTemporary = [this](const fs::path& path, const std::wstring& title) { temporary.emplace_back(path, title); };
    return ui;
  }
};

TEST(ChooseOutputPathTest, AcceptsAsksOrRefusesTheTarget) {
  KeloTest::ScratchFolder folder;
  const fs::path existing = folder.Path() / "existing.pdf";
  std::ofstream(existing) << "%PDF-1.4\n";
  // A folder cannot be opened for writing, whoever runs the test: it stands for a locked file.
  const fs::path locked = folder.Path() / "locked.pdf";
  fs::create_directory(locked);
  const fs::path chosen = folder.Path() / "chosen.pdf";

  struct Case {
    const char* name;
    std::wstring target;
    std::vector<fs::path> answers;
    int lockedAnswer;
    bool accepted;
    std::wstring result;
    std::vector<fs::path> suggestions;
    std::size_t questions;
  };
  const std::vector<Case> cases = {
      {"a free path, no dialog",
       Platform::FromPath(folder.Path() / "free.pdf"),
       {},
       7,
       true,
       Platform::FromPath(folder.Path() / "free.pdf"),
       {},
       0},
      {"an existing file asks with its path",
       Platform::FromPath(existing),
       {existing},
       7,
       true,
       Platform::FromPath(existing),
       {existing},
       0},
      {"Cancel refuses",
       Platform::FromPath(existing),
       {fs::path()},
       7,
       false,
       Platform::FromPath(existing),
       {existing},
       0},
      {"an empty path suggests the numbered title",
       L"",
       {chosen},
       7,
       true,
       Platform::FromPath(chosen),
       {"Recognized Document 1.pdf"},
       0},
      {"a locked file, No refuses",
       Platform::FromPath(existing),
       {locked},
       7,
       false,
       Platform::FromPath(existing),
       {existing},
       1},
      {"a locked file, Yes and Cancel refuses",
       Platform::FromPath(existing),
       {locked, fs::path()},
       6,
       false,
       Platform::FromPath(existing),
       {existing, locked},
       1},
      {"a locked file, Yes and another file",
       Platform::FromPath(existing),
       {locked, chosen},
       6,
       true,
       Platform::FromPath(chosen),
       {existing, locked},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiLog log;
    log.answers = c.answers;
    log.answer = c.lockedAnswer;
    std::wstring target = c.target;
    EXPECT_EQ(OCR::ChooseOutputPath(target, log.Ui()), c.accepted);
    EXPECT_EQ(target, c.result);
    EXPECT_EQ(log.suggestions, c.suggestions);
    EXPECT_EQ(log.questions.size(), c.questions);
  }
}

TEST(ChooseOutputPathTest, TheFirstSuggestionUsesTheTitlesNumberTwice) {
  KeloTest::ScratchFolder folder;
  UiLog log;
  log.answers = {folder.Path() / "first.pdf"};
  std::wstring target;
  ASSERT_TRUE(OCR::ChooseOutputPath(target, log.Ui()));
  EXPECT_EQ(log.Ui().newDocumentName(L"Recognized Document", false), L"Recognized Document 3");
}

std::shared_ptr<Core::Image> GreyImage(int width, int height) {
  auto image = std::make_shared<Core::Image>(width, height, 8, Core::ColorSpaceDeviceGray::Instance());
  std::fill_n(image->GetData(Core::Image::kWrite), image->GetDataSize(), std::uint8_t{200});
  image->SetResolution(300, 300);
  return image;
}

class RecognizeDialogControllerTest : public ::testing::Test {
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

  OCR::RecognizeSettings Settings(bool manualBlocks = false) const {
    OCR::RecognizeSettings settings;
    settings.targetPath = Platform::FromPath(folder_.Path() / "out.pdf");
    settings.manualBlocks = manualBlocks;
    return settings;
  }

  std::shared_ptr<OcrTest::FakeEngineLog> engine_ = std::make_shared<OcrTest::FakeEngineLog>();
  KeloTest::ScratchFolder folder_;
  UiLog ui_;
};

// Waits for the future's done event.
class DoneWatch : public ObserverGUI::Events::PropertyChangeListener<ObserverGUI::Future> {
 public:
  void OnPropertyChange(const ObserverGUI::Events::PropertyChangeEvent<ObserverGUI::Future>& event) override {
    if (event.property != ObserverGUI::Future::PropertyDone) return;
    done_.Set();
  }
  void Wait() { done_.Wait(); }

 private:
  OCR::ManualResetEvent done_;
};

TEST_F(RecognizeDialogControllerTest, AFinishedRunOpensTheFileOrATemporaryDocument) {
  for (const bool asFile : {true, false}) {
    SCOPED_TRACE(asFile ? "as the file" : "as a temporary document");
    OCR::RecognizeSettings settings = Settings();
    settings.openAsFile = asFile;
    UiLog ui;
    {
      OCR::ABBYRecognizeDialogController controller(settings, true, ui.Ui());
      DoneWatch done;
      controller.ObserverGUI::Future::AddListener(&done);
      controller.RunSingleImage(GreyImage(40, 40));
      done.Wait();
      controller.ObserverGUI::Future::RemoveListener(&done);
      EXPECT_TRUE(controller.IsDone());
      EXPECT_FALSE(controller.IsCancelled());
      controller.OpenResult();
    }
    EXPECT_TRUE(fs::exists(Platform::ToPath(settings.targetPath)));
    if (asFile) {
      EXPECT_EQ(ui.loaded, std::vector<fs::path>{Platform::ToPath(settings.targetPath)});
      EXPECT_TRUE(ui.temporary.empty());
    } else {
      ASSERT_EQ(ui.temporary.size(), 1u);
      EXPECT_EQ(ui.temporary[0].second, L"Recognized Document 1");
    }
    EXPECT_TRUE(ui.messages.empty());
  }
}

TEST_F(RecognizeDialogControllerTest, ACancelDuringThePauseReleasesTheEngineAndOpensNothing) {
  OCR::ABBYRecognizeDialogController controller(Settings(true), true, ui_.Ui());
  DoneWatch paused;
  controller.ObserverGUI::Future::AddListener(&paused);
  controller.RunSingleImage(GreyImage(40, 40));
  // Done at the pause: the progress window closes while the engine's worker waits.
  paused.Wait();
  controller.ObserverGUI::Future::RemoveListener(&paused);
  EXPECT_TRUE(controller.IsDone());
  EXPECT_TRUE(controller.Cancel());
  OCR::ABBYOCRImpl::Instance().WaitForDone();
  EXPECT_TRUE(controller.IsCancelled());
  controller.OpenResult();
  EXPECT_TRUE(ui_.loaded.empty());
  // Stopped after the pause: nothing was exported.
  EXPECT_FALSE(fs::exists(Platform::ToPath(Settings().targetPath)));
}

TEST_F(RecognizeDialogControllerTest, AResumedPauseExportsAndOpens) {
  OCR::ABBYRecognizeDialogController controller(Settings(true), true, ui_.Ui());
  DoneWatch paused;
  controller.ObserverGUI::Future::AddListener(&paused);
  controller.RunSingleImage(GreyImage(40, 40));
  paused.Wait();
  controller.ObserverGUI::Future::RemoveListener(&paused);
  controller.Resume();
  OCR::ABBYOCRImpl::Instance().WaitForDone();
  controller.OpenResult();
  EXPECT_EQ(ui_.loaded.size(), 1u);
  EXPECT_TRUE(fs::exists(Platform::ToPath(Settings().targetPath)));
}

TEST_F(RecognizeDialogControllerTest, AnEngineMessageIsShownAndNothingOpens) {
  engine_->languages = {};
  OCR::ABBYRecognizeDialogController controller(Settings(), true, ui_.Ui());
  DoneWatch done;
  controller.ObserverGUI::Future::AddListener(&done);
  controller.RunSingleImage(GreyImage(40, 40));
  done.Wait();
  controller.ObserverGUI::Future::RemoveListener(&done);
  OCR::ABBYOCRImpl::Instance().WaitForDone();
  ASSERT_EQ(ui_.messages.size(), 1u);
  EXPECT_NE(ui_.messages[0].find(L"language"), std::wstring::npos);
  EXPECT_TRUE(controller.IsCancelled());
  controller.OpenResult();
  EXPECT_TRUE(ui_.loaded.empty());
}

TEST_F(RecognizeDialogControllerTest, StateTextsAndRefusedCancel) {
  // State 7 is never reported by the engine, yet it has its text (a blank without tables).
  EXPECT_EQ(OCR::ABBYRecognizeDialogController::StateTextId(7), 5313);
  EXPECT_EQ(OCR::ABBYRecognizeDialogController::StateTextId(3), 0);
  EXPECT_EQ(OCR::ABBYRecognizeDialogController::StateTextId(8), 0);
  OCR::ABBYRecognizeDialogController controller(Settings(), false, ui_.Ui());
  EXPECT_EQ(controller.GetText(), L"");
  EXPECT_FALSE(controller.OnState(static_cast<OCR::ABBYOCR::State>(7)));
  EXPECT_EQ(controller.GetText().back(), L' ');
  // Without the right to cancel, Cancel is refused and nothing reads as cancelled.
  EXPECT_FALSE(controller.Cancel());
  EXPECT_FALSE(controller.IsCancelled());
  controller.OnProgress(42);
  EXPECT_EQ(controller.GetProgress(), 42);
}

TEST(RecognitionProgressTest, PercentFollowsPagesImagesAndEngineStates) {
  OCR::RecognitionProgress progress;
  progress.SetPageCount(4);
  progress.SetImageCount(2);
  EXPECT_EQ(progress.GetPercent(), 0);
  progress.SetState(2);
  // (0 + 0 + (0 + 2/7) / 2) / 4
  EXPECT_EQ(progress.GetPercent(), 3);
  progress.SetEngineProgress(70);
  progress.SetEngineProgress(30);
  // The engine's fraction never goes back: (0.7/7 + 2/7) / 2 / 4.
  EXPECT_EQ(progress.GetPercent(), static_cast<int>(100.0 * ((0.7 / 7 + 2.0 / 7) / 2) / 4));
  progress.SetState(7);
  EXPECT_EQ(progress.GetPercent(), static_cast<int>(100.0 * ((0.7 / 7 + 2.0 / 7) / 2) / 4));
  progress.SetState(8);
  EXPECT_EQ(progress.GetPercent(), static_cast<int>(100.0 * (0.5 / 4)));
  progress.MarkFinished();
  EXPECT_TRUE(progress.IsFinishedOk());
  progress.WaitForWake();
  progress.NextImage();
  EXPECT_FALSE(progress.IsFinishedOk());
  EXPECT_EQ(progress.GetPercent(), static_cast<int>(100.0 * (0.5 / 4)));
  progress.NextPage();
  EXPECT_EQ(progress.GetPercent(), 25);
  progress.SetPageName(L"ii");
  EXPECT_EQ(progress.GetText(), L"\"ii\" (Page 2  of  4) ");
  // Counts of 0 count as 1.
  progress.SetPageCount(0);
  progress.SetImageCount(0);
  progress.SetState(8);
  EXPECT_EQ(progress.GetPercent(), 100);
}

}  // namespace
}  // namespace recognize_controllers_test

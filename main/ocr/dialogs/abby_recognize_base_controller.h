#pragma once
// The job of one recognition run started from an OCR dialog: the progress model and the future
// the progress window observes, the preparation of every engine run with its three callbacks,
// cancelling, and opening the result once the window has closed. The callbacks run on the
// engine's worker thread; they reach the controller only while it lives.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "common/observer/future.h"
#include "common/observer/progress_model.h"
#include "main/ocr/dialogs/recognition_ui.h"
#include "main/ocr/dialogs/recognize_settings.h"
#include "main/ocr/engine/abby_ocr.h"

namespace OCR {

class ABBYRecognizeBaseController : public ObserverGUI::ProgressModel, public ObserverGUI::Future {
 public:
  ABBYRecognizeBaseController(const RecognizeSettings& settings, bool cancellable, RecognitionUi ui);
  ~ABBYRecognizeBaseController() override;
  ABBYRecognizeBaseController(const ABBYRecognizeBaseController&) = delete;
  ABBYRecognizeBaseController& operator=(const ABBYRecognizeBaseController&) = delete;

  virtual void Resume() = 0;
  virtual void DoCancel() = 0;
  virtual bool IsCanceled() const = 0;
  // Engine callbacks: a true answer stops the run.
  virtual bool OnState(ABBYOCR::State state) = 0;
  virtual void OnProgress(unsigned percent) = 0;
  virtual void OnMessage(const std::wstring& text) = 0;

  bool IsDone() const override { return done_; }
  bool IsCancellable() const override { return cancellable_; }
  bool Cancel() override;
  bool IsCancelled() const override { return cancellable_ && IsCanceled(); }

  // Opens the result when asked to and the run succeeded.
  void OpenResult();
  bool IsRunning() const { return running_; }
  const std::wstring& GetTargetPath() const { return targetPath_; }

 protected:
  // A new facade with the run's parameters and this controller's callbacks.
  void PrepareRecognition();
  void SetDone();
  void SetRunning(bool running) { running_ = running; }
  void FireChange();
  // Only from the thread that prepared the run.
  ABBYOCR* Facade() { return ocr_.get(); }
  // Waits until the engine's run, if one was started, has ended.
  void WaitForEngine();
  const RecognitionUi& Ui() const { return ui_; }
  bool ManualBlocks() const { return manualBlocks_; }

 private:
  Platform::Ui::Window* parentWindow_;
  std::atomic<bool> done_{false};
  std::atomic<bool> running_{false};
  bool openResult_;
  bool manualBlocks_;
  std::wstring documentTitle_;
  bool openAsFile_;
  std::wstring targetPath_;
  // Asked on the GUI thread when the controller is made: runs start on the page loop's thread.
  std::wstring language_;
  std::unique_ptr<ABBYOCR> ocr_;
  std::mutex ocrMutex_;
  bool cancellable_;
  RecognitionUi ui_;
  // The callbacks of the current run track it: they end with the run's successor or the
  // controller.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  bool started_ = false;
};

// The recognition parameters of the current interface: caption, product, user and languages;
// the recognition language is `language` (the interface language's name when empty).
RecognitionParameters MakeRecognitionParameters(const std::wstring& language = {});

}  // namespace OCR

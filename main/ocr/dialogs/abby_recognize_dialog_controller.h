#pragma once
// Recognises a list of images into one new PDF that the engine writes at the output path. With
// manual blocks the run holds once the pages are recognised: the controller is then done (the
// progress window closes) and the engine's worker waits until Resume or a cancel.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "main/ocr/dialogs/abby_recognize_base_controller.h"
#include "main/ocr/engine/manual_reset_event.h"

namespace OCR {

class ABBYRecognizeDialogController : public ABBYRecognizeBaseController {
 public:
  ABBYRecognizeDialogController(const RecognizeSettings& settings, bool cancellable, RecognitionUi ui);
  // Releases a held run and waits for the engine, so that no callback outlives the controller.
  ~ABBYRecognizeDialogController() override;

  // Starts the run and returns; its end arrives as the Finished state.
  void Run(const std::vector<std::shared_ptr<Core::Image>>& images);
  void RunSingleImage(const std::shared_ptr<Core::Image>& image);
  // Waits until the engine's run has ended (at once when none was started).
  void WaitForRun() { WaitForEngine(); }

  int GetProgress() const override;
  bool HasText() const override { return true; }
  std::wstring GetText() const override;

  void Resume() override { resume_.Set(); }
  void DoCancel() override;
  bool IsCanceled() const override { return cancel_.IsSet(); }
  bool OnState(ABBYOCR::State state) override;
  void OnProgress(unsigned percent) override;
  void OnMessage(const std::wstring& text) override;

  // The numeric text id of a state; 0 for the states without one (3 and 8).
  static int StateTextId(int state);

 private:
  mutable std::mutex mutex_;
  int percent_ = 0;
  std::wstring text_;
  ManualResetEvent resume_;
  ManualResetEvent cancel_;
};

}  // namespace OCR

#include "main/ocr/dialogs/abby_recognize_dialog_controller.h"

#include "main/ocr/dialogs/recognition_texts.h"
#include "platform/wide_path.h"

namespace OCR {

ABBYRecognizeDialogController::ABBYRecognizeDialogController(const RecognizeSettings& settings, bool cancellable,
                                                             RecognitionUi ui)
    : ABBYRecognizeBaseController(settings, cancellable, std::move(ui)) {}

ABBYRecognizeDialogController::~ABBYRecognizeDialogController() {
  // A worker held at the pause would wait for ever on an event that goes with this object.
  cancel_.Set();
  resume_.Set();
  WaitForEngine();
}

void ABBYRecognizeDialogController::Run(const std::vector<std::shared_ptr<Core::Image>>& images) {
  PrepareRecognition();
  SetRunning(true);
  Facade()->Recognize(Platform::ToPath(GetTargetPath()), images);
}

void ABBYRecognizeDialogController::RunSingleImage(const std::shared_ptr<Core::Image>& image) { Run({image}); }

int ABBYRecognizeDialogController::GetProgress() const {
  std::lock_guard lock(mutex_);
  return percent_;
}

std::wstring ABBYRecognizeDialogController::GetText() const {
  std::lock_guard lock(mutex_);
  return text_;
}

void ABBYRecognizeDialogController::DoCancel() {
  SetRunning(false);
  cancel_.Set();
  Resume();
}

int ABBYRecognizeDialogController::StateTextId(int state) {
  switch (state) {
    case 0: return 5309;
    case 1: return 5310;
    case 2: return 5316;
    case 4: return 5311;
    case 5: return 5317;
    case 6: return 5312;
    case 7: return 5313;
    default: return 0;
  }
}

bool ABBYRecognizeDialogController::OnState(ABBYOCR::State state) {
  if (const int id = StateTextId(state); id != 0) {
    {
      std::lock_guard lock(mutex_);
      text_ = RecognitionTextById(id) + L" ";
    }
    FireChange();
  }
  if (state == ABBYOCR::Recognized && ManualBlocks()) {
    // Reset before the window learns of the pause, so that an early Resume is not lost.
    resume_.Reset();
    SetDone();
    // A cancel that came before the reset must still release the worker.
    if (!IsCanceled()) resume_.Wait();
  } else if (state == ABBYOCR::Finished) {
    SetDone();
  }
  return IsCanceled();
}

void ABBYRecognizeDialogController::OnProgress(unsigned percent) {
  {
    std::lock_guard lock(mutex_);
    percent_ = static_cast<int>(percent);
  }
  FireChange();
}

void ABBYRecognizeDialogController::OnMessage(const std::wstring& text) {
  DoCancel();
  if (Ui().showText) Ui().showText(text);
}

}  // namespace OCR

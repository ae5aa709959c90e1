/*
 * Runs one image through the engine and turns its asynchronous callbacks into a blocking call.
 * Recognize clears the state of the previous run, starts the engine and sleeps until
 * OnStateChanged sees the final state. Meanwhile OnProgress and OnError update shared fields under
 * two separate mutexes, and atomics carry the flags that Recognize reads for its result.
 */
#include "main/convert/preprocessing/images/ocr_recognizer.h"

#include <algorithm>

#include "core/objects/base/pdf_core.h"

namespace Converter {

OCRRecognizer::OCRRecognizer(Preprocessing::OcrCallbacks callbacks, const OCR::RecognitionParameters& parameters)
    : callbacks_(std::move(callbacks)), engine_(std::make_unique<OCR::ABBYOCR>(nullptr, parameters)) {
  // The slots capture a bare this pointer, so they track the token: once it expires the signals
  // drop them. A weak pointer keeps the slots from prolonging the token's life.
  const std::weak_ptr<int> alive = alive_;
  engine_->SetCallbacks(
      OCR::ABBYOCR::StateSignal::slot_type([this](OCR::ABBYOCR::State state) {
        return OnStateChanged(state);
      }).track_foreign(alive),
      OCR::ABBYOCR::ProgressSignal::slot_type([this](unsigned percent) { OnProgress(percent); }).track_foreign(alive),
      OCR::ABBYOCR::MessageSignal::slot_type([this](const std::wstring& text) { OnError(text); }).track_foreign(alive));
}

OCRRecognizer::~OCRRecognizer() {
  // A run that was started has ended by now (Recognize waits for it); no callback reaches this
  // job any more.
  alive_.reset();
}

bool OCRRecognizer::Recognize(const std::shared_ptr<Core::Image>& bitmap) {
  {
    std::lock_guard lock(progressMutex_);
    stageProgress_ = stageTotal_ = 0.0f;
  }
  lastState_ = 0;
  done_ = failed_ = false;
  outputPath_.clear();
  // Must come before the engine starts: an event still set from an earlier run would end the wait
  // below at once.
  doneEvent_.Reset();
  errorEvent_.Reset();
  if (bitmap) {
    outputPath_ = Core::PDFCore::MakeTempFileName("pdf");
    if (callbacks_.cancelled && callbacks_.cancelled()) return false;
    engine_->Recognize(outputPath_, {bitmap});
    doneEvent_.Wait();
    engine_->WaitForEngine();
  }
  // A failed run reaches the final state too, so done_ alone does not prove success.
  return done_ && !failed_;
}

std::wstring OCRRecognizer::GetErrorMessage() const {
  std::lock_guard lock(errorMutex_);
  return error_;
}

bool OCRRecognizer::OnStateChanged(int state) {
  // Entering a stage adds a full seventh at once, before any of its percentages arrive. At 50
  // percent of the third stage the value is 3/7 + 0.5/7 = 0.5.
  if (state >= OCR::ABBYOCR::LoadingImages && state <= OCR::ABBYOCR::Exporting && state != lastState_) {
    std::lock_guard lock(progressMutex_);
    stageProgress_ = 0.0f;
    stageTotal_ += 1.0f / kStages;
  }
  if (state == OCR::ABBYOCR::Finished) {
    done_ = true;
    doneEvent_.Set();
  }
  lastState_ = state;
  return errorEvent_.IsSet() || (callbacks_.cancelled && callbacks_.cancelled());
}

void OCRRecognizer::OnProgress(unsigned percent) {
  float value = 0.0f;
  {
    std::lock_guard lock(progressMutex_);
    stageProgress_ = std::max(stageProgress_, static_cast<float>(percent) * 0.01f);
    value = stageProgress_ / kStages + stageTotal_;
  }
  // Called with the mutex released, so a slow callback does not block a stage change.
  if (callbacks_.progress) callbacks_.progress(value);
  // A cancel during the engine's longest step ends it at its next word, not its next state.
  if (callbacks_.cancelled && callbacks_.cancelled()) engine_->Stop();
}

void OCRRecognizer::OnError(const std::wstring& message) {
  {
    std::lock_guard lock(errorMutex_);
    error_ = message;
  }
  failed_ = true;
  errorEvent_.Set();
}

}  // namespace Converter

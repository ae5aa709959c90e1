#pragma once
// One recognition job: one page image through the process-wide OCR engine adapter into a PDF file
// in the temporary folder. The whole job counts as seven equal stages, one per engine state from
// "loading images" to "exporting"; the progress handed on never falls within a stage.
//
// Recognize runs on the conversion's worker thread and blocks until the engine reports its final
// state (every run ends with it, also a failed one). The engine's callbacks arrive on the
// adapter's thread; they only touch this job's flags, progress and events, and reach the job only
// while it lives.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "main/convert/preprocessing/images/image_recognizer.h"
#include "main/ocr/engine/abby_ocr.h"
#include "main/ocr/engine/manual_reset_event.h"

namespace Core {
class Image;
}

namespace Converter {

class OCRRecognizer {
 public:
  static constexpr int kStages = 7;

  // Opens the engine connection with the parameters and registers the three callbacks.
  OCRRecognizer(Preprocessing::OcrCallbacks callbacks, const OCR::RecognitionParameters& parameters);
  ~OCRRecognizer();
  OCRRecognizer(const OCRRecognizer&) = delete;
  OCRRecognizer& operator=(const OCRRecognizer&) = delete;

  // True when the engine wrote its result to GetOutputPath without reporting an error. False at
  // once for no bitmap or a cancelled conversion (the engine is then not started).
  bool Recognize(const std::shared_ptr<Core::Image>& bitmap);
  // Stays readable after Recognize; empty before.
  const std::filesystem::path& GetOutputPath() const { return outputPath_; }
  // The engine's last message of the job; empty when it reported none.
  std::wstring GetErrorMessage() const;

  // Engine callbacks. A true answer asks the engine to stop.
  bool OnStateChanged(int state);
  void OnProgress(unsigned percent);
  void OnError(const std::wstring& message);

 private:
  Preprocessing::OcrCallbacks callbacks_;
  std::unique_ptr<OCR::ABBYOCR> engine_;
  // The callbacks registered on the adapter track it: they end with the job.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::filesystem::path outputPath_;
  std::atomic<int> lastState_{0};
  std::atomic<bool> done_{false};
  std::atomic<bool> failed_{false};
  // Stage progress and stage total, as fractions of the whole job.
  std::mutex progressMutex_;
  float stageProgress_ = 0.0f;
  float stageTotal_ = 0.0f;
  mutable std::mutex errorMutex_;
  std::wstring error_;
  OCR::ManualResetEvent doneEvent_;
  OCR::ManualResetEvent errorEvent_;
};

}  // namespace Converter

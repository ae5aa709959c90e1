#include "main/ocr/engine/abby_ocr.h"

#include "main/ocr/engine/abby_ocr_impl.h"

namespace OCR {

ABBYOCR::ABBYOCR(void* owner, const RecognitionParameters& parameters) {
  ABBYOCRImpl::Instance().SetParameters(owner, parameters);
}

void ABBYOCR::SetCallbacks(const StateSignal::slot_type& state, const ProgressSignal::slot_type& progress,
                           const MessageSignal::slot_type& message) {
  ABBYOCRImpl::Instance().Connect(state, progress, message);
}

void ABBYOCR::Recognize(const std::filesystem::path& output, const std::vector<std::shared_ptr<Core::Image>>& images) {
  ABBYOCRImpl::Instance().StartJob(output, images);
}

void ABBYOCR::WaitForEngine() { ABBYOCRImpl::Instance().WaitForDone(); }

void ABBYOCR::Stop() { ABBYOCRImpl::Instance().RequestStop(); }

std::wstring GetEngineLanguageName(const std::wstring& language) {
  return ABBYOCRImpl::Instance().FindLanguageName(language);
}

void ShutdownEngine() { ABBYOCRImpl::Shutdown(); }

}  // namespace OCR

#include "main/ocr/dialogs/abby_recognize_base_controller.h"

#include "common/localization/localization_manager.h"
#include "common/process/session.h"
#include "common/product_name.h"
#include "main/ocr/dialogs/recognition_languages.h"
#include "main/ocr/dialogs/recognition_texts.h"
#include "main/ocr/engine/abby_ocr_impl.h"
#include "platform/ui/window.h"
#include "platform/wide_path.h"

namespace OCR {

RecognitionParameters MakeRecognitionParameters(const std::wstring& chosen) {
  auto& localization = Common::LocalizationManager::Instance();
  RecognitionParameters parameters;
  parameters.caption = RecognitionTextById(5304);
  if (parameters.caption.empty()) parameters.caption = L"Recognize";
  parameters.productName = Common::kProductNameW;
  parameters.userName = Common::GetCurrentUserName();
  // The chosen recognition language, else the interface language's name; the engine's own name
  // when it has the language.
  const std::wstring language = chosen.empty() ? localization.GetCurrentLanguageName() : chosen;
  const std::wstring engineName = GetEngineLanguageName(language);
  parameters.language = engineName.empty() ? language : engineName;
  parameters.messagesLanguage = localization.GetCurrentLanguage();
  return parameters;
}

ABBYRecognizeBaseController::ABBYRecognizeBaseController(const RecognizeSettings& settings, bool cancellable,
                                                         RecognitionUi ui)
    : parentWindow_(settings.parentWindow),
      openResult_(settings.openResult),
      manualBlocks_(settings.manualBlocks),
      documentTitle_(settings.documentTitle),
      openAsFile_(settings.openAsFile),
      targetPath_(settings.targetPath),
      language_(GetRecognitionLanguageName()),
      cancellable_(cancellable),
      ui_(std::move(ui)) {}

ABBYRecognizeBaseController::~ABBYRecognizeBaseController() {
  // The callbacks stop reaching this object; a run still going must not call into it.
  alive_.reset();
}

void ABBYRecognizeBaseController::WaitForEngine() {
  if (started_) ABBYOCRImpl::Instance().WaitForDone();
}

void ABBYRecognizeBaseController::FireChange() {
  ObserverGUI::ProgressModel::Fire(ObserverGUI::Events::ChangeEvent<ObserverGUI::ProgressModel>(this));
}

bool ABBYRecognizeBaseController::Cancel() {
  if (!cancellable_) return false;
  ObserverGUI::Future::Fire({this, PropertyCancelled});
  DoCancel();
  // The facade stays (the page loop may be starting a run through it); the run in progress
  // stops at the engine's next check instead of its next state report.
  std::lock_guard lock(ocrMutex_);
  if (ocr_) ocr_->Stop();
  return true;
}

void ABBYRecognizeBaseController::SetDone() {
  done_ = true;
  ObserverGUI::Future::Fire({this, PropertyDone});
}

void ABBYRecognizeBaseController::PrepareRecognition() {
  void* owner = parentWindow_ ? parentWindow_->NativeWidget() : nullptr;
  std::lock_guard lock(ocrMutex_);
  ocr_ = std::make_unique<ABBYOCR>(owner, MakeRecognitionParameters(language_));
  started_ = true;
  // The adapter keeps every callback connected before: a new token per run ends the last run's,
  // so each report reaches this controller once.
  alive_ = std::make_shared<int>(0);
  const std::weak_ptr<int> alive = alive_;
  ocr_->SetCallbacks(
      ABBYOCR::StateSignal::slot_type([this](ABBYOCR::State state) { return OnState(state); }).track_foreign(alive),
      ABBYOCR::ProgressSignal::slot_type([this](unsigned percent) { OnProgress(percent); }).track_foreign(alive),
      ABBYOCR::MessageSignal::slot_type([this](const std::wstring& text) { OnMessage(text); }).track_foreign(alive));
}

void ABBYRecognizeBaseController::OpenResult() {
  if (!openResult_ || !running_) return;
  if (openAsFile_) {
    if (ui_.loadDocument) ui_.loadDocument(Platform::ToPath(targetPath_));
    return;
  }
  std::wstring title = documentTitle_;
  if (title.empty() && ui_.newDocumentName) {
    title = ui_.newDocumentName(RecognitionText(L"IDS_NEW_OCR_DOCUMENT_TITLE", L"Recognized Document"), true);
  }
  if (ui_.openTemporary) ui_.openTemporary(Platform::ToPath(targetPath_), title);
}

}  // namespace OCR

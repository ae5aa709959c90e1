#include "main/commands/ocr/recognition_services.h"

#include <utility>

#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/ocr/plugin/download_and_install_ocr_plugin.h"

namespace Commands {

namespace {

RecognitionServices& Installed() {
  static RecognitionServices services = RecognitionServices::Program();
  return services;
}

template <class Interface>
RecognitionServices::Factory<Interface> Make(std::shared_ptr<Interface> (*create)(Platform::Ui::Window*,
                                                                                  OCR::RecognizeDialogUi),
                                             const std::function<OCR::RecognizeDialogUi()>& ui) {
  return [create, ui](Platform::Ui::Window* owner) { return create(owner, ui ? ui() : OCR::RecognizeDialogUi()); };
}

}  // namespace

RecognitionServices RecognitionServices::Program(std::function<OCR::RecognizeDialogUi()> ui) {
  RecognitionServices services;
  services.isAvailable = &OCR::IsRecognitionAvailable;
  services.downloadLink = &OCR::GetOCRDownloadLink;
  services.downloadAndInstall = &OCR::DownloadAndInstallOCRPlugin;
  services.createRecognizeDialog = Make(&OCR::CreateRecognizeDialog, ui);
  services.createWithBlockSelection = Make(&OCR::CreateRecognizeDialogWithBlockSelection, ui);
  services.createWithPageRangeSelection = Make(&OCR::CreateRecognizeDialogWithPageRangeSelection, ui);
  services.createAllPage = Make(&OCR::CreateRecognizeDialogAllPage, ui);
  services.createBatch = Make(&OCR::CreateRecognizeBatchDialog, ui);
  services.createImageFile = Make(&OCR::CreateRecognizeImageFileDialog, ui);
  return services;
}

const RecognitionServices& GetRecognitionServices() { return Installed(); }

RecognitionServices InstallRecognitionServices(RecognitionServices services) {
  std::swap(Installed(), services);
  return services;
}

}  // namespace Commands

#include "main/scan/wizard/scan_job.h"

#include "common/product_name.h"
#include "main/dialogs/files/browse_for_folder.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/ocr/dialogs/abby_recognize_dialog.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scanner_wizard.h"
#include "main/scan/wizard/scanner_wizard_view.h"
#include "platform/ui/modal.h"

namespace Scanner {

bool RunScanJob(CreateFromScannerManager& manager, int ocrPreset, Platform::Ui::Window* owner) {
  // One job at a time: the wizard of a second would replace the running job's settings.
  if (manager.IsScanning()) return false;
  manager.InitTwain();
  ScannerWizard::Prompts prompts;
  prompts.showMessage = [owner](const std::wstring& text) {
    Message::Show(Common::kProductNameW, text, Message::Id::Ok, Message::Icon::Warning, owner);
  };
  prompts.choosePdf = [owner]() -> std::optional<std::filesystem::path> {
    Platform::Ui::FileDialogRequest request;
    request.filters = {{L"PDF Files", L"*.pdf"}};
    const Platform::Ui::FileDialogResult result = Platform::Ui::Modal::FileDialog(request, owner);
    if (!result.accepted || result.paths.empty()) return std::nullopt;
    return result.paths.front();
  };
  prompts.chooseFolder = [owner] { return Dialogs::BrowseForFolder(owner); };
  ScannerWizard wizard(manager, ocrPreset, OCR::IsRecognitionAvailable(), std::move(prompts));
  {
    ScannerWizardView view(wizard, owner);
    if (view.DoModal() != Platform::Ui::DialogResult::Ok) return false;
  }
  manager.DisableOwner();
  manager.StartAcquisition();
  return true;
}

}  // namespace Scanner

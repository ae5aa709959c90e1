#pragma once
// What the recognition commands use of the OCR code: whether recognition can run, the add-in's
// download, and the six factories of the recognition dialog over the program's windows. The
// defaults are the OCR code's own; tests install fakes.

#include <functional>
#include <memory>
#include <string>

#include "main/ocr/dialogs/recognize_dialog_interfaces.h"
#include "main/ocr/dialogs/recognize_dialog_ui.h"

namespace Platform::Ui {
class Window;
}

namespace Commands {

struct RecognitionServices {
  template <class Interface>
  using Factory = std::function<std::shared_ptr<Interface>(Platform::Ui::Window* owner)>;

  std::function<bool()> isAvailable;
  std::function<std::string()> downloadLink;
  // Returns when the download and installation have ended.
  std::function<void(const std::string& link)> downloadAndInstall;
  Factory<OCR::IRecognizeDialog> createRecognizeDialog;
  Factory<OCR::IRecognizeDialogWithBlockSelection> createWithBlockSelection;
  Factory<OCR::IRecognizeDialogWithPageRangeSelection> createWithPageRangeSelection;
  Factory<OCR::IRecognizeDialogAllPage> createAllPage;
  Factory<OCR::IRecognizeBatchDialog> createBatch;
  Factory<OCR::IRecognizeImageFileDialog> createImageFile;

  // The OCR code's own, with the dialog's windows from `ui` (none when empty).
  static RecognitionServices Program(std::function<OCR::RecognizeDialogUi()> ui = {});
};

// The installed services; the program's own without windows until something is installed.
const RecognitionServices& GetRecognitionServices();
// Replaces the installed services and returns the previous ones.
RecognitionServices InstallRecognitionServices(RecognitionServices services);

}  // namespace Commands

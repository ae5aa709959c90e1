#include "main/commands/ocr/base_recognize_action.h"

#include "main/commands/ocr/recognition_services.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Commands {

void BaseRecognizeAction::BeforeExecute(const Command::ActionParams&) {
  const RecognitionServices& services = GetRecognitionServices();
  if (services.isAvailable()) return;
  services.downloadAndInstall(services.downloadLink());
  // Run skips Execute for a disabled command.
  if (!services.isAvailable()) Disable();
}

Platform::Ui::Window* BaseRecognizeAction::Owner() { return Dialogs::SkinDialog::MainWindow(); }

}  // namespace Commands

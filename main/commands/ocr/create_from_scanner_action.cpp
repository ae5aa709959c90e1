#include "main/commands/ocr/create_from_scanner_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/dialogs/skin/skin_dialog.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scan_job.h"

namespace Commands {

void CreateFromScannerAction::Execute(const Command::ActionParams&) {
  Command::FramePort* frame = Command::GetMainFrame();
  if (!frame) return;
  if (const std::shared_ptr<Scanner::CreateFromScannerManager> manager = frame->GetScannerManager())
    Scanner::RunScanJob(*manager, 0, Dialogs::SkinDialog::MainWindow());
}

}  // namespace Commands

/*
 * Passes the main frame's scanner manager to the scan job; without a frame or a manager nothing
 * happens.
 */
#include "main/commands/ocr/scan_and_recognize_action.h"

#include "main/command/actions/frame_accessors.h"
#include "main/command/frame_port.h"
#include "main/scan/wizard/create_from_scanner_manager.h"
#include "main/scan/wizard/scan_job.h"

namespace Commands {

void ScanAndRecognizeAction::Execute(const Command::ActionParams&) {
  Command::FramePort* frame = Command::GetMainFrame();
  if (!frame) return;
  // The local shared pointer keeps the manager alive until the job returns.
  if (const std::shared_ptr<Scanner::CreateFromScannerManager> manager = frame->GetScannerManager())
    Scanner::RunScanJob(*manager, 1, Owner());
}

}  // namespace Commands

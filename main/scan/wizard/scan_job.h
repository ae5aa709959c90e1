#pragma once
// The scan commands' whole run: a new job on the manager, the scanner wizard over the main window,
// and on OK the main window disabled and the acquisition started (the manager's timer carries it
// on). `ocrPreset` 1 is the recognising variant.

namespace Platform::Ui {
class Window;
}

namespace Scanner {

class CreateFromScannerManager;

// False when the wizard was cancelled.
bool RunScanJob(CreateFromScannerManager& manager, int ocrPreset, Platform::Ui::Window* owner);

}  // namespace Scanner

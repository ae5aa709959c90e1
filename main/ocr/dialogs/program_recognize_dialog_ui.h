#pragma once
// The recognition dialog's windows in the program: the message box, the progress window, the
// page-range and block-selection dialogs, the save and open dialogs, and the file-open manager
// for the results. Messages of the engine arrive on its worker and are shown on the GUI thread.

#include "main/ocr/dialogs/recognize_dialog_ui.h"

namespace Documents {
class DocumentUi;
}
namespace Documents {
class FileOpenManager;
}

namespace Platform::Ui {
class Window;
}

namespace OCR {

// The modal progress window over the controller, titled with the recognition caption; `start`
// runs once the window exists, and the window closes when the controller is done.
void RunRecognitionProgress(ABBYRecognizeBaseController& controller, const std::function<void()>& start,
                            Platform::Ui::Window* parent);

// `files` opens the results and numbers their titles; `documents` answers the documents the
// flows open (their passwords). Both outlive the flows.
RecognizeDialogUi ProgramRecognizeDialogUi(Platform::Ui::Window* parent, Documents::FileOpenManager& files,
                                           Documents::DocumentUi& documents);

}  // namespace OCR

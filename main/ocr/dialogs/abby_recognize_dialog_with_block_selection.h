#pragma once
// The manual recognition's second step: the held page in the image viewer with the engine's
// blocks, which the user corrects, and the Recognize button. The dialog knows nothing of the
// engine: each data exchange (as it opens, and again on Recognize) emits `dataExchanged`, whose
// handler reaches the viewer through GetViewer. The dialog may be enlarged; it reopens with the
// size and place it had when last closed. GUI thread only.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include <boost/signals2/signal.hpp>

#include "main/dialogs/skin/skin_dialog.h"
#include "main/ocr/engine/abby_image_viewer.h"
#include "main/ocr/engine/ocr_image_viewer.h"
#include "platform/ui/dialog_resizer.h"

namespace OCR {

class ABBYRecognizeDialogWithBlockSelection : public Dialogs::SkinDialog, public IABBYOCRVisualDialog {
 public:
  static constexpr int kViewerId = 5315;
  static constexpr int kRecognizeId = 1;
  // Where the size and place are kept, under the settings key.
  static constexpr const wchar_t* kPlacementSection = L"Dialogs\\RecognizeDialogWithBlockSelection";

  explicit ABBYRecognizeDialogWithBlockSelection(Platform::Ui::Window* parent = nullptr);
  ~ABBYRecognizeDialogWithBlockSelection() override;

  // 1 when the user pressed Recognize, 2 when the dialog was cancelled.
  int DoModal() override;

  IOCRImageViewer* GetViewer() override { return &viewer_; }
  ABBYImageViewer& Viewer() { return viewer_; }

  boost::signals2::signal<void()> dataExchanged;

 protected:
  void OnInitDialog() override;
  bool OnCommand(int id) override;
  void OnClose() override;
  void OnSize(int width, int height) override;

 private:
  void DataExchange();
  // Keeps the size and place, then ends the dialog.
  void Finish(int result);

  ABBYImageViewer viewer_;
  Platform::Ui::DialogResizer resizer_;
  bool initialised_ = false;
};

}  // namespace OCR

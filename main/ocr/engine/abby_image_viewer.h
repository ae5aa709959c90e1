#pragma once
// The block-selection dialog's image viewer: the page image with the engine's text, picture and
// table blocks over it, which the user corrects (platform/ui's block view). GUI thread only.
// The recognition engine underneath is Tesseract (platform/ocr); the ABBY name is kept.

#include "main/ocr/engine/ocr_image_viewer.h"
#include "platform/ui/image_block_view.h"

namespace OCR {

class ABBYImageViewer : public IOCRImageViewer {
 public:
  void ShowPage(const std::shared_ptr<Core::Image>& image, const std::vector<Platform::OcrBlock>& blocks) override;
  bool HasPage() const override { return view_.HasImage(); }
  std::vector<Platform::OcrBlock> GetBlocks() const override;

  Platform::Ui::ImageBlockView& View() { return view_; }

 private:
  Platform::Ui::ImageBlockView view_;
};

}  // namespace OCR

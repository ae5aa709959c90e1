#pragma once
// What the block-selection dialog's image viewer offers the engine adapter: it shows one page
// image with its layout blocks, which the user moves, resizes, adds and deletes, and hands the
// blocks back. GUI thread, or the engine's worker while the GUI thread waits for it.

#include <memory>
#include <vector>

#include "platform/ocr_engine.h"

namespace Core {
class Image;
}

namespace OCR {

class IOCRImageViewer {
 public:
  virtual ~IOCRImageViewer() = default;
  // Shows `image` with `blocks` (pixels of the image); replaces what was shown.
  virtual void ShowPage(const std::shared_ptr<Core::Image>& image, const std::vector<Platform::OcrBlock>& blocks) = 0;
  // A page is shown.
  virtual bool HasPage() const = 0;
  // The blocks as the user left them, in pixels of the image.
  virtual std::vector<Platform::OcrBlock> GetBlocks() const = 0;
};

// The block-selection dialog's side that hands out its hosted viewer.
class IABBYOCRVisualDialog {
 public:
  virtual IOCRImageViewer* GetViewer() = 0;
  virtual ~IABBYOCRVisualDialog() = default;
};

}  // namespace OCR

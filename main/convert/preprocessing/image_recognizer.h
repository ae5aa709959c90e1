#pragma once
// What the extraction needs of text recognition: one page image in, a recognised page out. The
// recogniser keeps the recognised document, and so its elements, alive while it is held.

#include <functional>
#include <memory>
#include <vector>

namespace Core {
class PageElement;
class RasterImage;
class Page;
}  // namespace Core

namespace Converter {
struct PageData;
}

namespace Converter::Preprocessing {

// The conversion's hooks for a recognition: its progress (per cent of the image) and whether the
// conversion was cancelled.
struct OcrCallbacks {
  std::function<void(float)> progress;
  std::function<bool()> cancelled;
};

class ImageRecognizer {
 public:
  virtual ~ImageRecognizer() = default;
  // Recognises the image as the page draws it; true when the result holds both text and an image
  // of the page (anything less counts as failed).
  virtual bool Recognize(const Core::RasterImage& image, Core::Page& page) = 0;
  // The recognised page's elements in paint order, and its analysis (text blocks, tables).
  virtual const std::vector<const Core::PageElement*>& GetElements() const = 0;
  virtual PageData& GetPageData() = 0;
};

// Makes a recogniser over the callbacks; null when no recognition engine is installed.
using ImageRecognizerFactory = std::function<std::shared_ptr<ImageRecognizer>(const OcrCallbacks&)>;

}  // namespace Converter::Preprocessing

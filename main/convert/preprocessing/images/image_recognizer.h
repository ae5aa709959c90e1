#pragma once
// What the extraction needs of text recognition: one page image in, a recognised page out. The
// recogniser keeps the recognised document, and so its elements, alive while it is held.

#include <functional>
#include <memory>
#include <string>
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

// The conversion's hooks for a recognition: its progress (the fraction 0 to 1 of the image done)
// and whether the conversion was cancelled. Either may be empty: no progress, never cancelled.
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
  // Why the last recognition failed, for the log; empty when nothing is known.
  virtual std::wstring GetFailure() const { return {}; }
};

// Makes a recogniser over the callbacks; null when no recognition engine is installed.
using ImageRecognizerFactory = std::function<std::shared_ptr<ImageRecognizer>(const OcrCallbacks&)>;

}  // namespace Converter::Preprocessing

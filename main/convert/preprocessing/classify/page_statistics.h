#pragma once
// What one page holds for recognition: how many images, whether it has text, its content kind,
// and how many of its images are worth recognising. The export dialogs read the kind; the OCR
// extractor asks which images to recognise.

#include "common/math/rectangle.h"

namespace Core {
class GraphicsObject;
class RasterImage;
}  // namespace Core

namespace Converter::DocumentAnalyzer {

enum ContentKind : int {
  NoImages = 0,
  OneImage = 1,
  SeveralImages = 2,
  OneImageAndText = 3,
  SeveralImagesAndText = 4,
};

// The part of `rect` that the element's bounding box covers; 0 for a rectangle without area.
float GetCoverage(const Core::GraphicsObject& element, const Math::Rectangle& rect);

class PageStatistics {
 public:
  // An image covering less than this part of the crop box is a speck, not worth recognising.
  static constexpr float kMinCoverage = 0.0001f;

  PageStatistics() = default;
  PageStatistics(int imageCount, bool hasText);
  virtual ~PageStatistics() = default;

  virtual bool HasSignificantImages() const { return valid && significantImageCount > 0; }
  // The significance test of the page's kind: every image of a lone scan, images covering at
  // least kMinCoverage of the crop box on other pages with images, none on a page without.
  virtual bool IsSignificantImage(const Core::RasterImage& image, const Math::Rectangle& crop) const;
  bool IsSignificantElement(const Core::GraphicsObject& element, const Math::Rectangle& crop) const;

  unsigned significantImageCount = 0;
  int imageCount = 0;
  int contentKind = NoImages;
  bool valid = false;
};

}  // namespace Converter::DocumentAnalyzer

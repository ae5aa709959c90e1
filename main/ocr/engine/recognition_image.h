#pragma once
// The image the engine receives for one image element, and the matrix that puts the recognised
// page back where the element is. A turned image (a quarter or half turn against the page) or a
// masked one would mislead the engine as raw pixels: it is rendered as the page shows it.

#include <memory>

#include "common/math/matrix.h"

namespace Core {
class Image;
class Page;
class PageElement;
class RasterImage;
}  // namespace Core

namespace OCR {

// The page's /Rotate less the element's own rotation is within a degree of 90, 180 or 270.
bool IsImageTurned(Core::Page& page, const Core::RasterImage* element);
// An element drawing an image XObject with a soft mask, a mask or colour-key ranges.
bool IsMaskedRasterImage(const Core::PageElement* element);
// The element rendered alone at zoom 100 with the page's rotation when it is turned or masked,
// else its own decoded image; empty when there is none.
std::shared_ptr<Core::Image> GetImageForRecognition(Core::Page& page, const Core::RasterImage* element);
// Maps the recognised page of GetImageForRecognition's image (its size in points at the image's
// resolution, y up) onto the element's place on the page; the identity for a missing element.
Math::Matrix GetImagePlacement(Core::Page& page, const Core::RasterImage* element);
// The name the conversion framework uses.
inline Math::Matrix GetRecognitionTransform(Core::Page& page, const Core::RasterImage* element) {
  return GetImagePlacement(page, element);
}
// The engine library opens and its English data is installed.
bool IsEngineAvailable();

}  // namespace OCR
